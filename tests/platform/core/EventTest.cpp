// Multicast events: subscription order, a snapshot per raise, removal by token or by delegate.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Has two methods of the same signature so that removal by delegate must compare the method as
// well as the object. out is not owned and may be null as long as neither method is called.
struct Listener {
    std::string name;
    std::vector<std::string>* out;
    void OnValue(int v) { out->push_back(name + ".value" + std::to_string(v)); }
    void OnOther(int v) { out->push_back(name + ".other" + std::to_string(v)); }
};

TEST(Events, HandlersRunInSubscriptionOrderWithTheArguments) {
    Event<const std::string&, int> e;
    std::vector<std::string> seen;
    e.Subscribe([&](const std::string& s, int n) { seen.push_back("1:" + s + std::to_string(n)); });
    e.Subscribe([&](const std::string& s, int n) { seen.push_back("2:" + s + std::to_string(n)); });
    e.Invoke("a", 1);
    // The call operator raises the event just as Invoke does.
    e("b", 2);
    EXPECT_THAT(seen, ElementsAre("1:a1", "2:a1", "1:b2", "2:b2"));
}

TEST(Events, RaiseWithoutListenersDoesNothing) {
    Event<int> e;
    EXPECT_FALSE(e.HasListeners());
    e.Invoke(1);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(Events, ChangesDuringARaiseApplyFromTheNextRaise) {
    Event<> e;
    std::vector<std::string> seen;
    // Declared ahead of the first handler, which captures it by reference; the real token is
    // stored before the first raise.
    EventToken second = 0;
    e.Subscribe([&] {
        seen.push_back("first");
        e.Unsubscribe(second);
        e.Subscribe([&] { seen.push_back("late"); });
    });
    second = e.Subscribe([&] { seen.push_back("second"); });
    e.Invoke();
    // The raise works on the handlers present when it began: second still runs although it was
    // just removed, and late, just added, does not.
    EXPECT_THAT(seen, ElementsAre("first", "second"));
    seen.clear();
    e.Invoke();
    // The first handler has added another late during this raise, but that one has to wait too, so
    // late shows up once.
    EXPECT_THAT(seen, ElementsAre("first", "late"));
}

TEST(Events, HandlerMayRemoveItselfWhileRunning) {
    Event<> e;
    int runs = 0;
    // Captured by reference because the token is not known until Subscribe returns.
    EventToken self = 0;
    self = e.Subscribe([&] {
        ++runs;
        e.Unsubscribe(self);
    });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(e.HasListeners());
}

TEST(Events, TokenRemovesJustItsHandler) {
    Event<int> e;
    std::vector<int> seen;
    EventToken a = e.Subscribe([&](int v) { seen.push_back(v); });
    e.Subscribe([&](int v) { seen.push_back(v * 10); });
    e.Unsubscribe(a);
    e.Unsubscribe(a);      // twice is harmless
    e.Unsubscribe(12345);  // so is a token it never gave
    e.Invoke(2);
    // The handler left multiplies by ten, so raising 2 records 20 and not 2.
    EXPECT_THAT(seen, ElementsAre(20));
    EXPECT_EQ(e.ListenerCount(), 1u);
}

TEST(Events, DelegateRemovalTakesTheLastMatchingObjectAndMethod) {
    Event<int> e;
    std::vector<std::string> seen;
    Listener x{"x", &seen}, y{"y", &seen};
    e.Subscribe(&x, &Listener::OnValue);
    e.Subscribe(&y, &Listener::OnValue);
    e.Subscribe(&x, &Listener::OnOther);
    e.Subscribe(&x, &Listener::OnValue);
    // x.OnValue is subscribed first and fourth, and the fourth goes. Removing the first instead
    // would have given y.value1, x.other1, x.value1.
    e.Unsubscribe(&x, &Listener::OnValue);
    e.Invoke(1);
    EXPECT_THAT(seen, ElementsAre("x.value1", "y.value1", "x.other1"));

    seen.clear();
    // Takes the one remaining x.OnValue. Neither repeating the call nor naming y with a method it
    // did not subscribe may disturb y.OnValue or x.OnOther.
    e.Unsubscribe(&x, &Listener::OnValue);
    e.Unsubscribe(&x, &Listener::OnValue);  // nothing left to remove
    e.Unsubscribe(&y, &Listener::OnOther);  // never subscribed
    e.Invoke(2);
    EXPECT_THAT(seen, ElementsAre("y.value2", "x.other2"));
}

TEST(Events, HasListenersAndClear) {
    Event<> e;
    e.Subscribe([] {});
    // The null list is never reached, because typed is not raised.
    Listener x{"x", nullptr};
    Event<int> typed;
    typed.Subscribe(&x, &Listener::OnValue);
    EXPECT_TRUE(e.HasListeners());
    EXPECT_TRUE(typed.HasListeners());
    // Two ways to empty an event, Clear and removing the last handler; both must make HasListeners
    // false.
    e.Clear();
    typed.Unsubscribe(&x, &Listener::OnValue);
    EXPECT_FALSE(e.HasListeners());
    EXPECT_FALSE(typed.HasListeners());
    std::vector<std::string> seen;
    e.Invoke();
    EXPECT_THAT(seen, IsEmpty());
}

}  // namespace
}  // namespace platform
