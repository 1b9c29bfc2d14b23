#include "src/quests/PremiumCurrencyGrant.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/core/GlobalController.h"
#include "src/economy/CurrencyManager.h"
#include "src/online/BaaSManager.h"
#include "src/persistence/StatsManager.h"

namespace Caramora {

namespace {

using nlohmann::json;

int64_t IntegerOr(const json& object, const char* key, int64_t fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

}  // namespace

void PremiumCurrencyGrant::GrantQuestReward(const std::string& uid) {
    if (uid.empty()) return;
    m_pending.insert(uid);
    Send();
}

void PremiumCurrencyGrant::Update() {
    if (!m_pending.empty() && m_inFlight.empty() && eng::Runtime::Get().UnscaledTime() >= m_retryAt) Send();
}

void PremiumCurrencyGrant::Send() {
    BaaSManager* backend = GlobalController::BaaSManager();
    if (!backend || !backend->IsClientLoggedIn() || !m_inFlight.empty() || m_pending.empty()) return;
    json rewards = json::array();
    while (!m_pending.empty() && m_inFlight.size() < kMaxRewardsPerCall) {
        m_inFlight.push_back(*m_pending.begin());
        rewards.push_back({{"Kind", kQuestKind}, {"Uid", m_inFlight.back()}});
        m_pending.erase(m_pending.begin());
    }
    const eng::Handle<PremiumCurrencyGrant> self(this);
    backend->Client().Call(
        "ExecuteCloudScript",
        {{"FunctionName", kFunctionName},
         {"FunctionParameter", {{"Rewards", rewards}}},
         {"GeneratePlayStreamEvent", true}},
        [self](const json& answer) {
            if (PremiumCurrencyGrant* grant = self.Get()) grant->Answered(answer);
        },
        [self](const PlayFabError& error) {
            if (PremiumCurrencyGrant* grant = self.Get()) grant->Failed(error);
        });
}

void PremiumCurrencyGrant::Answered(const json& answer) {
    m_inFlight.clear();
    const auto result = answer.find("FunctionResult");
    if (result == answer.end() || !result->is_object()) {
        const auto error = answer.find("Error");
        eng::Log::Error(fmt::format("The backend's {} gave no result: {}", kFunctionName,
                                    error != answer.end() ? error->dump() : std::string("(no error)")));
        return;
    }
    int64_t paid = 0;
    for (const json& granted : result->value("Granted", json::array()))
        if (granted.is_object()) paid += std::max<int64_t>(0, IntegerOr(granted, "Amount", 0));
    for (const json& refused : result->value("Refused", json::array()))
        if (refused.is_object())
            eng::Log::Error(fmt::format("The backend refused the premium reward of {} {}: {}",
                                        refused.value("Kind", ""), refused.value("Uid", ""),
                                        refused.value("Reason", "")));
    if (CurrencyManager* wallet = GlobalController::CurrencyManager(); wallet && result->contains("Balance"))
        wallet->SetPremiumCurrencyAmount(static_cast<int>(IntegerOr(*result, "Balance", 0)));
    if (StatsManager* stats = GlobalController::StatsManager(); stats && paid > 0)
        stats->ModifyLifeTimePremiumCurrencyEarned(static_cast<double>(paid));
}

// The backend's refusals that no later call can change; anything else (no session, no answer, a
// busy server) is tried again.
bool PremiumCurrencyGrant::IsFinal(const PlayFabError& error) {
    return error.Error == "APINotEnabledForGameClientAccess" || error.Error == "InvalidParams" ||
           error.Error == "InvalidVirtualCurrency" || error.Error == "CloudScriptNotFound";
}

void PremiumCurrencyGrant::Failed(const PlayFabError& error) {
    std::vector<std::string> sent;
    sent.swap(m_inFlight);
    if (IsFinal(error)) {
        eng::Log::Error(
            fmt::format("The backend refused {} premium reward(s): {}", sent.size(), error.ErrorMessage));
        return;
    }
    m_pending.insert(sent.begin(), sent.end());
    m_retryAt = eng::Runtime::Get().UnscaledTime() + kRetryDelaySeconds;
    eng::Log::Warning(
        fmt::format("{} premium reward(s) not granted yet: {}", sent.size(), error.ErrorMessage));
}

}  // namespace Caramora
