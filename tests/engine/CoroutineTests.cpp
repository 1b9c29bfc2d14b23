/*
 * Checks when coroutines and delayed calls resume relative to frames and game time. A host
 * component runs small routines that append a label and the current frame number to its log, and
 * the tests compare that log after running a set number of frames. Long waits are driven with
 * explicit frame lengths so that the expected frame can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/common/TestRuntime.h"

using testing_support::TestRuntime;

namespace {

// Records the frame (and phase) in which each step of its routines runs.
class Host : public eng::Component {
public:
    // Update and LateUpdate leave their mark in phase, so a routine can log which of them ran last
    // before it resumed.
    void Update() override { phase = "update"; }
    void LateUpdate() override { phase = "late"; }

    eng::Coroutine Frames() {
        log.push_back("start@" + std::to_string(eng::Time::frameCount()));
        co_await eng::NextFrame();
        log.push_back("next@" + std::to_string(eng::Time::frameCount()));
        co_await eng::EndOfFrame();
        log.push_back("end@" + std::to_string(eng::Time::frameCount()) + ":" + phase);
        co_await eng::EndOfFrame();
        log.push_back("end@" + std::to_string(eng::Time::frameCount()));
    }
    eng::Coroutine Seconds(double s) {
        co_await eng::WaitForSeconds(s);
        log.push_back("after@" + std::to_string(eng::Time::frameCount()));
    }
    eng::Coroutine UntilFlag() {
        // The predicate is a local of the coroutine and so stays alive while it is suspended; it
        // captures this and therefore reads the current flag at each check.
        const auto raised = [this] { return flag; };
        co_await eng::WaitUntil(raised);
        log.push_back("flag@" + std::to_string(eng::Time::frameCount()));
    }
    eng::Coroutine Parent() {
        // The child is started first because waiting needs its id.
        const eng::CoroutineId child = StartCoroutine(Seconds(0.04));
        co_await eng::WaitFor(child);
        log.push_back("parent@" + std::to_string(eng::Time::frameCount()));
    }

    std::vector<std::string> log;
    std::string phase;
    bool flag = false;
};

Host& MakeHost(TestRuntime& rt) {
    // The persistent scene is there without any load, so these tests need not register a scene.
    eng::Scene& s = rt->Scenes().Persistent();
    return s.CreateObject("Host").AddComponent<Host>();
}

}  // namespace

TEST(Coroutines, NextFrameAndEndOfFrameResumeAtTheirPlaces) {
    TestRuntime rt;
    Host& h = MakeHost(rt);
    rt.Frames(1);
    h.StartCoroutine(h.Frames());
    rt.Frames(3);
    // The routine runs up to its first wait inside StartCoroutine, while the count is still 1. The
    // first end-of-frame wait begins during frame 2 and ends in that same frame, after LateUpdate;
    // the second begins at the end of frame 2 and so lasts until frame 3.
    EXPECT_EQ(h.log, (std::vector<std::string>{"start@1", "next@2", "end@2:late", "end@3"}));
}

TEST(Coroutines, WaitForSecondsCountsGameTime) {
    TestRuntime rt;
    Host& h = MakeHost(rt);
    // 0.45 lies between two frame ends: four frames give 0.4, which is too early, and the fifth
    // gives 0.5. Rounding in the sum cannot change the outcome.
    h.StartCoroutine(h.Seconds(0.45));
    rt.Frames(4, 0.1);
    EXPECT_TRUE(h.log.empty());
    rt.Frames(1, 0.1);
    EXPECT_EQ(h.log, (std::vector<std::string>{"after@5"}));
}

TEST(Coroutines, ZeroSecondsStillWaitsForTheNextFrame) {
    TestRuntime rt;
    Host& h = MakeHost(rt);
    rt.Frames(1);
    h.StartCoroutine(h.Seconds(0));
    EXPECT_TRUE(h.log.empty());
    rt.Frames(1);
    EXPECT_EQ(h.log, (std::vector<std::string>{"after@2"}));
}

TEST(Coroutines, WaitUntilAndWaitingForAnotherCoroutine) {
    TestRuntime rt;
    Host& h = MakeHost(rt);
    h.StartCoroutine(h.UntilFlag());
    h.StartCoroutine(h.Parent());
    // Two frames are shorter than the child's 0.04 seconds and the third goes past it, so flag and
    // timer both come due in frame 3.
    rt.Frames(2);
    h.flag = true;
    rt.Frames(3);
    // In start order; the parent resumes in the frame its child finished.
    EXPECT_EQ(h.log, (std::vector<std::string>{"flag@3", "after@3", "parent@3"}));
}

TEST(Coroutines, StopWhenTheObjectIsSwitchedOffOrDestroyed) {
    TestRuntime rt;
    Host& h = MakeHost(rt);
    h.StartCoroutine(h.Seconds(0.1));
    h.gameObject().SetActive(false);
    rt.Frames(20);
    // Switching the object on again does not revive the routine; it would have to be started anew.
    h.gameObject().SetActive(true);
    rt.Frames(20);
    EXPECT_TRUE(h.log.empty());
    h.StartCoroutine(h.Seconds(0.1));
    rt->Destroy(h.gameObject());
    rt.Frames(20);  // nothing may touch the destroyed host
}

TEST(Invoke, DelayedRepeatingAndCancelledCalls) {
    TestRuntime rt;
    Host& h = MakeHost(rt);
    int once = 0, repeated = 0, cancelled = 0;
    // 0.25 is not a multiple of the frame length, so the call comes in the third frame, at 0.3.
    h.Invoke(
        "Once", [&] { ++once; }, 0.25);
    h.InvokeRepeating(
        "Tick", [&] { ++repeated; }, 0.1, 0.2);
    h.Invoke(
        "Never", [&] { ++cancelled; }, 0.1);
    h.CancelInvoke("Never");
    EXPECT_TRUE(h.IsInvoking("Tick"));
    EXPECT_FALSE(h.IsInvoking("Never"));
    rt.Frames(10, 0.1);  // one second
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);  // at 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(cancelled, 0);
    // Without a name this cancels everything still pending, including the repeating call.
    h.CancelInvoke();
    rt.Frames(10, 0.1);
    EXPECT_EQ(repeated, 5);
}
