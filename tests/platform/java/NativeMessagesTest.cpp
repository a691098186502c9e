// Messages that Java posts to named scene objects through com.skyfare.NativeMessages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Messages.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/java/JavaObject.h"
#include "tests/platform/java/JvmFixture.h"

using platform::Component;
using platform::GameObject;
using platform::Runtime;

namespace {

// Keeps every "OnNative" message its object receives.
class Inbox : public Component {
  public:
    Inbox() {
        RegisterMessage("OnNative", [this](const std::string& text) { received.push_back(text); });
    }
    std::vector<std::string> received;
};

// Adds a scene with one receiver, run on a manual clock, to the VM that all cases in the process
// share.
class NativeMessages : public JvmTest {
  protected:
    void SetUp() override {
        JvmTest::SetUp();
        platform::Time::SetClock(&clock);
        Runtime::Step();
        inbox = GameObject::Create("Receiver")->AddComponent<Inbox>();
    }
    void TearDown() override {
        Runtime::Shutdown();
        // A message left in the queue could otherwise reach the next case's receiver, which has
        // the same name.
        platform::Messages::Clear();
        // Time was given a pointer to a member of this fixture, which is destroyed after the test.
        platform::Time::SetClock(nullptr);
    }
    // Moves the clock on by a sixtieth of a second and runs one step, in which queued posts are
    // delivered.
    void Frame() {
        clock.Advance(1.0 / 60.0);
        Runtime::Step();
    }

    platform::ManualClock clock;
    Inbox* inbox = nullptr;
};

}  // namespace

TEST_F(NativeMessages, PostFromJavaReachesTheNamedObjectOnTheNextFrame) {
    Target().CallStatic("post", "Receiver", "OnNative", R"({"event":"ready"})");
    EXPECT_TRUE(inbox->received.empty()) << "delivered before the frame";
    Frame();
    EXPECT_EQ(inbox->received, std::vector<std::string>{R"({"event":"ready"})"});
    // A second frame shows that the message left the queue and is not delivered again.
    Frame();
    EXPECT_EQ(inbox->received.size(), 1u);
}

TEST_F(NativeMessages, PostsKeepTheirOrderAndTheirText) {
    Target().CallStatic("post", "Receiver", "OnNative", "first");
    Target().CallStatic("post", "Receiver", "OnNative", "Grüße 😀\nzweite \"Zeile\"");
    // Empty text is still a message and keeps its place as the third entry.
    Target().CallStatic("post", "Receiver", "OnNative", std::string());
    Frame();
    EXPECT_EQ(inbox->received,
              (std::vector<std::string>{"first", "Grüße 😀\nzweite \"Zeile\"", ""}));
}

TEST_F(NativeMessages, PostFromAJavaThreadIsQueuedToo) {
    // The single frame below is enough only if the post is already queued when postFromThread
    // returns.
    Target().CallStatic("postFromThread", "Receiver", "OnNative", "from java thread");
    EXPECT_TRUE(inbox->received.empty());
    Frame();
    EXPECT_EQ(inbox->received, std::vector<std::string>{"from java thread"});
}

TEST_F(NativeMessages, NullMessageArrivesAsEmptyText) {
    // The null carries a class name, since a bare null would not say which parameter type it
    // stands for.
    Target().CallStatic("post", "Receiver", "OnNative",
                        platform::JavaObject::Null("java.lang.String"));
    Frame();
    EXPECT_EQ(inbox->received, std::vector<std::string>{""});
}

TEST_F(NativeMessages, MessagesForOtherObjectsOrMethodsDoNotReachThisOne) {
    // The first post names an object that this fixture does not create, the second a method that
    // Inbox has not registered.
    Target().CallStatic("post", "Elsewhere", "OnNative", "not for the receiver");
    Target().CallStatic("post", "Receiver", "OnOther", "unknown method");
    Frame();
    EXPECT_TRUE(inbox->received.empty());
}
