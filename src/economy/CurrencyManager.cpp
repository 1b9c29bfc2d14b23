/*
 * Gives the game its view of the wallet: reading and changing the balances held in the profile's
 * state, working out the money made while away, and writing amounts as text. The balances are not
 * stored here but fetched through State on each call. Awake registers the manager and its
 * callbacks, Start takes the other managers, and LoadFromProfile takes them itself if it runs
 * first. The text methods pass the data manager's bands and tags to CashNotation and differ in
 * length, tag list and format.
 */
#include "src/economy/CurrencyManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/data/DataManager.h"
#include "src/economy/CashNotation.h"
#include "src/economy/GameCalculations.h"
#include "src/persistence/ProfileManager.h"
#include "src/persistence/StatsManager.h"

namespace Caramora {
namespace {
constexpr const char* kStateReportName = "wallet";
// Named empty lists, because the converters take references: they stand in until the data manager
// has been taken, and no list is copied.
const std::vector<double> kNoBands;
const std::vector<std::string> kNoTags;
}  // namespace

// The saved notation is applied here, before this manager's own loading writes any money text. A
// preference that names no known notation gives Standard.
void CurrencyManager::Awake() {
    GlobalController::Register(*this);
    ProfileManager::Listen(ProfileManager::Listener::Wallet,
                           {this, [this] { PreloaderFinished(); }, [this] { GameResumed(); }});
    CashNotation::SetNotation(
        CashNotation::FromName(eng::Runtime::Get().Preferences().GetString(CashNotation::kPreferenceKey)));
    // The provider captures this object, which is why OnDestroy has to remove it: a report made
    // later would otherwise call into a destroyed manager.
    StateReport::SetProvider(kStateReportName, [this](nlohmann::json& state) {
        state["money"] = GetCurrentStandardCurrencyAmount();
        state["premium"] = GetCurrentPremiumCurrencyAmount();
        state["moneyEarnedWhileAway"] = m_moneyEarnedWhileAway;
        if (const ProfileManager* profile = m_crProfileManager.Get()) {
            // Indexed by the number of the profile's popup value, so the order of the names must
            // follow that enum.
            static constexpr const char* kPopups[] = {"None", "Online", "Offline"};
            state["offlineEarningsPopup"] = kPopups[static_cast<int>(profile->LastOfflineEarningsPopup())];
        }
    });
}

void CurrencyManager::OnDestroy() {
    StateReport::RemoveProvider(kStateReportName);
}

void CurrencyManager::Start() {
    TakeManagers();
}

// Can be called again, and LoadFromProfile does so while a manager is still missing. The three
// pointers refer to lists the data manager hands out by reference, so they are not copies owned
// here and must not outlive those lists.
void CurrencyManager::TakeManagers() {
    m_crDataManager = GlobalController::DataManager();
    m_crProfileManager = GlobalController::ProfileManager();
    m_crStatsManager = GlobalController::StatsManager();
    if (DataManager* data = m_crDataManager.Get()) {
        m_currencyValuesCopy = &data->GetCopyCurrencyValues();
        m_currencyLongIDCopy = &data->GetCopyCurrencyLongIDs();
        m_currencyShortIDCopy = &data->GetCopyCurrencyShortIDs();
    }
}

// The sign picks the statistic: 200 counts as 200 earned, -50 as 50 spent, and zero goes to the
// spent side without changing it. The balance takes the signed amount and is not held at zero, so
// a caller that spends must check first that there is enough.
void CurrencyManager::ModifyStandardCurrency(double val) {
    if (StatsManager* stats = m_crStatsManager.Get()) {
        if (val > 0)
            stats->ModifyLifeTimeStandardCurrencyEarned(val);
        else
            stats->ModifyLifeTimeStandardCurrencySpent(std::fabs(val));
    }
    if (PlayerState* state = State()) state->standardCurrency += val;
}

// Falls back to the global controller while no profile manager has been taken, so balances can be
// read and changed before Start. With no profile at all the result is null; readers then report 0
// and writers leave the balance alone.
PlayerState* CurrencyManager::State() const {
    ProfileManager* profile =
        m_crProfileManager ? m_crProfileManager.Get() : GlobalController::ProfileManager();
    return profile ? &profile->State() : nullptr;
}

double CurrencyManager::GetCurrentStandardCurrencyAmount() const {
    const PlayerState* state = State();
    return state ? state->standardCurrency : 0;
}

double CurrencyManager::GetCurrentPremiumCurrencyAmount() const {
    const PlayerState* state = State();
    return state ? state->premiumCurrency : 0;
}

// Replaces the premium balance, unlike ModifyStandardCurrency, which adds to its own, and records
// no statistic.
void CurrencyManager::SetPremiumCurrencyAmount(int amount) {
    if (PlayerState* state = State()) state->premiumCurrency = amount;
}

void CurrencyManager::PreloaderFinished() {
    LoadFromProfile();
}

// Runs the same load as at boot, so the away amount and its text are worked out afresh on each
// resume.
void CurrencyManager::GameResumed() {
    LoadFromProfile();
}

void CurrencyManager::LoadFromProfile() {
    // The boot may finish before this manager's first frame.
    if (!m_crDataManager || !m_crProfileManager || !m_crStatsManager) TakeManagers();
    if (!m_crDataManager) eng::Log::Error("m_crDataManager null");
    if (!m_crProfileManager) eng::Log::Error("m_crProfileManager null");
    if (!m_crStatsManager) eng::Log::Error("m_crStatsManager null");
    const ProfileManager* profile = m_crProfileManager.Get();
    const DataManager* data = m_crDataManager.Get();
    // A missing statistics manager is logged but does not stop the load, as the steps below need
    // just the profile and the data.
    if (!profile || !data) return;
    const int maxAway = static_cast<int>(data->GetGameVar("UID_MAX_OFFLINE_MONEY_TIME"));
    // Time beyond the limit earns nothing: with a limit of 7200 and 10000 elapsed, 7200 is used.
    const int away = std::min(maxAway, profile->GetTimeElapsedFromSave());
    // The amount is kept for others to read and is not added to the balance here. Its text is made
    // once, so a notation chosen afterwards shows in it after the next load.
    m_moneyEarnedWhileAway = GameCalculations::CalculateMoneyEarnedWhileAway(away);
    m_moneyEarnedWhileAwayString = ConvertCurrencyToStringShortID(m_moneyEarnedWhileAway);
}

// Before the bands are known the empty list puts any value below the first band, so the text is a
// plain number without tag or exponent.
std::string CurrencyManager::ConvertCashToString(double value, int truncationLength,
                                                 const std::vector<std::string>& tags,
                                                 const std::string& format) const {
    return CashNotation::ConvertCashToString(
        value, truncationLength, m_currencyValuesCopy ? *m_currencyValuesCopy : kNoBands, tags, format);
}

std::string CurrencyManager::TruncateAndTag(double value, int index, int truncateLength,
                                            const std::vector<std::string>& tags,
                                            const std::string& format) const {
    return CashNotation::TruncateAndTag(
        value, index, truncateLength, m_currencyValuesCopy ? *m_currencyValuesCopy : kNoBands, tags, format);
}

std::string CurrencyManager::ConvertCurrencyToStringShortID(double value) const {
    return ConvertCashToString(value, kShortLength, m_currencyShortIDCopy ? *m_currencyShortIDCopy : kNoTags,
                               "N3");
}

std::string CurrencyManager::ConvertCurrencyToStringLongID(double value) const {
    return ConvertCashToString(value, kLongLength, m_currencyLongIDCopy ? *m_currencyLongIDCopy : kNoTags,
                               "N3");
}

// Uses the short tags with the general format in place of three fixed decimals.
std::string CurrencyManager::ConvertCurrencyToStringWithGFormat(double value) const {
    return ConvertCashToString(value, kCompactLength,
                               m_currencyShortIDCopy ? *m_currencyShortIDCopy : kNoTags, "G");
}

std::string CurrencyManager::ConvertPercentToStringShortID(double value) const {
    return ConvertCurrencyToStringShortID(value);
}

// The rate is scaled and tagged before the suffix is added, so the length limit does not count the
// suffix.
std::string CurrencyManager::ConvertCurrencyRateToString(double rate) const {
    return fmt::format("{} /s", ConvertCurrencyToStringShortID(rate));
}

// Goes straight to the number formatter, so bands, tags, the length limit and the chosen notation
// have no part in it.
std::string CurrencyManager::ConvertCurrencyToStringWithNoDecimals(double value) const {
    return NumberFormat::Format(value, "N0");
}

// Returns the band's short tag by itself, whichever notation is chosen. A value below the first
// band gives empty text, and so does a band past the end of the tag list, which may be shorter
// than the thresholds.
std::string CurrencyManager::GetCurrencyNotationForValue(double value) const {
    if (!m_currencyValuesCopy || !m_currencyShortIDCopy) return "";
    const int band = CashNotation::BandOf(value, *m_currencyValuesCopy);
    if (band < 0 || band >= static_cast<int>(m_currencyShortIDCopy->size())) return "";
    return (*m_currencyShortIDCopy)[static_cast<std::size_t>(band)];
}

}  // namespace Caramora
