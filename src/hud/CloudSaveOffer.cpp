/*
 * Turns the backup manager's offers and problems into queued popups, and carries the player's
 * answer back as Restore or Decline. Install sets both handlers and then shows an offer that is
 * already pending; Uninstall replaces them with empty ones.
 */
#include "src/hud/CloudSaveOffer.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Lifetime.h"
#include "src/core/Utils.h"
#include "src/data/JsonLocalisation.h"
#include "src/persistence/CloudSaveManager.h"
#include "src/ui/GenericPopup.h"

namespace Caramora {
namespace {

std::string Text(const std::string& key) {
    return Orlu::Utils::TranslationOrKey(key);
}

std::string PlayTime(double seconds) {
    // Rounded to whole minutes before the split, so the minutes never read 60: 3570 seconds is
    // 59.5 minutes, rounds to 60 and gives "1h 00m".
    const auto minutes = static_cast<long long>(std::llround(seconds / 60));
    return fmt::format("{}h {:02}m", minutes / 60, minutes % 60);
}

void ShowOffer(CloudSaveManager& backups, const CloudSaveManager::Offer& offer) {
    const char* body = offer.newerThanLocal ? "POPUPS/CLOUD_SAVE_NEWER/BODY" : "POPUPS/CLOUD_SAVE_FOUND/BODY";
    GenericPopup* popup = GenericPopup::Queue(PopupArgs(
        Text("POPUPS/CLOUD_SAVE_FOUND/TITLE"),
        JsonLocalisation::FillParameters(
            Text(body), {{"CONTRACT", std::to_string(offer.contractLevel)}, {"PLAYTIME", PlayTime(offer.playTime)}}),
        Text("POPUPS/CLOUD_SAVE_FOUND/RESTORE"), Text("POPUPS/CLOUD_SAVE_FOUND/KEEP")));
    // With no popup there is no answer, so the offer is neither restored nor declined here.
    if (!popup) return;
    // The popup may outlive the manager; the handle then gives null and either button does
    // nothing.
    eng::Handle<CloudSaveManager> owner(&backups);
    popup->OnConfirmCallback = [owner] {
        if (CloudSaveManager* manager = owner.Get()) manager->Restore();
    };
    popup->OnCancelCallback = [owner] {
        if (CloudSaveManager* manager = owner.Get()) manager->Decline();
    };
}

void ShowProblem(const std::string& what) {
    GenericPopup::Queue(PopupArgs(Text("POPUPS/CLOUD_SAVE_PROBLEM/TITLE"),
                                  JsonLocalisation::FillParameters(Text("POPUPS/CLOUD_SAVE_PROBLEM/BODY"),
                                                                   {{"REASON", what}}),
                                  Text("POPUPS/BUTTON/TEXT/DISMISS")));
}

}  // namespace

void CloudSaveOffer::Install(CloudSaveManager& backups) {
    backups.SetOfferHandler([&backups](const CloudSaveManager::Offer& offer) { ShowOffer(backups, offer); });
    backups.SetProblemHandler(&ShowProblem);
    // The backend may have answered before the heads-up display was built.
    if (const auto& offer = backups.PendingOffer()) ShowOffer(backups, *offer);
}

void CloudSaveOffer::Uninstall(CloudSaveManager& backups) {
    backups.SetOfferHandler({});
    backups.SetProblemHandler({});
}

}  // namespace Caramora
