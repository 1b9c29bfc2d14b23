#pragma once
// Shows an extra object to players whose backend record marks them as early-access players.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace Caramora {

class BaaSManager;

class EarlyAccessRewards : public eng::Component {
public:
    static constexpr const char* kEarlyAccessKey = "EarlyAccess";

    void Start() override;
    void OnDestroy() override;
    void CheckEarlyAccessFlag();
    // Only the text "true", in any letter case, marks an early-access player.
    static bool IsEarlyAccessValue(const std::string& value);

    eng::Handle<eng::Object> m_eeRewardsObject;

private:
    eng::Handle<BaaSManager> m_backend;
};

}  // namespace Caramora
