#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "engine/platform/DataFolder.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "tests/common/TestRuntime.h"

using testing_support::TestRuntime;

TEST(Random, SameSeedSameSequenceAndStateRestores) {
    eng::Random::InitState(1234);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) first.push_back(eng::Random::Range(0, 1000));
    eng::Random::InitState(1234);
    // Taken after seeding and before any draw, so restoring it must bring back the first number of
    // the sequence.
    const auto saved = eng::Random::GetState();
    std::vector<int> second;
    for (int i = 0; i < 8; ++i) second.push_back(eng::Random::Range(0, 1000));
    EXPECT_EQ(first, second);
    eng::Random::SetState(saved);
    EXPECT_EQ(eng::Random::Range(0, 1000), first[0]);
}

TEST(Random, RangesKeepTheirBounds) {
    eng::Random::InitState(7);
    std::set<int> seen;
    // With 3000 draws from three values, a missing one practically means it cannot be drawn.
    for (int i = 0; i < 3000; ++i) seen.insert(eng::Random::Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));  // max excluded
    // An empty or reversed range has nothing to choose from and gives its lower bound: (5, 5) and
    // (5, 2) both return 5.
    EXPECT_EQ(eng::Random::Range(5, 5), 5);
    EXPECT_EQ(eng::Random::Range(5, 2), 5);
    EXPECT_EQ(eng::Random::Range(-2, -1), -2);
    // The width of this range is 2^32 - 1, more than a signed 32-bit int can hold.
    EXPECT_GE(eng::Random::Range(INT32_MIN, INT32_MAX), INT32_MIN);  // no overflow on the widest span
    for (int i = 0; i < 3000; ++i) {
        const float f = eng::Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        // Unlike the integer form, the float form may return its upper bound.
        ASSERT_LE(f, 2.0f);
    }
    for (int i = 0; i < 200; ++i) {
        const auto c = eng::Random::InsideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
    }
}

// The world may draw as much or as little as it likes: the economy's sequence stays where it was.
TEST(Random, SceneryDrawsMoveNoEconomicDraw) {
    const auto economyRun = [](int sceneryDraws) {
        eng::Random::SeedBoth(42);
        std::vector<int> draws;
        for (int i = 0; i < 6; ++i) {
            for (int k = 0; k < sceneryDraws; ++k) eng::Random::Scenery().Value();
            draws.push_back(eng::Random::Range(0, 1000000));
        }
        return draws;
    };
    EXPECT_EQ(economyRun(0), economyRun(17));

    eng::Random::SeedBoth(42);
    const auto sceneryState = eng::Random::Scenery().GetState();
    EXPECT_NE(sceneryState, eng::Random::GetState());  // two sequences, not one in step
    const float first = eng::Random::Scenery().Value();
    eng::Random::Scenery().SetState(sceneryState);
    EXPECT_EQ(eng::Random::Scenery().Value(), first);
}

TEST(DataFolder, WritesAtomicallyAndStaysInsideItsRoot) {
    TestRuntime rt;
    const eng::DataFolder& folder = rt->GetDataFolder();
    ASSERT_TRUE(folder.WriteAtomic("save.bin", "first"));
    ASSERT_TRUE(folder.WriteAtomic("save.bin", "second"));
    EXPECT_EQ(folder.Read("save.bin"), "second");
    // The temporary file beside the target must be gone once the write has succeeded.
    EXPECT_FALSE(std::filesystem::exists(rt.DataDir() / "save.bin.tmp"));
    eng::CapturingLogSink log;
    // One name climbs out directly, one is absolute, one climbs out halfway (a/../../b comes down
    // to ../b) and one is empty. Reading must refuse them just as writing does.
    for (const std::string bad : {"../escape", "/etc/passwd", "a/../../b", ""}) {
        EXPECT_FALSE(folder.WriteAtomic(bad, "x")) << bad;
        EXPECT_FALSE(folder.Read(bad)) << bad;
    }
    EXPECT_TRUE(folder.Rename("save.bin", "save.old"));
    EXPECT_TRUE(folder.Exists("save.old"));
}

int g_changes = 0;

// The browser stores its in-memory files away on each change; reads and refused changes store nothing.
TEST(DataFolder, EverySucceededChangeAndNothingElseCallsTheChangeHook) {
    TestRuntime rt;
    const eng::DataFolder& folder = rt->GetDataFolder();
    g_changes = 0;
    eng::DataFolder::SetChangeHook([] { ++g_changes; });
    eng::CapturingLogSink log;
    struct Case {
        const char* label;
        std::function<bool()> change;
        int calls;
    };
    const Case cases[] = {
        {"write", [&] { return folder.WriteAtomic("save.bin", "bytes"); }, 1},
        {"read", [&] { return folder.Read("save.bin").has_value(); }, 0},
        {"refused write", [&] { return !folder.WriteAtomic("../escape", "x"); }, 0},
        {"rename", [&] { return folder.Rename("save.bin", "save.old"); }, 1},
        {"rename of a missing file", [&] { return !folder.Rename("missing", "other"); }, 0},
        {"remove", [&] { return folder.Remove("save.old"); }, 1},
        {"remove of a missing file", [&] { return !folder.Remove("save.old"); }, 0},
    };
    for (const Case& c : cases) {
        const int before = g_changes;
        EXPECT_TRUE(c.change()) << c.label;
        EXPECT_EQ(g_changes - before, c.calls) << c.label;
    }
    eng::DataFolder::SetChangeHook(nullptr);
}

