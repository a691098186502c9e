// Native messages: posted from any thread to an object by name, delivered at the start of the
// next frame on the main thread.
#include <gmock/gmock.h>

#include <stdexcept>
#include <thread>

#include "platform/core/GameObject.h"
#include "platform/core/Messages.h"
#include "tests/platform/core/EngineFixture.h"

namespace platform {
namespace {

using platform::PrintTo;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using NativeMessages = EngineTest;

// A plug-in's receiver: answers "OnAdLoaded" and "OnAdFailed" on its object.
Probe* Receiver(const std::string& name, std::vector<std::string>* got) {
    // The name also labels the probe, so its entries in the journal read "Ads.Update" for an
    // object called "Ads".
    Probe* p = GameObject::Create(name)->AddComponent<Probe>(name);
    for (const char* method : {"OnAdLoaded", "OnAdFailed"}) {
        std::string m = method;
        // The handler runs in a later frame, so it holds its own copies of the name and method.
        // The result vector is only pointed to and must outlive each delivery. One call leaves two
        // traces: the full text in got, and a short ".message" entry in the journal that can be
        // ordered against callbacks such as Update.
        p->RegisterMessage(m, [got, name, m](const std::string& text) {
            got->push_back(name + "." + m + "(" + text + ")");
            Journal().push_back(name + ".message");
        });
    }
    return p;
}

TEST_F(NativeMessages, PostedFromAnotherThreadArriveAtTheStartOfTheNextFrame) {
    std::vector<std::string> got;
    Receiver("Ads", &got);
    Frame();
    const auto mainThread = std::this_thread::get_id();
    std::thread::id deliveredOn;
    // Registering "OnAdFailed" a second time on the same probe replaces the handler set by
    // Receiver: the expected list below holds one entry for it, not two. The new handler also
    // records the thread it runs on.
    GameObject::Find("Ads")->GetComponent<Probe>()->RegisterMessage(
        "OnAdFailed", [&](const std::string& text) {
            deliveredOn = std::this_thread::get_id();
            got.push_back("Ads.OnAdFailed(" + text + ")");
            Journal().push_back("Ads.message");
        });
    std::thread plugin([] {
        for (int i = 0; i < 3; ++i)
            Messages::Send("Ads", "OnAdLoaded", "{\"n\":" + std::to_string(i) + "}");
        Messages::Send("Ads", "OnAdFailed", "no fill");
    });
    // Joining first means all four messages are queued before the frame runs, and got can be read
    // here without racing the sender.
    plugin.join();
    EXPECT_THAT(got, IsEmpty());  // nothing until the main thread runs a frame

    // Clears the start-up entries, so that the front of the journal is the first thing the next
    // frame did.
    Journal().clear();
    Frame();
    EXPECT_THAT(got, ElementsAre("Ads.OnAdLoaded({\"n\":0})", "Ads.OnAdLoaded({\"n\":1})",
                                 "Ads.OnAdLoaded({\"n\":2})", "Ads.OnAdFailed(no fill)"));
    EXPECT_EQ(deliveredOn, mainThread);
    // Delivered before anything else of the frame.
    ASSERT_FALSE(Journal().empty());
    EXPECT_EQ(Journal().front(), "Ads.message");
    EXPECT_THAT(
        JournalOf({"message", "Update"}),
        ElementsAre("Ads.message", "Ads.message", "Ads.message", "Ads.message", "Ads.Update"));
}

// The reply is sent from inside a handler, while the first frame is delivering. It must not join
// the batch in progress, or a handler that answers itself could keep a frame from ending. So the
// first frame yields "ping" alone and the second adds the pong.
TEST_F(NativeMessages, MessageSentWhileDeliveringWaitsForTheFrameAfter) {
    std::vector<std::string> got;
    Probe* p = Receiver("Ads", &got);
    p->RegisterMessage("Ping", [&](const std::string&) {
        got.push_back("ping");
        Messages::Send("Ads", "OnAdLoaded", "pong");
    });
    Messages::Send("Ads", "Ping", "");
    Frame();
    EXPECT_THAT(got, ElementsAre("ping"));
    Frame();
    EXPECT_THAT(got, ElementsAre("ping", "Ads.OnAdLoaded(pong)"));
}

// One message that finds no receiver, with the piece of text its warning must contain.
struct MissCase {
    const char* name;
    const char* object;
    const char* method;
    const char* warning;
};

class UndeliverableMessage : public EngineTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(UndeliverableMessage, IsLoggedAndTheRestStillArrive) {
    std::vector<std::string> got;
    Receiver("Ads", &got);
    Receiver("Sleeping", &got)->gameObject().SetActive(false);
    // The message that misses goes first, so the arrival of "after" proves that a miss does not
    // end the delivery of the queue.
    Messages::Send(GetParam().object, GetParam().method, "x");
    Messages::Send("Ads", "OnAdLoaded", "after");
    Frame();
    EXPECT_TRUE(Logged(LogType::Warning, GetParam().warning));
    EXPECT_THAT(got, ElementsAre("Ads.OnAdLoaded(after)"));
}

// Delivery can miss at the object, because it is unknown or inactive, or at the method, when the
// object exists but no component registered it.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndeliverableMessage,
    ::testing::Values(MissCase{"UnknownObject", "Nobody", "OnAdLoaded",
                               "no active object named 'Nobody'"},
                      MissCase{"InactiveObject", "Sleeping", "OnAdLoaded", "'Sleeping'"},
                      MissCase{"UnknownMethod", "Ads", "OnRewarded", "OnRewarded has no receiver"}),
    RowName);

TEST_F(NativeMessages, ThrowingHandlerIsLoggedAndTheFrameGoesOn) {
    std::vector<std::string> got;
    Probe* p = Receiver("Ads", &got);
    p->RegisterMessage("Broken", [](const std::string&) { throw std::runtime_error("bad json"); });
    // An int is no std::exception and has no what() to log, so the log entry can only name the
    // method.
    p->RegisterMessage("Odd", [](const std::string&) { throw 7; });
    Messages::Send("Ads", "Broken", "{");
    Messages::Send("Ads", "Odd", "");
    Messages::Send("Ads", "OnAdLoaded", "ok");
    Frame();
    EXPECT_TRUE(Logged(LogType::Exception, "bad json"));
    EXPECT_TRUE(Logged(LogType::Exception, "Odd failed with an unknown exception"));
    EXPECT_THAT(got, ElementsAre("Ads.OnAdLoaded(ok)"));
    // The handlers threw at the start of this same frame, and Update still ran in it.
    EXPECT_EQ(Count("Ads", "Update"), 1);
}

TEST_F(NativeMessages, EveryComponentOfTheObjectMayAnswer) {
    std::vector<std::string> got;
    Probe* p = Receiver("Ads", &got);
    Probe* second = p->gameObject().AddComponent<Probe>("second");
    second->RegisterMessage("OnAdLoaded",
                            [&](const std::string& t) { got.push_back("second(" + t + ")"); });
    // DeliverMessage is called directly, without the queue, so the handlers have run by the time
    // it returns. Both components answer, in the order they were added, and the result is true.
    EXPECT_TRUE(GameObject::DeliverMessage("Ads", "OnAdLoaded", "now"));
    EXPECT_THAT(got, ElementsAre("Ads.OnAdLoaded(now)", "second(now)"));
    // With no component registered for the method, the result is false.
    EXPECT_FALSE(GameObject::DeliverMessage("Ads", "Nothing", ""));
}

}  // namespace
}  // namespace platform
