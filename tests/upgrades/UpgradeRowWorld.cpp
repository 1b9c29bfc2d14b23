/*
 * Boots the game, waits until the menus are free, and then places copies of templates on the menu
 * canvas for tests to press and inspect. The helpers look things up in the running game and throw
 * when something a test relies on is absent, so a broken setup is told apart from a failed
 * expectation.
 */
#include "tests/upgrades/UpgradeRowWorld.h"

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "src/audio/AudioManager.h"
#include "src/core/GlobalController.h"
#include "src/scenes/UpgradeRowPrefabs.h"

namespace upgrade_tests {

using Caramora::GlobalController;

// The canvas is looked for before each frame, so the wait ends as soon as it is gone. The cap of
// 600 frames turns a boot that hangs into an error instead of an endless loop.
UpgradeRowWorld::UpgradeRowWorld() {
    for (int frame = 0; Test()->Find("BootCanvas"); ++frame) {
        if (frame == 600) throw std::runtime_error("the boot screen did not go away");
        Frames(1);
    }
}

eng::Object& UpgradeRowWorld::Make(const char* path, const std::string& name) {
    const eng::Prefab* prefab = Test()->GetResources().LoadPrefab(path);
    eng::Object* canvas = Test()->Find("MenuManager");
    if (!prefab || !canvas) throw std::runtime_error(std::string("cannot make ") + path);
    return Test()->Instantiate(*prefab, canvas, name);
}

Caramora::BuildingUpgradeEntry& UpgradeRowWorld::MakeRow(const std::string& name) {
    // The component is dereferenced unchecked, so the template has to carry it on its root object.
    return *Make(Caramora::UpgradeRowPrefabs::kBuildingUpgradeEntry, name)
                .GetComponent<Caramora::BuildingUpgradeEntry>();
}

Caramora::QuoteUpgradeMenuHeader& UpgradeRowWorld::MakeQuoteHeader() {
    return *Make(Caramora::UpgradeRowPrefabs::kQuoteUpgradeMenuHeader, "QuoteHeader")
                .GetComponent<Caramora::QuoteUpgradeMenuHeader>();
}

const Caramora::CaramoraUpgradesSet& UpgradeRowWorld::FactoryUpgrade(const std::string& uid) {
    const Caramora::CaramoraUpgradesSet* set = Data().GetCopyFactoryUpgradeForUID(uid);
    if (!set) throw std::runtime_error("no factory upgrade " + uid);
    return *set;
}

Caramora::UpgradeQuoteController::GeneratedUpgrade& UpgradeRowWorld::QuoteSet(const std::string& uid) {
    // The controller is a temporary, but the set lives in the profile's state, so the reference
    // stays usable after this call, until that set is removed.
    auto* set = Caramora::UpgradeQuoteController(Profile().State()).GetGeneratedQuoteByUID(uid);
    if (!set) throw std::runtime_error("no quote set for " + uid);
    return *set;
}

bool UpgradeRowWorld::Press(eng::Object& root, const std::string& path, std::string* refusal) {
    eng::Object* widget = root.FindChild(path);
    if (!widget) throw std::runtime_error("nothing at " + path);
    std::string reason;
    // A missing widget throws above, while a press that the event system refuses is an ordinary
    // result: false, with the reason passed on if the caller asked for it.
    const bool pressed = eng::ui::EventSystem::Current()->Press(*widget, reason);
    if (refusal) *refusal = reason;
    return pressed;
}

bool UpgradeRowWorld::Shown(const eng::Object& root, const std::string& path) {
    const eng::Object* object = root.FindChild(path);
    if (!object) throw std::runtime_error("nothing at " + path);
    // An object under a hidden parent counts as not shown, even when it is switched on itself.
    return object->ActiveInHierarchy();
}

bool UpgradeRowWorld::Playing(Caramora::SoundClips clip) {
    const Caramora::AudioManager* audio = GlobalController::AudioManager();
    // A source may still hold the clip after it has finished, so both conditions must be true of
    // the same source.
    for (int i = 0; i < Caramora::AudioManager::kSfxSourceCount; ++i)
        if (audio->SfxSource(i)->IsPlaying() && audio->SfxSource(i)->Clip() == audio->Clip(clip)) return true;
    return false;
}

}  // namespace upgrade_tests
