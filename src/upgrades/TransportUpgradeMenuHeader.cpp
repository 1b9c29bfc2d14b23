/*
 * Repaints the transport menu's summary from the profile's export limit and the calculated
 * production and excess. Nothing is polled: UpdateHeader runs when the header is enabled and on
 * two events, a transport status change and a finished building upgrade. It keeps no figures
 * between calls, so each run recomputes them all.
 */
#include "src/upgrades/TransportUpgradeMenuHeader.h"

#include <cmath>

#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/GameCalculations.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

}  // namespace

// Registration lasts from Awake to OnDestroy, not just while enabled. Both events must be
// unregistered there with the same callback, or the bus would keep one to a destroyed header.
void TransportUpgradeMenuHeader::Awake() {
    auto& bus = EventManager::Instance();
    bus.RegisterListener(EventNames::m_TransportUpgradeStatusChanged,
                         EventCallback(this, &TransportUpgradeMenuHeader::UpdateHeader));
    bus.RegisterListener(EventNames::m_BuildingUpgradeFinished,
                         EventCallback(this, &TransportUpgradeMenuHeader::UpdateHeader));
}

void TransportUpgradeMenuHeader::OnDestroy() {
    auto& bus = EventManager::Instance();
    bus.UnregisterListener(EventNames::m_TransportUpgradeStatusChanged,
                           EventCallback(this, &TransportUpgradeMenuHeader::UpdateHeader));
    bus.UnregisterListener(EventNames::m_BuildingUpgradeFinished,
                           EventCallback(this, &TransportUpgradeMenuHeader::UpdateHeader));
}

void TransportUpgradeMenuHeader::UpdateHeader(const Orlu::Events::EventArg&) {
    const ProfileManager* profile = GlobalController::ProfileManager();
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    if (!profile || !wallet) return;
    const double limit = profile->GetTransportExportLimit();
    const double rop = GameCalculations::CalculateFactoryROP(1);
    const double excess = GameCalculations::CalculateExportExcess();
    // An excess of exactly zero counts as spare.
    const bool over = excess > 0;
    if (auto* rate = m_exportRateText.Get())
        rate->text = wallet->ConvertCurrencyToStringShortID(rop) + " / " +
                     wallet->ConvertCurrencyToStringShortID(limit);
    if (auto* excessText = m_excessText.Get()) {
        // Room left under the limit is not an excess: it reads as such, in green.
        const std::string label =
            Orlu::Utils::TranslationOrKey(over ? "STATS/HEADER/EXPORT_EXCESS" : "FULLSCREEN_MENU/TRANSPORT/SPARE");
        // The sign is dropped because label and colour carry it: -30 reads as 30 spare, in green.
        excessText->text = label + ": " + wallet->ConvertCurrencyToStringShortID(std::fabs(excess));
        excessText->color = over ? kExcessRed : kSpareGreen;
    }
    // Production 50 against a limit of 200 fills 0.25. A limit of zero or less shows a full bar,
    // which avoids the division.
    if (auto* bar = m_progressBar.Get())
        bar->fillAmount = limit > 0 ? static_cast<float>(rop) / static_cast<float>(limit) : 1.0f;
    if (auto* background = m_background.Get()) background->color = over ? m_FillBarRed : m_FillBarGreen;
}

}  // namespace Caramora