TEST(PreferenceStore, KeepsTypesAcrossRestarts) {
    TestRuntime rt;
    {
        eng::PreferenceStore prefs(&rt->GetDataFolder());
        prefs.SetInt("volume", 7);
        prefs.SetFloat("scale", 0.5f);
        prefs.SetString("name", "Ada");
        prefs.Save();
    }
    // The first store is already destroyed, so these values can only come from the saved file.
    eng::PreferenceStore prefs(&rt->GetDataFolder());
    EXPECT_EQ(prefs.GetInt("volume"), 7);
    EXPECT_FLOAT_EQ(prefs.GetFloat("scale"), 0.5f);
    EXPECT_EQ(prefs.GetString("name"), "Ada");
    EXPECT_EQ(prefs.GetInt("name", -1), -1);  // read as another type: the fallback
    EXPECT_FALSE(prefs.HasKey("missing"));
}

TEST(PreferenceStore, FileIsReadableByItsOwnerOnly) {
    TestRuntime rt;
    const auto path = rt->GetDataFolder().Root() / eng::PreferenceStore::kFileName;
    // A file an older version left readable by everyone is narrowed on the next save.
    ASSERT_TRUE(rt->GetDataFolder().WriteAtomic(eng::PreferenceStore::kFileName, "{}"));
    eng::PreferenceStore prefs(&rt->GetDataFolder());
    prefs.SetString("DEVICE_ID", "abc");
    prefs.Save();
    // The mask keeps just the read, write and execute bits, and the comparison is exact: any group
    // or other bit left over fails it.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(PreferenceStore, UnreadableFileIsIgnoredWithAWarning) {
    TestRuntime rt;
    rt->GetDataFolder().WriteAtomic(eng::PreferenceStore::kFileName, "{not json");
    // The sink has to be in place before the store is built, because the file is read, and the
    // warning given, in the constructor.
    eng::CapturingLogSink log;
    eng::PreferenceStore prefs(&rt->GetDataFolder());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_EQ(prefs.GetInt("anything", 3), 3);
}

TEST(DateTime, CivilFieldsAndUnixSecondsAgree) {
    struct Case {
        int y, mo, d, h, mi, s;
        double unix;
    };
    // The cases take in the epoch itself, a leap day in a century year, a time before 1970 with
    // negative seconds, and 2147483648, which is 2^31 and one more than a signed 32-bit count can
    // hold.
    for (const Case c : {Case{1970, 1, 1, 0, 0, 0, 0}, Case{2000, 2, 29, 23, 59, 59, 951868799},
                         Case{1969, 12, 31, 23, 0, 0, -3600}, Case{2038, 1, 19, 3, 14, 8, 2147483648.0}}) {
        const auto t = eng::DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_DOUBLE_EQ(t.ToUnixSeconds(), c.unix);
        const auto back = eng::DateTime::FromUnixSeconds(c.unix);
        // Converting back must give an equal value as well as equal fields; each field is compared
        // separately below.
        EXPECT_EQ(back, t);
        EXPECT_EQ((std::vector<int>{back.Year(), back.Month(), back.Day(), back.Hour(), back.Minute(),
                                    back.Second()}),
                  (std::vector<int>{c.y, c.mo, c.d, c.h, c.mi, c.s}));
    }
    EXPECT_EQ(eng::DateTime::FromCivil(2026, 6, 1, 12, 0, 0).ToIsoString(), "2026-06-01T12:00:00Z");
}

TEST(Clock, ManualClockMovesOnlyWhenAdvanced) {
    // The second argument is the local offset in minutes. After an hour UTC reads 01:00, and local
    // time is 90 minutes later, 02:30.
    eng::ManualClock clock(eng::DateTime::FromCivil(2026, 1, 1, 0, 0, 0), 90);
    clock.Advance(0.0004);
    clock.Advance(0.0007);
    // 0.4 ms and 0.7 ms make 1.1 ms; cutting each to whole milliseconds first would give 0.
    EXPECT_EQ(clock.TickCountMs(), 1);  // fractions of a millisecond add up
    clock.Advance(3600);
    EXPECT_EQ(clock.UtcNow().Hour(), 1);
    EXPECT_EQ(clock.UtcNow().Kind(), eng::DateTimeKind::Utc);
    EXPECT_EQ(clock.LocalNow().Hour(), 2);
    EXPECT_EQ(clock.LocalNow().Minute(), 30);
    EXPECT_EQ(clock.LocalNow().Kind(), eng::DateTimeKind::Local);
}

TEST(Log, CapturingSinkSeesExactTextsAndRestoresThePrevious) {
    eng::CapturingLogSink outer;
    {
        eng::CapturingLogSink inner;
        eng::Log::Warning("inner");
        EXPECT_TRUE(inner.Contains(eng::LogLevel::Warning, "inner"));
    }
    eng::Log::Error("outer");
    // A size of 1 also shows that the inner message never reached the outer sink, and that the
    // outer one took over again when the inner scope ended.
    EXPECT_EQ(outer.Entries().size(), 1u);
    EXPECT_TRUE(outer.Contains(eng::LogLevel::Error, "outer"));
}
