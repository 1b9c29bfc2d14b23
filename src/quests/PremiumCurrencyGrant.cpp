/*
 * Carries an amount from waiting to sent to answered, with at most one call under way. Grant()
 * adds to m_pending, Send() moves the whole sum into m_inFlight, and the answer clears that again,
 * putting the amount back if it may be retried. Update() restarts the sending once the retry time
 * has passed.
 */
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

void PremiumCurrencyGrant::Grant(int amount) {
    if (amount <= 0) return;
    m_pending += amount;
    // This does not wait for m_retryAt: with 5 waiting after a refusal, a new grant of 3 sends 8
    // at once if a session is there.
    Send();
}

void PremiumCurrencyGrant::Update() {
    if (m_pending > 0 && m_inFlight == 0 && eng::Runtime::Get().UnscaledTime() >= m_retryAt) Send();
}

void PremiumCurrencyGrant::Send() {
    BaaSManager* backend = GlobalController::BaaSManager();
    if (!backend || !backend->IsClientLoggedIn() || m_inFlight > 0) return;
    const int amount = m_pending;
    // Both counters are settled before the call, so an answer arriving during it would not have
    // its reset of m_inFlight overwritten.
    m_pending = 0;
    m_inFlight = amount;
    // The answer can come after this component is gone, so the callbacks test a handle instead of
    // capturing this.
    const eng::Handle<PremiumCurrencyGrant> self(this);
    backend->Client().Call(
        "AddUserVirtualCurrency", {{"VirtualCurrency", kCurrencyCode}, {"Amount", amount}},
        [self, amount](const nlohmann::json& answer) {
            if (PremiumCurrencyGrant* grant = self.Get()) grant->Granted(amount, answer);
        },
        [self, amount](const PlayFabError& error) {
            if (PremiumCurrencyGrant* grant = self.Get()) grant->Refused(amount, error);
        });
}

void PremiumCurrencyGrant::Granted(int amount, const nlohmann::json& answer) {
    m_inFlight = 0;
    if (CurrencyManager* wallet = GlobalController::CurrencyManager()) {
        // The answered balance replaces the wallet's figure and is not added to it. Without a
        // whole number there the wallet stays as it is.
        const auto balance = answer.find("Balance");
        if (balance != answer.end() && balance->is_number_integer())
            wallet->SetPremiumCurrencyAmount(balance->get<int>());
    }
    if (StatsManager* stats = GlobalController::StatsManager())
        stats->ModifyLifeTimePremiumCurrencyEarned(amount);
}

// The backend's refusals that no later call can change; anything else (no session, no answer, a
// busy server) is tried again.
bool PremiumCurrencyGrant::IsFinal(const PlayFabError& error) {
    return error.Error == "APINotEnabledForGameClientAccess" || error.Error == "InvalidParams" ||
           error.Error == "InvalidVirtualCurrency";
}

void PremiumCurrencyGrant::Refused(int amount, const PlayFabError& error) {
    m_inFlight = 0;
    if (IsFinal(error)) {
        eng::Log::Error(fmt::format("The backend refused a premium reward of {} {}: {}", amount,
                                    kCurrencyCode, error.ErrorMessage));
        return;
    }
    // Added rather than assigned, because more may have been granted during the call: 5 refused
    // while 3 came in leaves 8.
    m_pending += amount;
    m_retryAt = eng::Runtime::Get().UnscaledTime() + kRetryDelaySeconds;
    eng::Log::Warning(fmt::format("Premium reward of {} {} not granted yet: {}", amount, kCurrencyCode,
                                  error.ErrorMessage));
}

}  // namespace Caramora
