#include "src/upgrades/TransportUpgradeMenuHeader.h"

#include <cmath>

#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/GameCalculations.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

}  // namespace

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
    const bool over = rop - limit > 0;
    if (auto* rate = m_exportRateText.Get())
        rate->text = wallet->ConvertCurrencyToStringShortID(rop) + " / " +
                     wallet->ConvertCurrencyToStringShortID(limit);
    if (auto* excess = m_excessText.Get()) {
        excess->text =
            "Excess: " + wallet->ConvertCurrencyToStringShortID(std::fabs(static_cast<float>(rop - limit)));
        excess->color = over ? kExcessRed : kSpareGreen;
    }
    if (auto* bar = m_progressBar.Get())
        bar->fillAmount = limit > 0 ? static_cast<float>(rop) / static_cast<float>(limit) : 1.0f;
    if (auto* background = m_background.Get()) background->color = over ? m_FillBarRed : m_FillBarGreen;
}

}  // namespace Caramora
