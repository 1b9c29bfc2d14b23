#include "server/BotSeeder.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <random>

#include "server/AccountStore.h"
#include "server/StatisticStore.h"

namespace Caramora::Server {

namespace {

const char* const kEfficiencyStatistic = "GLOBAL_TOTAL_EFFICIENCY";
const char* const kTrophyStatistic = "GLOBAL_TOTAL_TROPHIES";

std::string Upper(std::string text) {
    // toupper is undefined for negative values, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The first of `headers` that the row has (headers compared without regard to case).
const nlohmann::json* Cell(const nlohmann::json& row, std::initializer_list<const char*> headers) {
    // The order of `headers` decides, not the order of the row's keys, and a null cell is passed
    // over: with "NAME" null and "UID" set, the UID is taken. Headers must be given in upper case,
    // as only the key is converted.
    for (const char* header : headers)
        for (const auto& [key, value] : row.items())
            if (Upper(key) == header && !value.is_null()) return &value;
    return nullptr;
}

// Fractions are cut off toward zero, so 12.9 and "12.9" both give 12. A text counts by its leading
// number ("120 pts" gives 120); without one, stod throws and the fallback is used.
int64_t Number(const nlohmann::json* cell, int64_t fallback) {
    if (!cell) return fallback;
    if (cell->is_number()) return static_cast<int64_t>(cell->get<double>());
    if (cell->is_string()) {
        try {
            return static_cast<int64_t>(std::stod(cell->get<std::string>()));
        } catch (const std::exception&) {
            return fallback;
        }
    }
    return fallback;
}

}  // namespace

BotSeeder::BotSeeder(const ServerConfig& config, const std::filesystem::path& botsFile, BoardIndex& boards,
                     const Clock& raceClock)
    : m_rows(!botsFile.empty() && std::filesystem::exists(botsFile) ? ReadTable(botsFile) : config.bots),
      m_boards(boards),
      m_raceClock(raceClock) {}

std::vector<BotRow> BotSeeder::ReadTable(const std::filesystem::path& file) {
    std::ifstream in(file);
    // With exceptions switched off, broken JSON gives a discarded value, which is not an array and
    // so ends in the same error below.
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (!table.is_array())
        throw std::runtime_error(fmt::format("{} is not a JSON array of rows", file.string()));
    std::vector<BotRow> rows;
    for (const auto& row : table) {
        if (!row.is_object()) continue;
        const nlohmann::json* name = Cell(row, {"NAME", "DISPLAY_NAME", "BOT_NAME", "UID"});
        // The name is the key of the bot's account. An empty "NAME" drops the row even if a later
        // header has a text.
        if (!name || !name->is_string() || name->get<std::string>().empty()) continue;
        rows.push_back(
            {name->get<std::string>(),
             Number(Cell(row, {"EFFICIENCY", "EFFICIENCY_VALUE", "EFF_VALUE", kEfficiencyStatistic}), 0),
             Number(Cell(row, {"TROPHIES", "TROPHY_COUNT", "T_NUM", kTrophyStatistic}), 0),
             Number(Cell(row, {"CONTRACT", "CONTRACT_LEVEL", "CON"}), 1),
             Number(Cell(row, {"THEME", "THEME_INDEX", "T_ID"}), 0)});
    }
    return rows;
}

std::string BotSeeder::AvatarRecord(const BotRow& bot) {
    // The same record a player's game publishes, so leaderboards show a bot like anyone else.
    nlohmann::ordered_json record = {{"NET_RANK", 0},         {"EFF_RANK", 0},
                                     {"NET_VAL", 0},          {"EFF_VALUE", bot.efficiency},
                                     {"CON", bot.contract},   {"T_ID", bot.themeIndex},
                                     {"T_NUM", bot.trophies}, {"BAN", 0}};
    return record.dump();
}

void BotSeeder::CreateAccounts(SqlConnection& db, std::string_view identityKey, int64_t nowMs) {
    AccountStore accounts(db, identityKey);
    for (const auto& bot : m_rows) {
        auto account = accounts.FindByIdentity("bot", bot.name);
        if (!account) {
            account = accounts.Create("bot", bot.name, "Organic", nowMs, true);
            accounts.SetDisplayName(account->id, bot.name);
        }
        accounts.SetAvatarUrl(account->id, AvatarRecord(bot));
        m_accountIds[bot.name] = account->id;
    }
}

bool BotSeeder::NeedsSeeding(const std::string& statistic, int64_t version) {
    if (statistic != kEfficiencyStatistic && statistic != kTrophyStatistic) return false;
    std::lock_guard lock(m_mutex);
    const auto it = m_seededVersion.find(statistic);
    // Versions older than the newest seeded one count as seeded.
    return it == m_seededVersion.end() || it->second < version;
}

void BotSeeder::EnsureSeeded(Database& db, const std::string& statistic, int64_t version, int64_t nowMs) {
    Walk(db, statistic, version, nowMs);
    if (!NeedsSeeding(statistic, version)) return;
    const bool efficiency = statistic == kEfficiencyStatistic;
    db.Write([&](SqlConnection& connection) {
        StatisticStore statistics(connection, m_boards);
        if (!statistics.ClaimBotSeeding(statistic, version)) return;
        for (const auto& bot : m_rows)
            statistics.Set(statistic, version, m_accountIds.at(bot.name),
                           efficiency ? bot.efficiency : bot.trophies, nowMs);
    });
    std::lock_guard lock(m_mutex);
    int64_t& seeded = m_seededVersion[statistic];
    seeded = std::max(seeded, version);
}

// Replays the walk from its start with the same seed, so within one run of the program step 11
// continues the path of step 10 and no position is stored. A row value of 1000 moves by up to 40 a
// step between 750 and 1250.
int64_t BotSeeder::WalkedEfficiency(const BotRow& bot, int64_t version, int64_t steps) {
    std::mt19937_64 random(std::hash<std::string>{}(bot.name) ^
                           static_cast<uint64_t>(version) * 0x9E3779B97F4A7C15ULL);
    const double base = static_cast<double>(bot.efficiency);
    const double low = base * 0.75;
    const double high = base * 1.25;
    const double stride = std::max(1.0, std::fabs(base) * 0.04);
    std::uniform_real_distribution<double> step(-stride, stride);
    double value = base;
    // For a negative row value `low` is the larger bound (-750 against -1250), and clamp needs
    // them in order.
    for (int64_t i = 0; i < steps; ++i)
        value = std::clamp(value + step(random), std::min(low, high), std::max(low, high));
    return static_cast<int64_t>(std::llround(value));
}

void BotSeeder::Walk(Database& db, const std::string& statistic, int64_t version, int64_t nowMs) {
    if (statistic != kEfficiencyStatistic || m_rows.empty()) return;
    const int64_t step = m_raceClock.NowMs() / kWalkStepMs;
    int64_t steps = 0;
    {
        std::lock_guard lock(m_mutex);
        if (version < m_walk.version) return;
        if (version > m_walk.version) {
            // A new competition starts every bot from its row.
            m_walk = {version, step, step};
            return;
        }
        if (step <= m_walk.doneStep) return;
        m_walk.doneStep = step;
        steps = step - m_walk.firstStep;
    }
    db.Write([&](SqlConnection& connection) {
        StatisticStore statistics(connection, m_boards);
        for (const auto& bot : m_rows)
            if (const auto account = m_accountIds.find(bot.name); account != m_accountIds.end())
                statistics.Set(statistic, version, account->second, WalkedEfficiency(bot, version, steps),
                               nowMs);
    });
}

}  // namespace Caramora::Server
