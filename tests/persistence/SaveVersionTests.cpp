// Save versions: committed saves of every readable version load with their progress, a save the game
// cannot read (newer, too old, or lacking its required keys) is kept aside untouched while the backup
// generation is tried, failing saves warn and retry, and saved extremes do not overflow.

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/platform/Log.h"
#include "src/core/EventNames.h"
#include "src/persistence/PlayerStorage.h"
#include "src/persistence/SaveVersions.h"
#include "tests/persistence/ProfileWorld.h"

namespace {

namespace fs = std::filesystem;
using Caramora::EventNames;
using Caramora::ProfileManager;
using Orlu::PlayerStorage;
using Orlu::SaveVersions;
using persistence_tests::ProfileWorld;
using persistence_tests::ReadFile;

constexpr const char* kSaveName = "playerdataV2.bin";

std::string Fixture(const std::string& name) {
    return ReadFile(fs::path(CARAMORA_SAVE_FIXTURES) / name);
}

struct FixtureCase {
    const char* file;
    double money;
    int contractIndex;
    const char* sweet;
    std::map<std::string, int> levels;
};

struct Bounds {
    double lo = 0, hi = 0;
};

// What the history may add up to by the designers' tables, whatever the draws: a purchase that kept what
// was paid for adds exactly that; an older one its level's value times its size's ratio range and its
// rarity's modifier.
std::map<Caramora::CRDataTypes::eModifierTypes, Bounds> HistoryBounds(const ProfileManager& p,
                                                                      Caramora::DataManager& data) {
    std::map<Caramora::CRDataTypes::eModifierTypes, Bounds> bounds;
    const auto& types = data.GetCopyQuoteTypesData();
    for (const Caramora::QuoteSaveData& bought : p.GetQuotePurchaseHistory()) {
        const Caramora::CaramoraUpgradesSet* set = data.GetCopyFactoryUpgradeForUID(bought.uid);
        if (!set) continue;
        Bounds& total = bounds[set->GetModifierType()];
        if (bought.valuesKept) {
            total.lo += bought.deltaValue;
            total.hi += bought.deltaValue;
            continue;
        }
        const auto& size = types.m_quoteTypesSizeList.at(static_cast<std::size_t>(bought.quoteSize));
        double mod = 0;
        for (const auto& row : types.m_quoteTypesValuesList)
            if (row.m_rarity == bought.quoteRarity) mod = row.m_deltaMod;
        const double value = set->GetDeltaValueForSingularUpgrade(bought.upgradeLevel - 1) * mod;
        total.lo += value * size.m_ratioMin;
        total.hi += value * size.m_ratioMax;
    }
    return bounds;
}

void ExpectWithin(double total, const Bounds& bounds, const char* what) {
    EXPECT_GT(total, 0) << what;
    EXPECT_GE(total, bounds.lo * (1 - 1e-9)) << what;
    EXPECT_LE(total, bounds.hi * (1 + 1e-9)) << what;
}

class SaveFixture : public ::testing::TestWithParam<FixtureCase> {};

// Every later format change adds the save file of the version it replaces here.
TEST_P(SaveFixture, LoadsWithItsProgress) {
    const FixtureCase& c = GetParam();
    eng::CapturingLogSink log;
    ProfileWorld world({{kSaveName, Fixture(c.file)}});
    const ProfileManager& p = world.Profile();
    EXPECT_FALSE(p.StartedAsFirstRun());
    EXPECT_FALSE(p.IsPlayerFirstRun()) << "a save from before the tutorial must not start it";
    EXPECT_TRUE(p.DroppedSaves().empty());
    EXPECT_EQ(world.Sent(EventNames::m_LoadingProfileData), 1);
    EXPECT_DOUBLE_EQ(p.State().standardCurrency, c.money);
    EXPECT_EQ(p.GetContractIndex(), c.contractIndex);
    EXPECT_EQ(p.CurrentSweetUID(), c.sweet);
    for (const auto& [uid, level] : c.levels) EXPECT_EQ(p.GetLevelsOwnedOfFactoryUpgrade(uid), level) << uid;
    EXPECT_FALSE(p.GetQuotePurchaseHistory().empty());
    auto bounds = HistoryBounds(p, world.Data());
    ExpectWithin(p.GetUpgradesROP(), bounds[Caramora::CRDataTypes::eModifierTypes::RATE_OF_PRODUCTION],
                 "rate");
    ExpectWithin(p.GetUpgradesSV(), bounds[Caramora::CRDataTypes::eModifierTypes::SWEET_VALUE],
                 "sweet value");
    const double rop = p.GetUpgradesROP(), sv = p.GetUpgradesSV();
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    // The next save writes the current version.
    world.Restart();
    int version = 0;
    PlayerStorage::Get(ProfileManager::k_SaveFileVersion, version, 0);
    EXPECT_EQ(version, SaveVersions::kCurrent);
    EXPECT_DOUBLE_EQ(world.Profile().State().standardCurrency, c.money);
    // The migrated save adds up as the old one did.
    EXPECT_DOUBLE_EQ(world.Profile().GetUpgradesROP(), rop);
    EXPECT_DOUBLE_EQ(world.Profile().GetUpgradesSV(), sv);
}

const std::map<std::string, int> kThreeLines = {{"UID_DISPENSER", 3}, {"UID_CONVEYER", 3}, {"UID_MIXER", 3}};

INSTANTIATE_TEST_SUITE_P(Versions, SaveFixture,
                         ::testing::Values(FixtureCase{"version-2-second-contract.bin", 15213.713737258779, 1,
                                                       "UID_STRAWBERRYCHEW", kThreeLines},
                                           FixtureCase{"version-3-second-contract.bin", 15153.30609948986, 1,
                                                       "UID_STRAWBERRYCHEW", kThreeLines}),
                         [](const auto& info) {
                             return std::string("Version") + std::to_string(info.index + 2);
                         });

// Quits (the quit's save becomes the backup generation), then saves a copy with `edit` applied, as
// another game or a fault would have written it.
void WriteEditedSave(ProfileWorld& world, const std::function<void()>& edit) {
    world.Runtime().Quit();
    PlayerStorage::Set(ProfileManager::k_FeedbackGiven, true);
    edit();
    PlayerStorage::Save();
}

// Stands in for a full or read-only data folder (root ignores file modes): a plain file where the
// folder was, so nothing can be written in it; Restore() puts the folder back.
class UnwritableFolder {
public:
    explicit UnwritableFolder(fs::path dir) : m_dir(std::move(dir)), m_held(m_dir.string() + ".held") {
        fs::rename(m_dir, m_held);
        persistence_tests::WriteFile(m_dir, "");
    }
    void Restore() {
        fs::remove(m_dir);
        fs::rename(m_held, m_dir);
    }

private:
    fs::path m_dir, m_held;
};

struct RefusedCase {
    const char* name;
    std::function<void()> edit;
    const char* reason;  // in the kept file's name
    const char* logged;
};

class RefusedSave : public ::testing::TestWithParam<RefusedCase> {};

// The refused file is kept byte for byte under another name, the backup generation (the previous
// save, with the feedback flag unset) takes over, and a new save never writes over the kept file.
TEST_P(RefusedSave, IsKeptAsideUntouchedAndTheBackupLoads) {
    const RefusedCase& c = GetParam();
    ProfileWorld world;
    world.Profile().IncrementFactoryUpgradeLevel("UID_DISPENSER");
    WriteEditedSave(world, c.edit);
    const std::string refused = ReadFile(world.SaveFile());
    eng::CapturingLogSink log;
    world.Restart(10);

    const ProfileManager& p = world.Profile();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.logged));
    EXPECT_FALSE(p.StartedAsFirstRun());
    EXPECT_EQ(p.GetLevelsOwnedOfFactoryUpgrade("UID_DISPENSER"), 1);
    EXPECT_FALSE(p.GetFeedbackGiven());
    ASSERT_EQ(p.DroppedSaves().size(), 1u);
    EXPECT_EQ(p.DroppedSaves()[0].reason, c.reason);
    const fs::path kept = p.DroppedSaves()[0].keptAs;
    EXPECT_NE(kept.filename().string().find(std::string(kSaveName) + "." + c.reason + "-"),
              std::string::npos);
    world.Profile().SaveLocalProfileData();
    world.Runtime().Quit();
    EXPECT_EQ(ReadFile(kept), refused);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, RefusedSave,
    ::testing::Values(
        RefusedCase{"NewerThanTheGame",
                    [] { PlayerStorage::Set(ProfileManager::k_SaveFileVersion, SaveVersions::kCurrent + 1); },
                    "newer-version-5", "The save's version 5 is newer than this game's 4"},
        RefusedCase{
            "OlderThanTheOldestReadable",
            [] { PlayerStorage::Set(ProfileManager::k_SaveFileVersion, SaveVersions::kMinimumReadable - 1); },
            "version-1", "The save's version 1 is older than the oldest readable 2"},
        RefusedCase{"WithoutFirstRun", [] { PlayerStorage::Remove(ProfileManager::k_FirstRunKey); },
                    "damaged", "The save lacks a readable FIRST_RUN: treated as damaged"},
        RefusedCase{"WithoutItsVersion", [] { PlayerStorage::Remove(ProfileManager::k_SaveFileVersion); },
                    "damaged", "The save lacks a readable SAVE_FILE_VERSION: treated as damaged"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RefusedSave, WithNoGoodGenerationTheNewPlayerIsToldWhereTheSaveIsKept) {
    ProfileWorld world;
    world.Profile().IncrementFactoryUpgradeLevel("UID_DISPENSER");
    WriteEditedSave(world, [] { PlayerStorage::Set(ProfileManager::k_SaveFileVersion, 9); });
    PlayerStorage::Save();  // the backup generation is the newer game's too
    world.Restart(10);
    const ProfileManager& p = world.Profile();
    EXPECT_TRUE(p.StartedAsFirstRun());
    ASSERT_EQ(p.DroppedSaves().size(), 2u);
    for (const auto& dropped : p.DroppedSaves()) {
        EXPECT_EQ(dropped.reason, "newer-version-9");
        EXPECT_TRUE(fs::exists(dropped.keptAs));
    }
}

// A file the preferences wrote before the profile's first save is still a new player's.
TEST(RefusedSave, AFileWithoutProfileFieldsIsANewPlayersNotDamage) {
    ProfileWorld world(false);
    PlayerStorage::Set("SOME_PREFERENCE", 1);
    PlayerStorage::Save();
    eng::CapturingLogSink log;
    world.Restart(10);
    EXPECT_TRUE(world.Profile().StartedAsFirstRun());
    EXPECT_TRUE(world.Profile().DroppedSaves().empty());
    EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "damaged"));
}

