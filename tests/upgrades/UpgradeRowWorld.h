#pragma once
// The booted game with upgrade rows and headers made from their shipped templates, placed on the
// menu canvas so that they can be pressed the way a player presses them.

#include <string>

#include "engine/core/Object.h"
#include "src/audio/AudioTracks.h"
#include "src/upgrades/BuildingUpgradeEntry.h"
#include "src/upgrades/QuoteUpgradeMenuHeader.h"
#include "tests/contracts/ContractWorld.h"

namespace upgrade_tests {

class UpgradeRowWorld : public contract_tests::ContractWorld {
public:
    // Boots and plays on until the boot screen has faded away and no longer covers the menus.
    UpgradeRowWorld();

    // A copy of the template at `path` on the menu canvas.
    eng::Object& Make(const char* path, const std::string& name);
    Caramora::BuildingUpgradeEntry& MakeRow(const std::string& name = "Row");
    Caramora::QuoteUpgradeMenuHeader& MakeQuoteHeader();

    const Caramora::CaramoraUpgradesSet& FactoryUpgrade(const std::string& uid);
    // The quote set the profile holds for `uid` (fails the test when there is none).
    Caramora::UpgradeQuoteController::GeneratedUpgrade& QuoteSet(const std::string& uid);
    void SetBalance(double balance) { SetNetworthAndBalance(Profile().GetFactoryNetworth(), balance); }
    double Balance() { return Wallet().GetCurrentStandardCurrencyAmount(); }
    // Presses the widget at `path` under `root` as a player would; false (with the reason in
    // `refusal`) when it could not be pressed.
    bool Press(eng::Object& root, const std::string& path, std::string* refusal = nullptr);
    // Whether the object at `path` under `root` is shown.
    static bool Shown(const eng::Object& root, const std::string& path);
    // Whether an interface sound is playing this clip.
    bool Playing(Caramora::SoundClips clip);
};

}  // namespace upgrade_tests
