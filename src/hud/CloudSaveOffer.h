#pragma once
// Puts the save backup's questions to the player: the offer of a backup (its contract and play time)
// with a choice between restoring it and keeping the game on this device, and word when a backup
// could not be used.

namespace Caramora {

class CloudSaveManager;

class CloudSaveOffer {
public:
    static void Install(CloudSaveManager& backups);
    static void Uninstall(CloudSaveManager& backups);
};

}  // namespace Caramora