// While the data folder cannot be written the live progress stands, the warning holds and saving is
// retried; once the folder is writable again the next retry succeeds and the warning clears.
TEST(FailingSaves, WarnRetryAndKeepTheLiveStateThroughPauses) {
    ProfileWorld world;
    world.FinishPreloader();
    int notices = 0;
    world.Profile().SetSaveNoticeHandler([&] { ++notices; });
    world.Profile().SaveLocalProfileData();
    UnwritableFolder folder(world.SaveFile().parent_path());
    double lastPlayTime = 0;
    for (int cycle = 0; cycle < 20; ++cycle) {
        world.Test().Frames(10, 0.1);
        world.Runtime().Pause(true);
        world.Runtime().Pause(false);
        EXPECT_TRUE(world.Profile().SavesFailing());
        EXPECT_GT(world.Profile().GetInAppPlayTime(), lastPlayTime);
        lastPlayTime = world.Profile().GetInAppPlayTime();
    }
    EXPECT_NEAR(lastPlayTime, 20.0, 0.5);
    EXPECT_GE(notices, 21);
    folder.Restore();
    world.Test().Frames(5, 0.1);
    EXPECT_TRUE(world.Profile().SavesFailing());  // until the retry
    world.Test().Frames(310, 0.1);
    EXPECT_FALSE(world.Profile().SavesFailing());
    const double live = world.Profile().GetInAppPlayTime();
    world.Restart();
    EXPECT_DOUBLE_EQ(world.Profile().GetInAppPlayTime(), live);
}

