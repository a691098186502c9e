// The window controller's pool and the buttons of offer windows.
#include <gmock/gmock.h>

#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "remote/balancer/GCCconfigsHandler.h"
#include "remote/interstitial/InterstitialButtons.h"
#include "remote/interstitial/InterstitialContainer.h"
#include "remote/interstitial/InterstitialEventManager.h"
#include "remote/interstitial/InterstitialTimerManager.h"
#include "remote/interstitial/InterstitialWindowController.h"
#include "tests/remote/interstitial/InterstitialFixture.h"

namespace GameDev::InterstitialManager {
namespace {

using platform::GameObject;
using platform::LogType;
using ::testing::ElementsAre;

// Each test starts with a live controller on a "Canvas" object. Windows are shown and closed
// through ActivateInterstitialWindow, and the results are read from the controller's child objects
// and its pool.
class Windows : public InterstitialTest {
  protected:
    void SetUp() override {
        InterstitialTest::SetUp();
        GameObject* obj = Inactive("Canvas");
        // The controller is attached before Activate, so it starts on an object that is already
        // set up.
        controller = obj->AddComponent<InterstitialWindowController>();
        Activate(obj);
    }
    // A window whose instance carries a close button for itself.
    static InterstitialWindowPtr ClosableWindow(const std::string& id) {
        auto window = std::make_shared<InterstitialWindow>();
        window->id = id;
        // The window owns its template and the template holds this lambda. A shared pointer
        // captured here would form a cycle and the window would never be freed.
        std::weak_ptr<InterstitialWindow> weak = window;
        window->windowTemplate = platform::Prefab(id, [weak](platform::Transform* parent) {
            GameObject* root = GameObject::Create("window", parent);
            // The root is inactive while its button is built, so the button's window and action
            // are set before it can go live. It is returned inactive too, and Instance() finds it
            // only after it has been activated.
            root->SetActive(false);
            GameObject* close = GameObject::Create("close", &root->transform());
            close->AddComponent<platform::Button>();
            auto* button = close->AddComponent<InterstitialButton>();
            // The window is looked up when the template is instantiated, and the result is empty
            // if the window has gone by then.
            button->interstitialWindow = weak.lock();
            button->interstitialAction = InterstitialAction::Close;
            return root;
        });
        return window;
    }
    // Returns only an active child, so null means "not on screen"; a hidden instance may still
    // exist. The match is on the window's id although the factory names the root "window", so it
    // relies on the instance being renamed.
    GameObject* Instance(const InterstitialWindowPtr& window) {
        for (platform::Transform* child : controller->transform().children())
            if (child->gameObject().name() == window->id && child->gameObject().activeSelf())
                return &child->gameObject();
        return nullptr;
    }
    static void PressClose(GameObject* instance) {
        // The template holds a single Button, so the first one found is the close button. The
        // instance must not be null.
        instance->GetComponentInChildren<platform::Button>()->Press();
    }
    // Counts hidden children too, so an unchanged number after a second show proves that the
    // instance was reused.
    std::size_t Instances() const { return controller->transform().children().size(); }

