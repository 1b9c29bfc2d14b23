#include "src/support/FeedbackCheckManager.h"

#include "src/core/EventNames.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;

}  // namespace

void FeedbackCheckManager::Awake() {
    if (m_services.events)
        m_services.events->RegisterListener(
            EventNames::m_ContractUpgraded,
            EventCallback(this, &FeedbackCheckManager::CheckPopupRequirements));
}

void FeedbackCheckManager::OnDestroy() {
    if (m_services.events)
        m_services.events->UnregisterListener(
            EventNames::m_ContractUpgraded,
            EventCallback(this, &FeedbackCheckManager::CheckPopupRequirements));
}

bool FeedbackCheckManager::LevelIs(const char* var, int level) const {
    const std::optional<int> wanted = m_services.gameVar ? m_services.gameVar(var) : std::nullopt;
    return wanted && *wanted == level;
}

void FeedbackCheckManager::CheckPopupRequirements(const Orlu::Events::EventArg&) {
    const int level = m_services.contractLevel ? m_services.contractLevel() : 0;
    if (LevelIs(kPopupLevel1, level) || LevelIs(kPopupLevel2, level)) {
        ShowPopup();
    } else if ((LevelIs(kNoticeLevel1, level) || LevelIs(kNoticeLevel2, level)) && m_services.notifier) {
        m_services.notifier->ShowNotification(CRDataTypes::eIngameNotificationTypes::eFeedbackRequest,
                                              [self = eng::Handle<FeedbackCheckManager>(this)] {
                                                  if (FeedbackCheckManager* manager = self.Get())
                                                      manager->ShowPopup();
                                              });
    }
}

void FeedbackCheckManager::ShowPopup() {
    if (!m_services.ask) return;
    NoticePopup request;
    request.titleKey = "POPUPS/FEEDBACK_REQUEST/TITLE";
    request.bodyKey = "POPUPS/FEEDBACK_REQUEST/BODY";
    request.confirmKey = "POPUPS/OK";
    request.cancelKey = "POPUPS/MAYBE_LATER";
    request.waitsForOthers = true;
    request.onConfirm = m_services.openFeedback;
    m_services.ask(std::move(request));
}

}  // namespace Caramora
