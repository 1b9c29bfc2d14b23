#include "src/hud/SaveNotices.h"

#include "src/core/Utils.h"
#include "src/data/JsonLocalisation.h"
#include "src/persistence/ProfileManager.h"
#include "src/ui/GenericPopup.h"

namespace Caramora {
namespace {

std::string Text(const std::string& key) {
    return Orlu::Utils::TranslationOrKey(key);
}

bool& WarnedFailing() {
    static bool warned = false;
    return warned;
}

void FollowSaves(const ProfileManager& profile) {
    // The handler may run with the state unchanged; a popup follows a change alone. Failing,
    // failing, working gives two popups.
    if (profile.SavesFailing() == WarnedFailing()) return;
    WarnedFailing() = profile.SavesFailing();
    const char* what = profile.SavesFailing() ? "POPUPS/SAVE_FAILED" : "POPUPS/SAVE_WORKS_AGAIN";
    GenericPopup::Queue(PopupArgs(Text(std::string(what) + "/TITLE"), Text(std::string(what) + "/BODY"),
                                  Text("POPUPS/BUTTON/TEXT/DISMISS")));
}

}  // namespace

void SaveNotices::Install(ProfileManager& profile) {
    for (const auto& dropped : profile.DroppedSaves())
        GenericPopup::Queue(PopupArgs(
            Text("POPUPS/SAVE_KEPT_ASIDE/TITLE"),
            JsonLocalisation::FillParameters(Text("POPUPS/SAVE_KEPT_ASIDE/BODY"), {{"PATH", dropped.keptAs}}),
            Text("POPUPS/BUTTON/TEXT/DISMISS")));
    profile.SetSaveNoticeHandler([&profile] { FollowSaves(profile); });
    // A save that failed before the notices were up (at start) is told at once.
    FollowSaves(profile);
}

void SaveNotices::Uninstall(ProfileManager& profile) {
    profile.SetSaveNoticeHandler({});
    WarnedFailing() = false;
}

}  // namespace Caramora
