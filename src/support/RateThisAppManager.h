#pragma once
// Asks once for a store rating, at the first of two chosen contract levels the player reaches
// without having accepted: a decline changes nothing, so the second level asks again.

#include "engine/core/Component.h"
#include "src/support/SupportServices.h"

namespace Caramora {

class RateThisAppManager : public eng::Component {
public:
    static constexpr const char* kRatedKey = "RATED_APP";
    static constexpr const char* kLevel1 = "UID_RATE_THIS_APP_CONTRACT_REQUIREMENT_1";
    static constexpr const char* kLevel2 = "UID_RATE_THIS_APP_CONTRACT_REQUIREMENT_2";

    explicit RateThisAppManager(SupportServices services) : m_services(std::move(services)) {}

    void CheckPopupRequirements(const Orlu::Events::EventArg& evt);

    void Awake() override;
    void OnDestroy() override;

private:
    SupportServices m_services;
};

}  // namespace Caramora
