#pragma once
// The wallet: the player's money while the game runs, every payment in and out, the money earned
// while the game was closed, and the money texts (a number scaled into a band and tagged).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace Caramora {

class DataManager;
class ProfileManager;
struct PlayerState;
class StatsManager;

class CurrencyManager : public eng::Component {
public:
    static constexpr int kShortLength = 5;
    static constexpr int kLongLength = 6;
    static constexpr int kCompactLength = 3;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ModifyStandardCurrency(double val);
    double GetCurrentStandardCurrencyAmount() const;
    double GetCurrentPremiumCurrencyAmount() const;
    // The store hands the backend's premium balance over whenever it learns it.
    void SetPremiumCurrencyAmount(int amount);
    double GetMoneyEarnedWhileAway() const { return m_moneyEarnedWhileAway; }
    const std::string& GetCurrencyEarnedWhileAwayAsShortString() const {
        return m_moneyEarnedWhileAwayString;
    }

    // Work out the money earned while away (the balance itself lives in the player's state).
    void PreloaderFinished();
    void GameResumed();

    std::string ConvertCurrencyToStringShortID(double value) const;
    std::string ConvertCurrencyToStringLongID(double value) const;
    std::string ConvertCurrencyToStringWithGFormat(double value) const;
    std::string ConvertPercentToStringShortID(double value) const;
    std::string ConvertCurrencyRateToString(double rate) const;
    std::string ConvertCurrencyToStringWithNoDecimals(double value) const;
    std::string GetCurrencyNotationForValue(double value) const;
    std::string ConvertCashToString(double value, int truncationLength, const std::vector<std::string>& tags,
                                    const std::string& format) const;
    std::string TruncateAndTag(double value, int index, int truncateLength,
                               const std::vector<std::string>& tags, const std::string& format) const;

private:
    void TakeManagers();
    void LoadFromProfile();
    PlayerState* State() const;

    eng::Handle<DataManager> m_crDataManager;
    eng::Handle<ProfileManager> m_crProfileManager;
    eng::Handle<StatsManager> m_crStatsManager;
    const std::vector<double>* m_currencyValuesCopy = nullptr;
    const std::vector<std::string>* m_currencyLongIDCopy = nullptr;
    const std::vector<std::string>* m_currencyShortIDCopy = nullptr;
    double m_moneyEarnedWhileAway = 0;
    std::string m_moneyEarnedWhileAwayString;
};

}  // namespace Caramora
