// The save store: typed values that come back exactly, and the store's own rules.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/Log.h"
#include "src/persistence/PlayerStorage.h"
#include "src/persistence/ProfileRecords.h"
#include "src/persistence/SerializedTransportData.h"
#include "src/persistence/Stats.h"
#include "src/upgrades/UpgradeQuoteController.h"
#include "tests/common/TestRuntime.h"

namespace {

using eng::LogLevel;
using Orlu::PlayerStorage;

// Loads the store before each test, so that reads do not log the error for reading too early and a
// test can count the errors it causes itself. The runtime and the log sink are members, so both
// exist before the constructor body calls Load.
class StorageTest : public ::testing::Test {
protected:
    StorageTest() { PlayerStorage::Load(); }

    // Sends a value through the store in memory; nothing is saved to a file here. A read of the
    // wrong type or of a missing key gives `def`, so a failed round trip shows up as the default
    // instead of the value.
    template <class T>
    T RoundTrip(const T& value, const T& def = T{}) {
        PlayerStorage::Set("KEY", value);
        T out = def;
        PlayerStorage::Get("KEY", out, def);
        return out;
    }

    testing_support::TestRuntime rt;
    eng::CapturingLogSink log;
};

// Compares reals by their bits, because == cannot do it: NaN is unequal to itself, and 0.0 equals
// -0.0. bit_cast needs both types to be the same size, so `if constexpr` must drop the branch that
// does not fit.
template <class T>
std::uint64_t Bits(T value) {
    if constexpr (sizeof(T) == 4)
        return std::bit_cast<std::uint32_t>(value);
    else
        return std::bit_cast<std::uint64_t>(value);
}

TEST_F(StorageTest, RealsComeBackBitForBit) {
    // 5e-324 is the smallest positive double and 1e-45f below the smallest positive float; either
    // would become zero if subnormals were flushed or the value passed through a short decimal
    // text.
    for (double d : {0.0, -0.0, 1.0 / 3.0, 5e-324, std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(Bits(RoundTrip(d)), Bits(d)) << d;
    for (float f : {-0.0f, 0.1f, 1e-45f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(Bits(RoundTrip(f)), Bits(f)) << f;
}

TEST_F(StorageTest, EveryStoredTypeComesBackEqual) {
    // 2147483648 does not fit a 32-bit int, so the minimum is written as a subtraction.
    EXPECT_EQ(RoundTrip(std::int32_t{-2147483647 - 1}), std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(RoundTrip(true));
    // The explicit length is needed because a string built from the bare literal would stop at the
    // zero byte after "with".
    EXPECT_EQ(RoundTrip(std::string("with\0nul and \xC3\xA9", 14)),
              std::string("with\0nul and \xC3\xA9", 14));
    EXPECT_EQ(RoundTrip(std::vector<std::string>{"a", "", "c"}), (std::vector<std::string>{"a", "", "c"}));
    const std::map<std::string, int> levels{{"UID_A", 3}, {"UID_B", -1}};
    EXPECT_EQ(RoundTrip(levels), levels);
    // Ticks and kind are checked apart, so a store that kept the moment but lost its kind would
    // fail.
    for (auto kind : {eng::DateTimeKind::Utc, eng::DateTimeKind::Local, eng::DateTimeKind::Unspecified}) {
        const eng::DateTime when(638'000'000'000'123'456, kind);
        const auto back = RoundTrip(std::optional<eng::DateTime>(when));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Ticks(), when.Ticks());
        EXPECT_EQ(back->Kind(), kind);
    }
    Caramora::Stats stats;
    stats.m_lifeTimeStandardCurrencySpent = 12.75;
    stats.m_rareUpgradesCount = 4;
    EXPECT_EQ(RoundTrip(stats), stats);
    const std::vector<Caramora::SerializedTransportData> hires{
        {"UID_TRUCK1", 0, 8.5, eng::DateTime::FromCivil(2030, 1, 2, 3, 4, 5)}};
    EXPECT_EQ(RoundTrip(hires), hires);
    Caramora::UpgradeQuoteController::GeneratedUpgrade set;
    set.m_UpgradeUID = "UID_DISPENSER";
    set.m_GeneratedQuotes[2].price = 363.25;
    set.m_GeneratedQuotes[2].quoteRarity = Caramora::Rarity::EPIC;
    EXPECT_EQ(RoundTrip(std::vector{set}), std::vector{set});
    const std::map<std::string, Caramora::QuestStatus> quests{{"Q1", Caramora::QuestStatus::Achieved}};
    EXPECT_EQ(RoundTrip(quests), quests);
    Caramora::MiniQuestInstance job;
    job.m_baseQuest.m_uid = "JOB";
    job.m_status = Caramora::MiniQuestInstance::Status::eLocked;
    const auto jobs = RoundTrip(std::vector{job});
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].m_baseQuest.m_uid, "JOB");
    EXPECT_EQ(jobs[0].m_status, Caramora::MiniQuestInstance::Status::eLocked);
    // A read of the wrong type logs an error, so a count of zero shows that no check above passed
    // on a default.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(StorageTest, AValueIsCopiedWhenSet) {
    std::vector<std::string> list{"a"};
    PlayerStorage::Set("LIST", list);
    // Changing the caller's list after Set must not reach the store, which still holds only "a".
    list.push_back("b");
    std::vector<std::string> out;
    PlayerStorage::Get("LIST", out, {});
    EXPECT_EQ(out, std::vector<std::string>{"a"});
}

// Types must match exactly. The int 7 is not converted to 7.0f, and an empty list of ints is
// refused as a list of strings although it has no element to tell them apart. In both cases the
// output is overwritten with the default rather than left as it was.
TEST_F(StorageTest, ReadingAsAnotherTypeLogsAndGivesTheDefault) {
    PlayerStorage::Set("INT", 7);
    PlayerStorage::Set("EMPTY_INTS", std::vector<int>{});
    PlayerStorage::Set("STATS", Caramora::Stats{});
    float f = 1;
    PlayerStorage::Get("INT", f, 2.5f);
    EXPECT_EQ(f, 2.5f);
    std::vector<std::string> texts{"x"};
    PlayerStorage::Get("EMPTY_INTS", texts, {"default"});
    EXPECT_EQ(texts, std::vector<std::string>{"default"});
    Caramora::RamData ram;
    PlayerStorage::Get("STATS", ram, Caramora::RamData{});
    EXPECT_EQ(ram, Caramora::RamData{});
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    int missing = 5;
    PlayerStorage::Get("MISSING", missing, 9);
    EXPECT_EQ(missing, 9);
    // A missing key also gives the default but is no error, so the count stays at the three
    // mismatches.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

// An empty optional is not stored as "no date": Set logs an error and the key does not come into
// being.
TEST_F(StorageTest, AnAbsentDateIsRefused) {
    PlayerStorage::Set("WHEN", std::optional<eng::DateTime>{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Set_Internal: WHEN has null arg"));
    EXPECT_FALSE(PlayerStorage::HasKey("WHEN"));
}

// Uses plain TEST because the StorageTest fixture would already have called Load. The error is
// only a notice: the read still returns the stored 1.
TEST(Storage, ReadingBeforeTheFirstLoadWorksAndSaysSo) {
    testing_support::TestRuntime rt;
    eng::CapturingLogSink log;
    PlayerStorage::Set("A", 1);
    int a = 0;
    PlayerStorage::Get("A", a, 0);
    EXPECT_EQ(a, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PlayerStorage.Get called before playerstorage load"));
}

// The first Load finds no file and leaves the unsaved EARLY in place. The second finds one and
// swaps the whole map instead of merging, so EARLY returns and the unsaved LATER is lost.
TEST_F(StorageTest, LoadKeepsTheMapWithoutAFileAndReplacesItWithOne) {
    PlayerStorage::Set("EARLY", 1);
    PlayerStorage::Load();
    EXPECT_TRUE(PlayerStorage::HasKey("EARLY"));
    PlayerStorage::Save();
    PlayerStorage::DeleteAll();
    PlayerStorage::Set("LATER", 2);
    PlayerStorage::Load();
    EXPECT_TRUE(PlayerStorage::HasKey("EARLY"));
    EXPECT_FALSE(PlayerStorage::HasKey("LATER"));
}

// Saving an empty map must still write the file. If that save were skipped, the file would keep A
// and the Load would bring it back; B is set beforehand to show that loading an empty file clears
// the map too.
TEST_F(StorageTest, DeleteAllThenSaveLeavesAnEmptyMap) {
    PlayerStorage::Set("A", 1);
    PlayerStorage::Save();
    PlayerStorage::DeleteAll();
    PlayerStorage::Save();
    PlayerStorage::Set("B", 1);
    PlayerStorage::Load();
    EXPECT_EQ(PlayerStorage::Count(), 0u);
    EXPECT_TRUE(std::filesystem::exists(PlayerStorage::GetSaveFilePath()));
    EXPECT_EQ(PlayerStorage::GetSaveFilePath(), (rt.DataDir() / "playerdataV2.bin").string());
}

}  // namespace
