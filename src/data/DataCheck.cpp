/*
 * Loads the tables into a DataManager of its own, one LoadStep at a time, and files the warnings
 * and errors each step logs under the names of its tables. The Check methods then look at the
 * loaded records for faults a single loader does not report, such as references between tables, so
 * they have to run after all the steps. Everything meets in the Problems map, whose keys are table
 * names; a check must spell its key exactly as StepName does, or one table would get two headings.
 * Report prints the map and turns it into the exit code.
 */
#include "src/data/DataCheck.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "src/data/DataManager.h"
#include "src/data/JsonLocalisation.h"
#include "src/data/SheetDownloaderNoAuth.h"

namespace Caramora {
namespace {

using ConditionType = Quest::Condition::Type;

// Heading for messages from loading the English texts, which are read before the load steps and
// belong to none of them.
constexpr std::string_view kLocalisationTable = "Localisation/en";
// The quote generator rolls a whole number from 1 to 99 and needs a running sum above it.
constexpr float kQuoteRollMax = 99.0f;
// The tutorial quotes use value rows 0 to 3; only the first two size rows are ever drawn.
constexpr std::size_t kQuoteValueRowsNeeded = 4;
constexpr std::size_t kQuoteSizeRowsNeeded = 2;
// Jobs draw a fraction from 0 to 1, both included.
constexpr float kJobRollMax = 1.0f;

// Info entries are dropped, so every warning or error a loader logs counts as a problem and makes
// the check fail. Entries are appended, leaving room for the later checks to add to the same list.
void CaptureInto(const eng::CapturingLogSink& sink, std::vector<std::string>& out) {
    for (const auto& entry : sink.Entries())
        if (entry.level != eng::LogLevel::Info) out.push_back(entry.text);
}

// Joins the step's tables into one report key: QuoteTypesSize and QuoteTypesValue become
// "QuoteTypesSize + QuoteTypesValue", the key CheckLootTables writes to. A step with one table
// yields just its name.
std::string StepName(const DataManager::LoadStep& step) {
    std::string name;
    for (const std::string& table : step.tables) name += (name.empty() ? "" : " + ") + table;
    return name;
}

// A level condition names an upgrade line and a level of it that must exist.
void CheckLevelTarget(const Quest& quest, const Quest::Condition& c, const CaramoraUpgradesSet* set,
                      std::string_view table, std::vector<std::string>& out) {
    // The caller passes the result of a lookup by uid, null when nothing matched; without a set
    // there are no levels to compare with, hence the early return.
    if (!set) {
        out.push_back(fmt::format("{}: {} names upgrade \"{}\", which {} does not define", quest.m_uid,
                                  Orlu::EnumName(c.m_Type), c.m_Extra, table));
        return;
    }
    // Levels count from 1 and the highest is allowed: for a line of 10 levels, 0 and 11 are
    // reported while 1 and 10 pass. The cast drops a fraction, so 2.5 is checked as level 2.
    const int level = static_cast<int>(c.m_Delta);
    if (level < 1 || level > set->GetMaxLevels())
        out.push_back(fmt::format("{}: {} asks for level {} of {}, which has levels 1 to {}", quest.m_uid,
                                  Orlu::EnumName(c.m_Type), level, c.m_Extra, set->GetMaxLevels()));
}

}  // namespace

// CheckGameVars compares these with the loaded table exactly, unusual spellings included. A
// variable newly read through GetGameVar has to be added here as well, otherwise its absence shows
// up only when the game throws. The list is built on the first call and shared afterwards.
const std::vector<std::string_view>& DataCheck::RequiredGameVars() {
    static const std::vector<std::string_view> vars{
        "UID_BASE_RATE_OF_PRODUCTION",
        "UID_BASE_SWEET_VALUE",
        "UID_MONEY_EARNED_AWAY_ROP_RATIO",
        "UID_TRANSPORT_EXPORT_LIMIT_TAX",
        "UID_MAX_OFFLINE_MONEY_TIME",
        "UID_QUOTE_REFRESH_TIME",
        "UID_DEFAULT_EXPORT_LIMIT",
        "UID_TRANSPORT_EXIPRE_TIME",
        "UID_EFFICIENCY_QUOTE_SCORE_MIN",
        "UID_EFFICIENCY_QUOTE_SCORE_MAX",
        "UID_MAX_TAP_ROP_MULTIPLIER",
        "UID_RECOVERY_DELAY",
        "UID_TAP_RECOVERY_PER_SECOND",
        "UID_VISUAL_POWER_MOD",
        "UID_CHARGE_CHANCE",
        "UID_CHARGE_COOLDOWN_TIME",
        "UID_CHARGE_MAX_TIME",
        "UID_CHARGE_COMMON_CHANCE",
        "UID_CHARGE_RARE_CHANCE",
        "UID_CHARGE_EPIC_CHANCE",
        "UID_CHARGE_LEGENDARY_CHANCE",
        "UID_CHARGE_COMMON_REWARD_MULT",
        "UID_CHARGE_RARE_REWARD_MULT",
        "UID_CHARGE_EPIC_REWARD_MULT",
        "UID_CHARGE_LEGENDARY_REWARD_MULT",
        "UID_EFFICIENCY_TAP_COMMON",
        "UID_EFFICIENCY_TAP_RARE",
        "UID_EFFICIENCY_TAP_EPIC",
        "UID_EFFICIENCY_TAP_LEGENDARY",
        "UID_EFFICIENCY_TAP_PLANE",
        "UID_EFFICIENCY_TAP_RAM",
        "UID_PLANE_REWARD_MULTIPLIER",
        "UID_GOLD_RAM_REWARD_MULTIPLIER",
        "UID_GOLD_SWEET_SPAWN_CHANCE",
        "UID_GOLD_SWEET_REWARD_MULTIPLIER",
        "UID_EFFICIENCY_TAP_SWEET",
        "UID_BASE_EMOTE_ROP_GAIN_PERCENT",
        "UID_BASE_EMOTE_ROP_GAIN_VARIENCE_PERCENT",
        "UID_WORKER_EMOTE_BOOST_COOLDOWN",
        "UID_WORKER_EMOTE_EFFECT_MAX_TIME",
        "UID_GOLD_RAM_MIN_SPAWN_TIME",
        "UID_GOLD_RAM_MAX_SPAWN_TIME",
        "UID_GOLD_RAM_EXPIRE_TIME",
        "UID_PLANE_SPAWN_MIN_TIME",
        "UID_PLANE_SPAWN_MAX_TIME",
        "UID_PLAYER_TRANSPORT_SPAWN_RATE",
        "UID_JOBS_REFRESH_TIME",
        "UID_JOB_BASE_AMOUNT",
        "UID_EFFICIENCY_DEFAULT_SCORE",
        "UID_EFFICIENCY_EARNING_SCORE_MULTIPLIER",
        "UID_EFFICIENCY_MAX_HOUR_INTERVALS",
        "UID_EFFICIENCY_TAP_MAX",
        "UID_CONTRACT_REQUIREMENT_LEADERBOARD",
        "UID_TROPHY_REWARD_MIN_PLAYERS",
        "UID_TROPHY_NOTIFICATION_SEC_BEFORE_HOUR",
        "UID_CONTRACT_REQUIREMENT_SHOP",
        "UID_FEEDBACK_CONTRACT_NOTIFICATION_REQUIREMENT_1",
        "UID_FEEDBACK_CONTRACT_NOTIFICATION_REQUIREMENT_2",
        "UID_FEEDBACK_CONTRACT_POPUP_REQUIREMENT_1",
        "UID_FEEDBACK_CONTRACT_POPUP_REQUIREMENT_2",
        "UID_RATE_THIS_APP_CONTRACT_REQUIREMENT_1",
        "UID_RATE_THIS_APP_CONTRACT_REQUIREMENT_2",
    };
    return vars;
}

int DataCheck::Run(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
                   std::ostream& out, const CatalogCheck& catalog) {
    Problems problems;
    std::unique_ptr<JsonLocalisation> english;
    {
        // The inner scope ends this sink before the load steps create theirs, so messages about
        // the texts are kept apart from messages about the tables.
        const eng::CapturingLogSink sink;
        english = JsonLocalisation::LoadLanguage(eng::Resources(contentDir), JsonLocalisation::kEnglish);
        CaptureInto(sink, problems[std::string(kLocalisationTable)]);
    }
    // Declared after english, so it is destroyed first and the localisation outlives the manager
    // that checks against it. Awake is not called: the check needs neither the running game's
    // localisation nor a registration with GlobalController.
    DataManager data;
    const std::filesystem::path overrides =
        dataDir.empty() ? dataDir : SheetDownloaderNoAuth::GetPersistantPath(dataDir);
    // Has to come before the steps, because a loader without a source finds no rows. LoadAll would
    // run the same steps, but in one go, leaving no way to tell which table a message came from.
    data.UseSource(TableSource(contentDir, overrides), english.get());
    for (const DataManager::LoadStep& step : DataManager::LoadOrder()) {
        const eng::CapturingLogSink sink;
        (data.*step.load)();
        // Indexing the map creates the entry even when nothing was logged; that empty list is what
        // makes Report print the table as ok.
        CaptureInto(sink, problems[StepName(step)]);
    }
    const eng::CapturingLogSink quiet;  // lookups below may log; the report says it better
    CheckGameVars(data, problems);
    CheckLootTables(data, problems);
    CheckReferences(data, problems);
    CheckQuests(data, problems);
    CheckRequiredRecords(data, problems);
    CheckAccidents(data, problems);
    // Without a callback no "Catalog" entry is made, so the report does not mention the catalog at
    // all rather than calling it ok.
    if (catalog) problems["Catalog"] = catalog(contentDir, overrides);
    return Report(problems, out);
}

void DataCheck::CheckGameVars(const DataManager& data, Problems& problems) {
    for (std::string_view uid : RequiredGameVars())
        if (!data.HasGameVar(uid))
            problems["GameVars"].push_back(fmt::format("{} is missing; the game reads it", uid));
}

// Random draws walk a running sum of chances until it covers the roll. The sums are rebuilt here
// to find rolls that no row would cover, and outcomes that could be drawn but have nothing to
// offer.
void DataCheck::CheckLootTables(DataManager& data, Problems& problems) {
    const QuoteTypesData& quotes = data.GetCopyQuoteTypesData();
    float chance = 0;
    for (const auto& row : quotes.m_quoteTypesValuesList) chance += row.GetSpawnChance();
    std::vector<std::string>& values = problems["QuoteTypesSize + QuoteTypesValue"];
    // The sum has to be strictly above the highest roll: chances of 60 and 39 give 99 and are
    // reported, 60 and 40 give 100 and pass.
    if (chance <= kQuoteRollMax)
        values.push_back(
            fmt::format("the SPAWN_CHANCE of QuoteTypesValue adds up to {}; rolls above it draw no quote "
                        "(it must exceed 99)",
                        chance));
    if (quotes.m_quoteTypesValuesList.size() < kQuoteValueRowsNeeded)
        values.push_back("QuoteTypesValue needs at least 4 rows (the tutorial quotes use rows 0 to 3)");
    if (quotes.m_quoteTypesSizeList.size() < kQuoteSizeRowsNeeded)
        values.push_back("QuoteTypesSize needs at least 2 rows");

    std::vector<std::string>& jobs = problems["MiniQuestsBalance"];
    float cumulative = 0;
    for (int r = 0; r < static_cast<int>(Rarity::Count); ++r) {
        const Rarity rarity = static_cast<Rarity>(r);
        // The balance rows are kept by MiniQuest itself, not by the DataManager, so this answers
        // only after the LoadJobsData step has run.
        const MiniQuest::BalanceData* entry = MiniQuest::GetBalanceEntry(rarity);
        if (!entry) {
            jobs.push_back(fmt::format("rarity {} has no row", Orlu::EnumName(rarity)));
            // A missing rarity adds nothing to the sum. If the remaining rows reach only 0.9, the
            // table gets a second problem below for the uncovered rolls.
            continue;
        }
        cumulative += entry->m_spawnChance;
        const auto& templates = data.GetCopyBaseMiniQuestData();
        // Jobs whose icon path is "REMOVE" do not count, so a rarity holding nothing else is
        // treated as having no job. A rarity with a chance of 0 needs none, since it is not
        // expected to be drawn.
        const bool drawable = std::any_of(templates.begin(), templates.end(), [&](const MiniQuest& q) {
            return q.m_rareness == rarity && q.m_iconPath != "REMOVE";
        });
        if (entry->m_spawnChance > 0 && !drawable)
            jobs.push_back(fmt::format("rarity {} can be drawn but MiniQuestsV2 has no job of it",
                                       Orlu::EnumName(rarity)));
    }
    // Unlike the quote sum, reaching the limit exactly is enough here: 0.75 and 0.25 give 1 and
    // pass, 0.75 and 0.2 are reported.
    if (cumulative < kJobRollMax)
        jobs.push_back(
            fmt::format("the SPAWN_CHANCE of the rarities adds up to {}; rolls above it find no rarity "
                        "(it must reach 1)",
                        cumulative));
}

void DataCheck::CheckReferences(DataManager& data, Problems& problems) {
    std::vector<std::string>& contracts = problems["TierUnlocks"];
    for (const Contract& c : data.GetCopyContractData()) {
        // An empty cell means the contract leaves that choice out, so only a uid that is filled in
        // must be found among the sweets.
        for (const std::string* sweet : {&c.m_sweetA, &c.m_sweetB, &c.m_sweetC})
            if (!sweet->empty() && !data.GetSweetFromUID(*sweet))
                contracts.push_back(
                    fmt::format("{} offers sweet \"{}\", which Sweets does not define", c.m_uid, *sweet));
        // SWEET_B alone is enough, and so are SWEET_A and SWEET_C together. With B empty, a
        // contract that fills only A is reported.
        if (c.m_sweetB.empty() && (c.m_sweetA.empty() || c.m_sweetC.empty()))
            contracts.push_back(
                fmt::format("{} offers neither SWEET_B nor both SWEET_A and SWEET_C", c.m_uid));
        if (c.m_maxTapsContainer < 1)
            contracts.push_back(fmt::format("{} has MAX_TAPS_CONTAINER below 1", c.m_uid));
    }
    std::vector<std::string>& slots = problems["TransportSlotUpgrades"];
    for (const CaramoraUpgradesSet& set : data.GetCopyTransportSlotUpgrades()) {
        for (const CaramoraUpgradesSingular& level : set.GetSingularUpgradesList()) {
            const std::optional<RequiredUpgrade>& required = level.GetRequiredUpgrade();
            if (!required) continue;
            // Slot levels depend on the depot lines of TransportUpgrades, not on other slots. The
            // null test comes first because the level bound is read from the depot; an unknown uid
            // and a level outside 1 to the maximum share one message.
            const CaramoraUpgradesSet* depot = data.GetCopyTransportUpgradeForUID(required->m_uid);
            if (!depot || required->m_level < 1 || required->m_level > depot->GetMaxLevels())
                slots.push_back(fmt::format(
                    "{} level {} requires {}({}), which TransportUpgrades does not define",
                    set.GetUniqueIdentifier(), level.GetUpgradeLevel(), required->m_uid, required->m_level));
        }
    }
}

void DataCheck::CheckQuests(DataManager& data, Problems& problems) {
    std::vector<std::string>& out = problems["Quests"];
    for (const Quest& quest : data.GetCopyOfQuestData()) {
        // Prerequisites and success conditions have the same form and must meet the same rules, so
        // both lists take the same path.
        for (const auto* list : {&quest.m_preRequisites, &quest.m_successConditions}) {
            for (const Quest::Condition& c : *list) {
                if (c.m_Type == ConditionType::UPGRADE_LEVEL)
                    CheckLevelTarget(quest, c, data.GetCopyFactoryUpgradeForUID(c.m_Extra), "FactoryUpgrades",
                                     out);
                // Despite the similar name, TRANSPORT_LEVEL is looked up among the slot upgrades,
                // not in TransportUpgrades.
                if (c.m_Type == ConditionType::TRANSPORT_LEVEL)
                    CheckLevelTarget(quest, c, data.GetCopyTransportSlotUpgradeForUID(c.m_Extra),
                                     "TransportSlotUpgrades", out);
                if (c.m_Type == ConditionType::Invalid || c.m_Type == ConditionType::Count)
                    out.push_back(quest.m_uid + ": a condition has no valid type");
            }
        }
        // Only the first success condition is tested for display, and a quest must have at least
        // one by this point. The same types further down the list, or among the prerequisites, are
        // not reported.
        const ConditionType shown = quest.m_successConditions.front().m_Type;
        if (shown == ConditionType::RESEARCH_LEVEL || shown == ConditionType::NONE)
            out.push_back(fmt::format("{}: the quest list cannot show a {} success condition", quest.m_uid,
                                      Orlu::EnumName(shown)));
    }
}

void DataCheck::CheckRequiredRecords(DataManager& data, Problems& problems) {
    // Takes the outcome of a lookup already made, so pointer lookups and searches over a list can
    // share one message. The table name has to equal the heading its load step used.
    const auto require = [&](bool present, const std::string& table, std::string_view uid) {
        if (!present)
            problems[table].push_back(fmt::format("{} is missing; the game asks for it by name", uid));
    };
    for (std::string_view uid : {"UID_DISPENSER", "UID_CONVEYER"})
        require(data.GetCopyFactoryUpgradeForUID(uid) != nullptr, "FactoryUpgrades", uid);
    for (std::string_view uid : {"UID_RAIL", "UID_DOCK"})
        require(data.GetCopyTransportUpgradeForUID(uid) != nullptr, "TransportUpgrades", uid);
    require(data.GetCopyTransportSlotUpgradeForUID("UID_TRUCK1") != nullptr, "TransportSlotUpgrades",
            "UID_TRUCK1");
    require(data.GetSweetFromUID("UID_APPLEBOILED") != nullptr, "Sweets", "UID_APPLEBOILED");
    const auto& staff = data.GetCopyOfStaffManagementData();
    require(std::any_of(staff.begin(), staff.end(),
                        [](const auto& s) { return s.m_uid == "UID_ADDITIONAL_STAFF"; }),
            "StaffManagement", "UID_ADDITIONAL_STAFF");
    const auto& notes = data.GetCopyNotificationData();
    for (std::string_view uid : {"ACCIDENT_REPORT", "SUGAR_OVERDRIVE", "TROPHY_REWARD"})
        require(std::any_of(notes.begin(), notes.end(), [&](const auto& n) { return n.m_uid == uid; }),
                "Notifications", uid);
    const auto& terrain = data.GetTerrainThemeData();
    const auto& scientist = data.GetScientistThemeData();
    require(
        std::any_of(terrain.begin(), terrain.end(), [](const auto& t) { return t.m_uid == "UID_DEFAULT"; }),
        "Themes", "UID_DEFAULT");
    require(std::any_of(scientist.begin(), scientist.end(),
                        [](const auto& t) { return t.m_uid == "UID_SCIENTIST_THEME_DEFAULT"; }),
            "Themes", "UID_SCIENTIST_THEME_DEFAULT");
}

// With two rows only the first can be drawn, so two is the smallest table that passes; a single
// row leaves nothing to draw from.
void DataCheck::CheckAccidents(DataManager& data, Problems& problems) {
    const std::size_t rows = data.GetCopyOfAccidentData().size();
    if (rows == 0)
        problems["AccidentValues"].push_back("the table has no accident; the game needs at least one");
    if (rows == 1)
        problems["AccidentValues"].push_back(
            "the table has a single row; accidents are drawn from all rows but the last, so add another row");
}

// Any problem gives exit code 1. Lists of 3 and 1 problems print "3 problems" and "1 problem",
// then a closing line with 4 problem(s) in 2 table(s); tables without problems are listed but not
// counted.
int DataCheck::Report(const Problems& problems, std::ostream& out) {
    int total = 0;
    int tables = 0;
    // The map is ordered by key, so tables appear sorted by name and not in load order.
    for (const auto& [table, list] : problems) {
        if (list.empty()) {
            out << table << ": ok\n";
            continue;
        }
        ++tables;
        total += static_cast<int>(list.size());
        out << table << ": " << list.size() << (list.size() == 1 ? " problem\n" : " problems\n");
        for (const std::string& problem : list) out << "  - " << problem << '\n';
    }
    if (total == 0) {
        out << "check-data: clean\n";
        return 0;
    }
    out << "check-data: " << total << " problem(s) in " << tables << " table(s)\n";
    return 1;
}

}  // namespace Caramora
