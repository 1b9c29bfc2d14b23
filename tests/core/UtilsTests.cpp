/*
 * Exercises the engine-side helpers: enum parsing, translation lookup, tag search, time texts,
 * seeded shuffling, text hashing, the object pool and the connection check. The pure helpers are
 * called directly on plain values. Those that need a scene, a clock, HTTP or localisation first
 * get a local TestRuntime, which must be alive before the call because they reach the engine
 * through it. Time moves only when a test asks for it, by Advance or Frames, so the expected
 * seconds and request counts are exact. Logged messages are part of the contract and are read back
 * through a CapturingLogSink, which has to exist before the call that logs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/platform/Random.h"

#include "engine/platform/Log.h"
#include "src/core/ConnectionManager.h"
#include "src/core/ListExtension.h"
#include "src/core/ObjectPool.h"
#include "src/core/TimeUtils.h"
#include "src/core/Utils.h"
#include "src/core/Web.h"
#include "tests/common/TestRuntime.h"

using testing_support::TestRuntime;

namespace {

enum class Grade { COMMON = 0, RARE = 1, EPIC = 2 };

}  // namespace

// ParseEnum finds the names of an enum through this trait, so an enum needs a specialisation
// before it can be parsed. It stands outside the unnamed namespace because a specialisation must
// be declared in a scope that encloses the primary template.
template <>
struct Orlu::EnumTraits<Grade> {
    static constexpr std::array<std::pair<Grade, std::string_view>, 3> kValues{
        {{Grade::COMMON, "COMMON"}, {Grade::RARE, "RARE"}, {Grade::EPIC, "EPIC"}}};
};

TEST(ParseEnum, MatchesNamesIgnoringCaseAndBlanks) {
    struct Case {
        const char* text;
        Grade expected;
        int errors;
    };
    // The fallback is COMMON throughout. " Rare " shows trimming and case folding together, empty
    // text gives the fallback silently, and an unknown name gives the fallback plus one error.
    for (const Case c : {Case{" Rare ", Grade::RARE, 0}, Case{"epic", Grade::EPIC, 0},
                         Case{"", Grade::COMMON, 0}, Case{"Mythic", Grade::COMMON, 1}}) {
        // A new sink for each case starts the error count at zero, so one case's error can't be
        // counted in the next.
        eng::CapturingLogSink log;
        EXPECT_EQ(Orlu::Utils::ParseEnum(c.text, Grade::COMMON), c.expected) << c.text;
        EXPECT_EQ(log.Count(eng::LogLevel::Error), c.errors) << c.text;
    }
    eng::CapturingLogSink log;
    Orlu::Utils::ParseEnum(" Mythic", Grade::COMMON);
    // The message quotes the input untrimmed: one of the two blanks before Mythic belongs to the
    // message, the other to the text passed in.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Couldn't match string:  Mythic to Enum: COMMON"));
}

TEST(GetTranslation, MissingKeyWarnsAndGivesNoText) {
    TestRuntime rt;
    struct English : eng::Localisation {
        std::optional<std::string> Translate(const std::string& term, bool) const override {
            if (term == "POPUPS/OK") return "OK";
            return std::nullopt;
        }
    };
    // The runtime takes ownership of the translator here, and GetTranslation then asks it for the
    // term.
    rt->SetLocalisation(std::make_unique<English>());
    eng::CapturingLogSink log;
    EXPECT_EQ(Orlu::Utils::GetTranslation("POPUPS/OK"), "OK");
    // A missing key gives nullopt rather than an empty string or the key itself, so callers have
    // to handle the absent case.
    EXPECT_EQ(Orlu::Utils::GetTranslation("POPUPS/NOPE"), std::nullopt);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Missing localization key: 'POPUPS/NOPE'"));
}

TEST(FindObjectsWithTag, DepthFirstPreOrderExcludingTheParent) {
    TestRuntime rt;
    eng::Object& root = rt->Scenes().Persistent().CreateObject("Root");
    // The starting object carries the tag as well, so its absence from the result proves that only
    // descendants are searched.
    root.SetTag("T");
    eng::Object& a = root.CreateChild("A");
    a.SetTag("T");
    a.CreateChild("A1").SetTag("T");
    // B has no tag, yet B1 below it must be found: an object that doesn't match is still descended
    // into.
    root.CreateChild("B").CreateChild("B1").SetTag("T");
    eng::Object& c = root.CreateChild("C");
    c.SetTag("T");
    c.SetActive(false);  // switched-off objects are included
    std::vector<std::string> names;
    for (auto* o : Orlu::Utils::FindObjectsWithTag(root, "T")) names.push_back(o->Name());
    // A1 comes before B1 because a child's whole subtree is finished before its next sibling is
    // visited.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "B1", "C"}));
}

TEST(TimeUtils, TimeSpanTexts) {
    struct Case {
        double seconds;
        const char* full;
        const char* minSec;
    };
    // Hours wrap at a day: 90000 s is 25 h and reads 01:00:00, and 360000 s is 100 h, four days
    // and 4 h. The short form drops the hours altogether, so 3725 s (1 h 2 min 5 s) reads 02:05.
    // Fractions are cut, not rounded, so 59.9 stays at 59.
    for (const Case c :
         {Case{3725, "01:02:05", "02:05"}, Case{86400, "00:00:00", "00:00"}, Case{90000, "01:00:00", "00:00"},
          Case{59.9, "00:00:59", "00:59"}, Case{0, "00:00:00", "00:00"}, Case{360000, "04:00:00", "00:00"}}) {
        EXPECT_EQ(Orlu::TimeUtils::SecondsToTimeString(c.seconds), c.full) << c.seconds;
        EXPECT_EQ(Orlu::TimeUtils::SecondsToTimeStringMinSeconds(c.seconds), c.minSec) << c.seconds;
    }
}

TEST(TimeUtils, UnixSecondsComeFromTheGameClock) {
    TestRuntime rt;
    const auto start = static_cast<std::int32_t>(TestRuntime::StartTime().ToUnixSeconds());
    rt.Clock().Advance(1.75);
    EXPECT_EQ(Orlu::TimeUtils::CurrentTimeInSeconds(), start + 1);  // the fraction is dropped
    const auto date = Orlu::TimeUtils::ConvertFromUnixTimestamp(start);
    // The timestamp holds whole seconds, so this equality also relies on StartTime having no
    // fraction of a second.
    EXPECT_EQ(date, TestRuntime::StartTime());
    EXPECT_EQ(date.Kind(), eng::DateTimeKind::Utc);
}

TEST(Randomize, KeepsEveryElementOnce) {
    std::vector<int> source(50);
    for (int i = 0; i < 50; ++i) source[i] = i;
    auto shuffled = Orlu::Utilities::ListExtension::Randomize(source, 7);
    // A shuffle could in principle return the input order, so this check and the one for seed 8
    // hold for these fixed seeds, not for any seed.
    EXPECT_NE(shuffled, source);
    EXPECT_EQ(Orlu::Utilities::ListExtension::Randomize(source, 7), shuffled);  // a seed repeats its order
    EXPECT_NE(Orlu::Utilities::ListExtension::Randomize(source, 8), shuffled);
    // The source is ascending from 0 to 49, so sorting the result must restore it exactly; a lost
    // or doubled element would show up as a difference.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, source);
    eng::Random::InitState(99);
    const auto before = eng::Random::GetState();
    Orlu::Utilities::ListExtension::Randomize(source, 7);
    EXPECT_EQ(eng::Random::GetState(), before);  // the global generator is left alone
}

namespace {

class Token : public eng::Component {};

}  // namespace

TEST(ObjectPool, HandsOutItsObjectsLastReturnedFirstAndNeverGrows) {
    TestRuntime rt;
    eng::Object& host = rt->Scenes().Persistent().CreateObject("Pool");
    // The callback puts a Token on each object the pool creates, and 3 is how many it creates. All
    // of them are in the free list before the first Get.
    auto& pool =
        host.AddComponent<Orlu::ObjectPool<Token>>([](eng::Object& o) { o.AddComponent<Token>(); }, 3);
    EXPECT_EQ(pool.GetFreeList().size(), 3u);
    Token* a = pool.Get();
    Token* b = pool.Get();
    Token* c = pool.Get();
    ASSERT_TRUE(a && b && c);
    EXPECT_FALSE(a->gameObject().ActiveSelf());  // the caller switches it on
    // With all three handed out, the pool answers null instead of creating a fourth, so callers
    // must check the result.
    EXPECT_EQ(pool.Get(), nullptr);
    // Active state, parent and position are all changed, so the checks after the return prove that
    // each one is reset.
    b->gameObject().SetActive(true);
    b->gameObject().SetParent(nullptr);
    b->transform().localPosition = {5, 5, 5};
    pool.ReturnObject(b);
    EXPECT_EQ(b->gameObject().Parent(), &host);
    EXPECT_EQ(b->transform().localPosition, (eng::Vec3{}));
    EXPECT_FALSE(b->gameObject().ActiveSelf());
    // Were the second return accepted, the free list would hold the object twice and two callers
    // could be given the same one.
    pool.ReturnObject(b);  // a second return is ignored
    EXPECT_EQ(pool.GetFreeList().size(), 1u);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.GetUsedList().size(), 3u);
}

TEST(ConnectionManager, FirstCheckInTheFirstFrameAndTheNextTwoSecondsAfterItEnds) {
    TestRuntime rt;
    rt.Http().SetHandler([](const eng::HttpRequest&) { return eng::HttpResponse{204, "", ""}; });
    std::vector<std::pair<bool, bool>> updates;
    Orlu::ConnectionManager::OnConnectionUpdate().Add(Orlu::Delegate<bool, bool>(
        std::function<void(bool, bool)>([&](bool now, bool before) { updates.emplace_back(now, before); })));
    rt->Scenes().Persistent().CreateObject("Connection").AddComponent<Orlu::ConnectionManager>();
    rt.Frames(1);
    EXPECT_EQ(rt.Http().RequestCount(), 1);
    // One frame is enough to send the request but not to see its answer, so the state still reads
    // as disconnected.
    EXPECT_FALSE(Orlu::ConnectionManager::IsConnected());  // not finished yet
    rt.Frames(2);
    EXPECT_TRUE(Orlu::ConnectionManager::IsConnected());
    // The listener receives the new state followed by the previous one, and it was called once for
    // this change.
    EXPECT_EQ(updates, (std::vector<std::pair<bool, bool>>{{true, false}}));
    rt.Frames(100);  // 1.67 s
    EXPECT_EQ(rt.Http().RequestCount(), 1);
    // Together with the 100 frames before, this makes 130 frames, about 2.17 s, which passes the
    // two-second wait and triggers the second request.
    rt.Frames(30);
    EXPECT_EQ(rt.Http().RequestCount(), 2);
}

TEST(ConnectionManager, FailedCheckWarnsWithTheAddress) {
    TestRuntime rt;
    rt.Http().SetHandler([](const eng::HttpRequest&) { return eng::HttpResponse{503, "", ""}; });
    eng::CapturingLogSink log;
    rt->Scenes().Persistent().CreateObject("Connection").AddComponent<Orlu::ConnectionManager>();
    rt.Frames(3);
    EXPECT_FALSE(Orlu::ConnectionManager::IsConnected());
    // No address was configured here, so the warning names the default one, and the 503 appears as
    // a full HTTP status line.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, std::string("Url : ") + Orlu::Web::kDefaultCheckUrl +
                                                         " returned error : HTTP/1.1 503"));
}

TEST(TextHash, IsFnv1aOverUtf8) {
    // Empty input leaves the 32-bit FNV-1a hash at its starting value, as no byte is mixed in.
    EXPECT_EQ(Orlu::Utils::TextHash(""), 0x811C9DC5u);
    EXPECT_EQ(Orlu::Utils::TextHash("a"), 0xE40C292Cu);
    EXPECT_EQ(Orlu::Utils::TextHash("foobar"), 0xBF9CF968u);
    EXPECT_EQ(Orlu::Utils::TextHash("\xC3\xA9"), Orlu::Utils::TextHash("é"));  // the bytes, not the letters
}