    InterstitialWindowController* controller = nullptr;
};

// Closing hides the instance and keeps it for the next show. The same pointer must come back, and
// it must leave the pool while it is on screen.
TEST_F(Windows, AShowWhileOpenIsIgnoredAndCloseThenShowReusesTheInstance) {
    auto a = ClosableWindow("a"), b = ClosableWindow("b");
    a->ActivateInterstitialWindow(true);
    GameObject* first = Instance(a);
    ASSERT_NE(first, nullptr);
    b->ActivateInterstitialWindow(true);
    EXPECT_EQ(Instance(b), nullptr);
    EXPECT_EQ(Instances(), 1u);

    PressClose(first);
    EXPECT_EQ(Instance(a), nullptr);
    EXPECT_EQ(controller->currentInterstitialWindow, nullptr);
    a->ActivateInterstitialWindow(true);
    EXPECT_EQ(Instance(a), first);
    EXPECT_EQ(Instances(), 1u);
    EXPECT_TRUE(controller->windowPool.empty());
}

// A close request for a window the controller already knows takes down whatever is on screen, here
// a, even though b itself is hidden.
TEST_F(Windows, ClosingAnotherKnownWindowPoolsTheOneThatWasShown) {
    auto a = ClosableWindow("a"), b = ClosableWindow("b");
    b->ActivateInterstitialWindow(true);
    // This round leaves b's instance in the pool, which is what makes the later close request
    // count.
    b->ActivateInterstitialWindow(false);
    a->ActivateInterstitialWindow(true);
    GameObject* aInstance = Instance(a);

    b->ActivateInterstitialWindow(false);
    EXPECT_FALSE(aInstance->activeSelf());
    // One entry is b's from its own close, the other is a's from the close requested for b.
    EXPECT_EQ(controller->windowPool.size(), 2u);
    a->ActivateInterstitialWindow(true);
    EXPECT_EQ(Instance(a), aInstance);
    EXPECT_EQ(Instances(), 2u);
}

// Unlike a pooled window, one that never had an instance cannot take down the window on screen. A
// null window is reported as an error and also leaves a alone.
TEST_F(Windows, ClosingAWindowNeverShownOrAnEmptyRequestChangesNothing) {
    auto a = ClosableWindow("a");
    a->ActivateInterstitialWindow(true);
    ClosableWindow("never")->ActivateInterstitialWindow(false);
    EXPECT_NE(Instance(a), nullptr);

    InterstitialEventManager::ActivateInterstitialWindow(nullptr, true);
    EXPECT_TRUE(Logged(LogType::Error, "Вызов пустого окна"));
    EXPECT_NE(Instance(a), nullptr);
}

// Seven requests give three announcements, because a request that changes nothing on screen raises
// no event.
TEST_F(Windows, OnlyWhatReachesTheScreenIsAnnouncedAsShownOrTakenOff) {
    std::vector<std::string> announced;
    InterstitialEventManager::onInterstitialWindowShown.Subscribe(
        [&](InterstitialWindow* window, bool shown) {
            announced.push_back(window->id + (shown ? " on" : " off"));
        });
    auto a = ClosableWindow("a"), b = ClosableWindow("b");
    // With an empty Prefab there is nothing to instantiate, so showing this window must stay
    // silent.
    InterstitialWindow noTemplate("no template", platform::Prefab());

    noTemplate.ActivateInterstitialWindow(true);
    a->ActivateInterstitialWindow(true);
    b->ActivateInterstitialWindow(true);   // a is up: ignored
    b->ActivateInterstitialWindow(false);  // never shown: ignored
    a->ActivateInterstitialWindow(false);
    a->ActivateInterstitialWindow(false);  // already closed
    a->ActivateInterstitialWindow(true);   // from the pool
    EXPECT_THAT(announced, ElementsAre("a on", "a off", "a on"));
}

// The window was never closed, yet its dead instance must not count as open and block the next
// show. The count of one shows that the stale entry is replaced and not kept beside the new one.
TEST_F(Windows, AnInstanceDestroyedElsewhereIsMadeAgain) {
    auto a = ClosableWindow("a");
    a->ActivateInterstitialWindow(true);
    GameObject::Destroy(Instance(a));
    Frame();
    a->ActivateInterstitialWindow(true);
    EXPECT_NE(Instance(a), nullptr);
    EXPECT_EQ(controller->interstitialWindowInPool.size(), 1u);
}

// One stored document and the id of the window that a press must open: "remote" comes from the
// container, "scene" from the button itself.
struct PlaceCase {
    const char* name;
    const char* stored;  // the stored configuration document
    const char* opens;
};

class PlaceButton : public Windows, public ::testing::WithParamInterface<PlaceCase> {};

// The press looks up "shop" in the stored document and then the id found there in the container.
// If either step fails, as with the unlisted id "x" or the cut-off JSON, the button's own window
// opens.
TEST_P(PlaceButton, OpensTheWindowTheStoredConfigurationAssignsElseItsOwn) {
    // Stored before any object is activated, so the configuration is in place whenever it is first
    // read.
    platform::Prefs::SetString(GCCconfigsHandler::STORAGE_KEY, GetParam().stored);
    GameObject* holder = Inactive("Container");
    holder->AddComponent<InterstitialContainer>()->interstitialDatas = {
        std::make_shared<InterstitialData>("remote", 60, ClosableWindow("remote"))};
    Activate(holder);

    GameObject* obj = Inactive("place");
    auto* button = obj->AddComponent<platform::Button>();
    auto* place = obj->AddComponent<InterstitialPlaceButton>();
    place->interstitialPlaceId = "shop";
    place->interstitialWindow = ClosableWindow("scene");
    obj->SetActive(true);
    button->Press();
    EXPECT_THAT(shown, ElementsAre(GetParam().opens));
}

// GoogleTest builds the test names from the last argument, so each case name must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceButton,
    ::testing::Values(
        PlaceCase{"Assigned",
                  R"({"offers": {"config": {"InterstitialPlaces": {"shop": "remote"}}}})",
                  "remote"},
        PlaceCase{"UnknownId", R"({"offers": {"config": {"InterstitialPlaces": {"shop": "x"}}}})",
                  "scene"},
        PlaceCase{"NoPlaces", R"({"offers": {"config": {}}})", "scene"},
        PlaceCase{"NotJson", R"({"offers": {"con)", "scene"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two entries share the id "a" and the lookup returns the earlier one in the list; an unknown id
// gives null. Activating a second container removes its object and leaves Instance on the first.
TEST_F(Windows, TheContainerFindsDataByIdAndKeepsTheFirstInstance) {
    GameObject* first = Inactive("first");
    auto* container = first->AddComponent<InterstitialContainer>();
    auto a = Data("a");
    container->interstitialDatas = {Data("b"), a, Data("a")};
    Activate(first);
    GameObject* second = Inactive("second");
    second->AddComponent<InterstitialContainer>();
    Activate(second);

    EXPECT_EQ(InterstitialContainer::Instance.get(), container);
    EXPECT_EQ((*container)["a"], a);
    EXPECT_EQ((*container)["z"], nullptr);
    EXPECT_EQ(GameObject::Find("second"), nullptr);
}

TEST_F(Windows, TimeAndResetButtonsSetTheCooldownAndRestartTheCycle) {
    GameObject* obj = Inactive("time");
    auto* timeButton = obj->AddComponent<platform::Button>();
    obj->AddComponent<TimeButton>()->interstitialData = Data("a", 10);
    Activate(obj);
    timeButton->Press();
    EXPECT_FALSE(InterstitialTimerManager::TimeIsOver());
    // One step of 10.05 passes the cooldown of 10 with a little to spare, so the result does not
    // hang on an exact comparison.
    Frame(10.05);
    EXPECT_TRUE(InterstitialTimerManager::TimeIsOver());

    int resets = 0;
    InterstitialEventManager::onResetCycle.Subscribe([&] { ++resets; });
    GameObject* resetObj = Inactive("reset");
    auto* resetButton = resetObj->AddComponent<platform::Button>();
    resetObj->AddComponent<ResetButton>();
    Activate(resetObj);
    resetButton->Press();
    EXPECT_EQ(resets, 1);
}

}  // namespace
}  // namespace GameDev::InterstitialManager
