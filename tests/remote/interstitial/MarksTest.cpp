// Marks: keys, the one pending request before the manager is ready, the delayed ask on real
// time and the block it raises; the missing MarkData asset.
#include <gmock/gmock.h>

#include <filesystem>

#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "remote/interstitial/BlockManager.h"
#include "remote/interstitial/LocalInterstitialCyclesManager.h"
#include "remote/interstitial/Mark.h"
#include "remote/interstitial/MarkData.h"
#include "tests/remote/interstitial/InterstitialFixture.h"

namespace GameDev::InterstitialManager {
namespace {

using platform::LogType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds to the fixture a manager with something to show and a way to create any kind of mark.
class Marks : public InterstitialTest {
  protected:
    // A manager whose every request shows a window (the start window, then "cycle").
    void StartShowingManager() {
        platform::GameObject* host = Inactive("Interstitial");
        // The lists are filled in here directly, so these tests do not depend on the shipped
        // document. With a single cycle entry, each request after the start window gives "cycle"
        // again.
        auto* local = host->AddComponent<LocalInterstitialCyclesManager>();
        local->startInterstitialData = {StartInterstitialData{0, Data("start")}};
        local->interstitialCyclesData = {InterstitialCyclesData{0, {Data("cycle")}}};
        host->AddComponent<InterstitialManager>();
        Activate(host);
    }
    template <typename T>
    T* AddMark(int index, float delay = 0) {
        // The mark is created inactive so that index and delay are in place before it wakes; a
        // WindowMark asks on activation and would otherwise use the default index.
        platform::GameObject* obj = Inactive("mark");
        auto* mark = obj->AddComponent<T>();
        mark->index = index;
        mark->delay = delay;
        obj->SetActive(true);
        return mark;
    }
};

// Keys of the fixture's MarkData: 0 "on" (showing), 1 "off".
struct PendingCase {
    const char* name;
    int firstIndex;
    int secondIndex;
    // Number of windows shown once the manager has started.
    std::size_t windows;
};

class PendingMarks : public Marks, public ::testing::WithParamInterface<PendingCase> {};

// Both marks are sent with no manager present, so nothing can show yet. With indices 0 then 1 the
// hidden "off" replaces the showing "on" and no window appears; with 1 then 0 one appears. If both
// requests were kept, each case would show one window.
TEST_P(PendingMarks, BeforeInitializationOnlyTheLatestMarkActs) {
    const PendingCase& c = GetParam();
    AddMark<CustomMark>(c.firstIndex)->SendCustomMark();
    AddMark<CustomMark>(c.secondIndex)->SendCustomMark();
    EXPECT_THAT(shown, IsEmpty());
    StartShowingManager();
    EXPECT_EQ(shown.size(), c.windows);
}

INSTANTIATE_TEST_SUITE_P(Cases, PendingMarks,
                         ::testing::Values(PendingCase{"ShowingThenHidden", 0, 1, 0},
                                           PendingCase{"HiddenThenShowing", 1, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Marks, AfterInitializationAShowingKeyAsksAtOnceAndAHiddenOneNever) {
    StartShowingManager();
    AddMark<CustomMark>(1)->SendCustomMark();
    EXPECT_THAT(shown, IsEmpty());
    AddMark<CustomMark>(0)->SendCustomMark();
    // The hidden mark did not use up the start window: the first request that counts still gets
    // it.
    EXPECT_THAT(shown, ElementsAre("start"));
}

TEST_F(Marks, ADelayedMarkBlocksForTheDurationAndAsksAfterItsDelayInRealTime) {
    StartShowingManager();
    platform::GameObject* blocker = Inactive("blocker");
    blocker->AddComponent<BlockManager>()->duration = 3;
    blocker->SetActive(true);
    std::vector<bool> blocks;
    BlockManager::OnActivateBlock.Subscribe([&](bool on) { blocks.push_back(on); });
    // Game time is stopped, so the delay and the block can end only if they count real time.
    platform::Time::timeScale(0);

    // Delay 2 s, block 3 s. The frames bring the elapsed time to 1.0, 2.05 and 3.05 s: nothing
    // yet, then the window, then the end of the block. The extra 0.05 s keeps the checks clear of
    // the exact limits, where rounding could decide.
    AddMark<CustomMark>(0, 2)->SendCustomMark();
    EXPECT_THAT(blocks, ElementsAre(true));
    Frame(1.0);
    EXPECT_THAT(shown, IsEmpty());
    Frame(1.05);
    EXPECT_THAT(shown, ElementsAre("start"));
    EXPECT_THAT(blocks, ElementsAre(true));
    Frame(1.0);
    EXPECT_THAT(blocks, ElementsAre(true, false));
}

// A delayed mark asks by what its key says when the delay is over, not when it was sent.
TEST_F(Marks, ADelayedMarkReadsItsKeyAfterTheWait) {
    StartShowingManager();
    // Held by reference: the marks must see the switches made below, which a copy would hide from
    // them.
    auto& keys = MarkData::Load().InterstitialKeys;  // 0 "on", 1 "off"
    const struct {
        std::size_t index;
        bool switchedTo;
        std::size_t windowsAfter;
    } cases[] = {{0, false, 0}, {1, true, 1}};
    // Key 0 is switched off during the wait, so the count stays 0; key 1 is switched on, so it
    // becomes 1. The list of shown windows is not cleared between cases, so the expected counts
    // depend on this order.
    for (const auto& c : cases) {
        const bool before = keys[c.index].isShowing;
        AddMark<CustomMark>(static_cast<int>(c.index), 2)->SendCustomMark();
        Frame(1.0);
        keys[c.index].isShowing = c.switchedTo;
        Frame(1.05);
        EXPECT_EQ(shown.size(), c.windowsAfter) << "key " << c.index;
        // Puts the asset's value back before the next case.
        keys[c.index].isShowing = before;
    }
}

TEST_F(Marks, WindowAndButtonMarksFireOnActivationAndOnClick) {
    StartShowingManager();
    // No send call is needed here: waking the object is the request.
    AddMark<WindowMark>(0);
    EXPECT_THAT(shown, ElementsAre("start"));

    platform::GameObject* obj = Inactive("button");
    auto* button = obj->AddComponent<platform::Button>();
    // The index is set before activation, as in AddMark. The click is the second request, so it
    // moves on from the start window to the cycle.
    obj->AddComponent<ButtonMark>()->index = 0;
    obj->SetActive(true);
    button->Press();
    EXPECT_THAT(shown, ElementsAre("start", "cycle"));
}

TEST_F(Marks, SendAsksOnlyForAShowingKey) {
    StartShowingManager();
    CustomMark* mark = AddMark<CustomMark>(0);
    mark->Send("off");
    // A name that is not among the keys counts as not showing, just like "off".
    mark->Send("nothing");
    EXPECT_THAT(shown, IsEmpty());
    mark->Send("on");
    EXPECT_THAT(shown, ElementsAre("start"));
}

TEST_F(Marks, AMarkIndexOutsideTheKeysIsLoggedAndAsksNothing) {
    StartShowingManager();
    // The fixture has two keys, so the valid indices are 0 and 1.
    AddMark<CustomMark>(5)->SendCustomMark();
    EXPECT_THAT(shown, IsEmpty());
    EXPECT_TRUE(Logged(LogType::Error, "no key at index 5"));
}

TEST_F(Marks, AMarkGoneBeforeTheManagerIsReadyAsksNothing) {
    CustomMark* mark = AddMark<CustomMark>(0);
    mark->SendCustomMark();
    platform::GameObject::Destroy(&mark->gameObject());
    // The frame lets the destruction finish before the manager starts and takes up the pending
    // request, which must then have no effect.
    Frame();
    StartShowingManager();
    EXPECT_THAT(shown, IsEmpty());
}

struct MarkDataCase {
    const char* name;
    const char* text;  // nullptr: no asset at all
};

class BrokenMarkData : public InterstitialTest,
                       public ::testing::WithParamInterface<MarkDataCase> {};

TEST_P(BrokenMarkData, IsLoggedAndGivesNoKeys) {
    // SetUp has already written a good asset, so the missing case has to delete it.
    if (GetParam().text)
        WriteMarkData(GetParam().text);
    else
        std::filesystem::remove(platform::Application::assetsPath() + "/resources/" +
                                MarkData::PATH + ".json");
    EXPECT_THAT(MarkData::Load().InterstitialKeys, IsEmpty());
    EXPECT_FALSE(MarkData::Load().IsShowing("on"));
    // Load is called twice above, yet one error line is expected: a broken asset must not log
    // again on each access.
    EXPECT_EQ(CountLines(LogType::Error, "MarkData: "), 1);
}

// "NotJson" stops in the middle of the list, while "NoList" parses but lacks the InterstitialKeys
// member. Both must end like a missing file, with no keys.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenMarkData,
                         ::testing::Values(MarkDataCase{"Missing", nullptr},
                                           MarkDataCase{"NotJson", "{\"InterstitialKeys\": ["},
                                           MarkDataCase{"NoList", R"({"keys": []})"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace GameDev::InterstitialManager