// Saved extremes (a corrupt or hostile file) keep the arithmetic in range.
TEST(SavedExtremes, TheRerollTimeTheSaveTimeAndTheContractIndexDoNotOverflow) {
    struct Case {
        int reroll;
        std::int32_t timeOfSave;
        int contractIndex;
        int expectedReroll, expectedLevel;
    };
    const Case cases[] = {
        {INT_MIN, INT32_MIN, INT_MAX, 0, INT_MAX},
        {INT_MAX, INT32_MAX, INT_MIN, INT_MAX, INT_MIN + 1},
        {INT_MIN, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        ProfileWorld world;
        world.Profile().SaveLocalProfileData();
        PlayerStorage::Set(ProfileManager::k_MiniQuestTimeUntilReroll, c.reroll);
        PlayerStorage::Set(ProfileManager::k_TimeOfSave, c.timeOfSave);
        PlayerStorage::Set(ProfileManager::k_ContractIndex, c.contractIndex);
        PlayerStorage::Save();
        world.Test().Frames(1, 0.1);
        ProfileManager& p = world.Profile();
        p.LoadLocalProfileData();
        EXPECT_GE(p.GetTimeElapsedFromSave(), 0);
        EXPECT_EQ(p.GetJobsTimeUntilReRoll(), c.expectedReroll);
        EXPECT_EQ(p.GetContractLevel(), c.expectedLevel);
    }
}

}  // namespace
