#pragma once
// Tells the player about the save: a popup naming where a save this game could not read was kept,
// a warning when saving starts failing (the game retries on its own) and word once it works again.

namespace Caramora {

class ProfileManager;

class SaveNotices {
public:
    static void Install(ProfileManager& profile);
    static void Uninstall(ProfileManager& profile);
};

}  // namespace Caramora
