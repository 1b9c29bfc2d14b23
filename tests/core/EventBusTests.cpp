/*
 * Checks the event bus, which calls listeners by event name: sending, removal, nesting,
 * enumeration names, and what happens with two buses or none. The fixture puts an EventManager
 * into the persistent scene, and the tests reach it through Instance(). Listeners are called
 * before SendEvent returns, so counts can be checked at once without stepping a frame. The frame
 * in the second-bus test is there for an object to be destroyed.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/platform/Log.h"
#include "src/core/EventManager.h"
#include "tests/common/TestRuntime.h"

using Orlu::Events::EventArg;
using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;
using testing_support::TestRuntime;

namespace {

enum class Signal { Warning = 0 };

}  // namespace

// Gives Signal its event name. It has to stand outside the unnamed namespace, because a
// specialisation must be declared in a namespace that encloses the template.
template <>
struct Orlu::EnumTraits<Signal> {
    static constexpr std::array<std::pair<Signal, std::string_view>, 1> kValues{
        {{Signal::Warning, "Warning"}}};
};

namespace {

struct Listener {
    void OnEvent(const EventArg& arg) {
        ++calls;
        // The pointer form of any_cast gives null for an empty argument or another type, so a send
        // without a number still counts as a call but leaves the last value alone.
        if (const int* v = std::any_cast<int>(&arg)) last = *v;
    }
    void OnPlain() { ++plain; }
    int calls = 0;
    int plain = 0;
    int last = -1;
};

class EventBusTest : public ::testing::Test {
protected:
    EventBusTest() {
        eng::Object& o = rt->Scenes().Persistent().CreateObject("EventManager");
        o.AddComponent<EventManager>();
    }
    Orlu::Events::IEventManager& Bus() { return EventManager::Instance(); }
    TestRuntime rt;
};

}  // namespace

TEST_F(EventBusTest, UnknownEventDoesNothingAndLogsNothing) {
    // The expectation looks at the whole list of entries, so a message of any level would fail the
    // test.
    eng::CapturingLogSink log;
    Bus().SendEvent("NobodyListens", 5);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(EventBusTest, SameCallbackTwiceIsCalledTwiceAndRemovedOneAtATime) {
    Listener l;
    const EventCallback cb(&l, &Listener::OnEvent);
    Bus().RegisterListener("Ping", cb);
    Bus().RegisterListener("Ping", cb);
    Bus().SendEvent("Ping", 7);
    EXPECT_EQ(l.calls, 2);
    EXPECT_EQ(l.last, 7);
    // A newly built callback for the same object and method removes one of the two registrations,
    // so the match rests on those and not on the instance used to register. The next send
    // therefore adds one call, 2 + 1 = 3.
    Bus().UnregisterListener("Ping", EventCallback(&l, &Listener::OnEvent));
    Bus().SendEvent("Ping");
    EXPECT_EQ(l.calls, 3);
    Bus().UnregisterListener("Ping", cb);
    Bus().UnregisterListener("Ping", cb);  // not there any more: nothing happens
    Bus().SendEvent("Ping");
    EXPECT_EQ(l.calls, 3);
}

TEST_F(EventBusTest, CallbacksOfOtherOwnersOrMethodsAreDistinct) {
    Listener a, b;
    Bus().RegisterListener("E", EventCallback(&a, &Listener::OnEvent));
    Bus().RegisterListener("E", EventCallback(&a, &Listener::OnPlain));
    // This owner was not registered, so nothing may be removed. Matching by method alone would
    // take away the first registration and leave its count at 0.
    Bus().UnregisterListener("E", EventCallback(&b, &Listener::OnEvent));
    Bus().SendEvent("E");
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.plain, 1);
}

TEST_F(EventBusTest, LateListenerMissesEarlierSendsAndNestedSendsArriveFirst) {
    std::vector<std::string> order;
    Bus().RegisterListener("Outer", EventCallback(std::function<void(const EventArg&)>([&](const EventArg&) {
                               order.push_back("outer-begin");
                               // The nested send finishes before the outer callback goes on, which
                               // puts "inner" between the two outer entries.
                               Bus().SendEvent("Inner");
                               order.push_back("outer-end");
                           })));
    Bus().RegisterListener("Inner", EventCallback(std::function<void(const EventArg&)>(
                                        [&](const EventArg&) { order.push_back("inner"); })));
    Listener late;
    Bus().SendEvent("Outer");
    // Sent events are not kept for later listeners, so registering after the send leaves the count
    // at zero.
    Bus().RegisterListener("Outer", EventCallback(&late, &Listener::OnEvent));
    EXPECT_EQ(late.calls, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"outer-begin", "inner", "outer-end"}));
}

TEST_F(EventBusTest, EnumerationNamesAreEventNames) {
    Listener l;
    // Registered through the enumeration value but sent as text, so both have to lead to the same
    // name.
    Bus().RegisterListener(Signal::Warning, EventCallback(&l, &Listener::OnEvent));
    Bus().SendEvent("Warning");
    EXPECT_EQ(l.calls, 1);
}

TEST_F(EventBusTest, SecondBusDestroysItselfAndTheFirstKeepsItsListeners) {
    Listener l;
    Bus().RegisterListener("Keep", EventCallback(&l, &Listener::OnEvent));
    eng::Object& second = rt->Scenes().Persistent().CreateObject("SecondBus");
    second.AddComponent<EventManager>();
    // Taken before the frame is stepped, because the reference to the second object is no longer
    // usable once the object has destroyed itself.
    eng::Handle<eng::Object> handle(&second);
    rt.Frames(1);
    EXPECT_FALSE(handle);
    Bus().SendEvent("Keep");
    EXPECT_EQ(l.calls, 1);
}

TEST(EventBusAbsent, EveryCallLogsAndDoesNothing) {
    TestRuntime rt;
    eng::CapturingLogSink log;
    Listener l;
    // No EventManager exists in this runtime, yet Instance() still returns something that can be
    // called. The three calls log one error apiece.
    EventManager::Instance().RegisterListener("X", EventCallback(&l, &Listener::OnEvent));
    EventManager::Instance().SendEvent("X");
    EventManager::Instance().UnregisterListener("X", EventCallback(&l, &Listener::OnEvent));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 3);
    EXPECT_EQ(l.calls, 0);
}
