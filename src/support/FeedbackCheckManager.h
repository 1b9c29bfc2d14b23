#pragma once
// Asks for feedback at chosen contract levels: at two of them with a popup at once, at two others
// with an in-game notice whose press shows that popup. It asks whether or not feedback was given.

#include "engine/core/Component.h"
#include "src/support/SupportServices.h"

namespace Caramora {

class FeedbackCheckManager : public eng::Component {
public:
    static constexpr const char* kPopupLevel1 = "UID_FEEDBACK_CONTRACT_POPUP_REQUIREMENT_1";
    static constexpr const char* kPopupLevel2 = "UID_FEEDBACK_CONTRACT_POPUP_REQUIREMENT_2";
    static constexpr const char* kNoticeLevel1 = "UID_FEEDBACK_CONTRACT_NOTIFICATION_REQUIREMENT_1";
    static constexpr const char* kNoticeLevel2 = "UID_FEEDBACK_CONTRACT_NOTIFICATION_REQUIREMENT_2";

    explicit FeedbackCheckManager(SupportServices services) : m_services(std::move(services)) {}

    void CheckPopupRequirements(const Orlu::Events::EventArg& evt);
    void ShowPopup();

    void Awake() override;
    void OnDestroy() override;

private:
    bool LevelIs(const char* var, int level) const;

    SupportServices m_services;
};

}  // namespace Caramora
