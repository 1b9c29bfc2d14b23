#include "src/support/RateThisAppManager.h"

#include "src/core/EventNames.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;

}  // namespace

void RateThisAppManager::Awake() {
    if (m_services.events)
        m_services.events->RegisterListener(EventNames::m_ContractUpgraded,
                                            EventCallback(this, &RateThisAppManager::CheckPopupRequirements));
}

void RateThisAppManager::OnDestroy() {
    if (m_services.events)
        m_services.events->UnregisterListener(
            EventNames::m_ContractUpgraded, EventCallback(this, &RateThisAppManager::CheckPopupRequirements));
}

void RateThisAppManager::CheckPopupRequirements(const Orlu::Events::EventArg&) {
    if ((m_services.rated && m_services.rated()) || !m_services.ask || !m_services.gameVar) return;
    const int level = m_services.contractLevel ? m_services.contractLevel() : 0;
    if (m_services.gameVar(kLevel1) != level && m_services.gameVar(kLevel2) != level) return;
    NoticePopup request;
    request.titleKey = "POPUPS/RATE_THIS_APP/TITLE";
    request.bodyKey = "POPUPS/RATE_THIS_APP/BODY";
    request.confirmKey = "POPUPS/RATE_THIS_APP/OK";
    request.cancelKey = "POPUPS/NO";
    request.waitsForOthers = true;
    request.onConfirm = [services = m_services] {
        if (services.openStoreListing) services.openStoreListing();
        if (services.setRated) services.setRated();
    };
    m_services.ask(std::move(request));
}

}  // namespace Caramora
