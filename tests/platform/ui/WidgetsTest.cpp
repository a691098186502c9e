/*
 * Checks the UI widgets through layout and pointer input: rectangles from anchors and pivots,
 * buttons, toggles, sliders, groups, turned elements and masks. Each test builds elements under
 * one canvas, then either sends pointer events in screen pixels or asks EventSystem::Raycast which
 * object is hit. Positions in the tests are canvas units on a 1920 x 1080 layout, so they are
 * halved to become pixels. No frames are run: layout and events have to give their results at
 * once.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

using namespace platform;

namespace {

class WidgetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(960, 540);  // half the reference: one UI unit is half a pixel
        root = GameObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
        root->AddComponent<RectTransform>();
    }
    // The objects go first, then the static pointer and screen state that would otherwise reach
    // the next test.
    void TearDown() override {
        Runtime::Shutdown();
        EventSystem::Reset();
        Screen::Reset();
    }
    // An element with an image at a centre and size in canvas units.
    GameObject* Element(const std::string& name, Vector2 centre, Vector2 size,
                        GameObject* parent = nullptr) {
        // Without a parent the element goes directly under the canvas. Later siblings lie on top
        // of earlier ones, so the order of calls decides which is hit.
        GameObject* go = GameObject::Create(name, &(parent ? parent : root)->transform());
        // The anchor (0, 0) is the parent's bottom-left corner, so centre is measured from there
        // and not from the parent's middle.
        go->AddComponent<RectTransform>()->Place({0, 0}, centre, size);
        // The image is what makes the element a target for the pointer.
        go->AddComponent<Image>();
        return go;
    }
    // Presses and releases at the same point. The factor 0.5 is the canvas scale, so (200, 200)
    // becomes pixel (100, 100).
    void Click(Vector2 canvasPoint) {
        const Vector2 px = canvasPoint * 0.5f;
        EventSystem::PointerDown(px);
        EventSystem::PointerUp(px);
    }
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(WidgetsTest, RectsResolveThroughAnchorsPivotAndParents) {
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    GameObject* panel = GameObject::Create("panel", &root->transform());
    auto* prt = panel->AddComponent<RectTransform>();
    prt->Stretch(100);
    const UiRect p = prt->rect();
    EXPECT_FLOAT_EQ(p.x, 100);
    // A margin of 100 on both sides of 1920 leaves 1720. The panel's right edge is then at 1820
    // and its top at 1080 - 100 = 980.
    EXPECT_FLOAT_EQ(p.width, 1720);
    GameObject* corner = GameObject::Create("corner", &panel->transform());
    auto* crt = corner->AddComponent<RectTransform>();
    // With the pivot at its top-right corner, the offset places that corner: 10 left of and 20
    // below the panel's own top-right.
    crt->pivot = {1, 1};
    crt->Place({1, 1}, {-10, -20}, {50, 40});
    const UiRect c = crt->rect();
    EXPECT_FLOAT_EQ(c.x + c.width, 1820 - 10);
    EXPECT_FLOAT_EQ(c.y + c.height, 980 - 20);
    EXPECT_FLOAT_EQ(c.width, 50);
}

TEST_F(WidgetsTest, ClickRunsListenersInOrderOnlyWhenReleasedOverTheButton) {
    auto* b = Element("b", {200, 200}, {100, 50})->AddComponent<Button>();
    std::vector<int> order;
    b->onClick.Subscribe([&] { order.push_back(1); });
    b->onClick.Subscribe([&] { order.push_back(2); });
    Click({210, 205});
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // A press on the button and a release elsewhere is no click: the button spans 150 to 250
    // across, and 600 is far outside.
    EventSystem::PointerDown(Vector2(210, 205) * 0.5f);
    EventSystem::PointerUp(Vector2(600, 600) * 0.5f);  // slid off before release
    EXPECT_EQ(order.size(), 2u);
    Click({600, 600});  // nothing there
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(WidgetsTest, TopmostElementAndHigherCanvasTakeThePointer) {
    // Both buttons cover the same area, so only the order of creation tells them apart.
    auto* below = Element("below", {200, 200}, {100, 100})->AddComponent<Button>();
    auto* above = Element("above", {200, 200}, {100, 100})->AddComponent<Button>();
    int belowClicks = 0, aboveClicks = 0;
    below->onClick.Subscribe([&] { ++belowClicks; });
    above->onClick.Subscribe([&] { ++aboveClicks; });
    Click({200, 200});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);

    GameObject* top = GameObject::Create("Overlay");
    // The sorting order puts this canvas above the first one, whatever the order within each.
    top->AddComponent<Canvas>()->sortingOrder = 5;
    top->AddComponent<RectTransform>();
    GameObject* cover = GameObject::Create("cover", &top->transform());
    cover->AddComponent<RectTransform>()->Stretch();
    // The cover has no button, yet its image still takes the pointer; the click does not fall
    // through to the button beneath.
    cover->AddComponent<Image>();
    Click({200, 200});
    EXPECT_EQ(aboveClicks, 1);  // the overlay swallows the click
}

TEST_F(WidgetsTest, NonInteractableButtonsAndGroupsRefuseClicks) {
    GameObject* panel = Element("panel", {500, 500}, {400, 400});
    auto* b = Element("b", {200, 200}, {100, 100}, panel)->AddComponent<Button>();
    int clicks = 0;
    b->onClick.Subscribe([&] { ++clicks; });
    auto* group = panel->AddComponent<CanvasGroup>();
    // Switching off a group blocks the buttons below it although their own flag is still on. Press
    // reports the refusal by returning false.
    group->interactable = false;
    EXPECT_FALSE(b->Press());
    group->interactable = true;
    b->interactable = false;
    EXPECT_FALSE(b->Press());
    b->interactable = true;
    EXPECT_TRUE(b->Press());
    b->gameObject().SetActive(false);
    EXPECT_FALSE(b->Press());
    // Of the four presses only the third found group, button and object all ready, so the listener
    // ran once.
    EXPECT_EQ(clicks, 1);
    group->alpha = 0.5f;
    // The button inherits the alpha of the group on its parent, even while its own object is
    // inactive.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(b->gameObject()), 0.5f);
}

TEST_F(WidgetsTest, ToggleGroupKeepsExactlyOneOn) {
    auto* group = root->AddComponent<ToggleGroup>();
    std::vector<Toggle*> stars;
    for (int i = 0; i < 3; ++i) {
        // The centres lie at x = 100, 220 and 340, so a click at 340 hits the third toggle.
        auto* t = Element("star" + std::to_string(i), {100.0f + 120 * i, 100}, {100, 100})
                      ->AddComponent<Toggle>();
        t->group(group);
        stars.push_back(t);
    }
    stars[0]->isOn(true);
    Click({340, 100});
    EXPECT_FALSE(stars[0]->isOn());
    EXPECT_TRUE(stars[2]->isOn());
    // A click would normally turn the toggle off, but the group refuses to be left with none on
    // until allowSwitchOff is set.
    Click({340, 100});  // the last one on stays on
    EXPECT_TRUE(stars[2]->isOn());
    group->allowSwitchOff = true;
    stars[2]->isOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetsTest, SliderFollowsThePointerAlongItsWidth) {
    auto* s = Element("s", {500, 100}, {400, 40})->AddComponent<Slider>();
    s->maxValue(10);
    std::vector<float> seen;
    s->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    // The slider runs from 300 to 700, so 400 is a quarter of the way: 0.25 * 10 = 2.5. The press
    // alone already sets the value.
    EventSystem::PointerDown(Vector2(400, 100) * 0.5f);
    EventSystem::PointerDrag(Vector2(900, 100) * 0.5f);  // past the end clamps
    EventSystem::PointerUp(Vector2(900, 100) * 0.5f);
    // The release at the same place changes nothing and so raises no third event.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 10.0f}));
    s->wholeNumbers = true;
    // Whole numbers round to the nearest, so 3.6 is stored as 4.
    s->value(3.6f);
    EXPECT_FLOAT_EQ(s->value(), 4.0f);
}

// A turned element turns about its pivot and carries its children with it: a 200 x 100 panel at
// (400, 300) turned a quarter counter-clockwise stands 100 wide and 200 tall there, and a child
// at its right end ends up above its centre.
TEST_F(WidgetsTest, TurnedElementsAreLaidOutAndHitWhereTheyAreDrawn) {
    GameObject* panel = Element("panel", {400, 300}, {200, 100});
    auto* prt = panel->GetComponent<RectTransform>();
    prt->rotation(90);
    EXPECT_NEAR(prt->rotation(), 90, 1e-3f);
    const auto c = prt->corners();
    // The corner lies at (-100, -50) from the centre; a quarter turn counter-clockwise makes that
    // (50, -100), hence (450, 200).
    EXPECT_NEAR(c[0].x, 450, 1e-3f);  // the bottom-left corner turned to the bottom-right
    EXPECT_NEAR(c[0].y, 200, 1e-3f);
    GameObject* tip = Element("tip", {0, 0}, {20, 20}, panel);
    // Anchored to the middle of the right edge and 10 inwards, the tip is 90 from the panel's
    // centre along its length. The turn points that upwards, from (400, 300) to (400, 390).
    tip->GetComponent<RectTransform>()->Place({1, 0.5f}, {-10, 0}, {20, 20});
    const auto t = tip->GetComponent<RectTransform>()->corners();
    // Opposite corners average to the centre at any rotation.
    const Vector2 tipCentre = (t[0] + t[2]) * 0.5f;
    EXPECT_NEAR(tipCentre.x, 400, 1e-3f);
    EXPECT_NEAR(tipCentre.y, 390, 1e-3f);

    struct Row {
        Vector2 at;
        GameObject* hit;
    };
    // Unturned, the panel would cover 300 to 500 by 250 to 350; turned, it covers 350 to 450 by
    // 200 to 400. The tip takes 390 to 410 by 380 to 400 of that, so (440, 380) passes beside it
    // and reaches the panel.
    const Row rows[] = {
        {{400, 390}, tip},   {{400, 380}, tip},
        {{400, 210}, panel}, {{490, 300}, nullptr},  // inside the unturned rectangle only
        {{440, 380}, panel},                         // inside the turned one only
    };
    for (const Row& r : rows)
        EXPECT_EQ(EventSystem::Raycast(r.at * 0.5f), r.hit) << r.at.x << "," << r.at.y;
}

TEST_F(WidgetsTest, AMaskKeepsThePointerFromWhatItHides) {
    GameObject* window = Element("window", {200, 200}, {100, 100});
    // The window's own image is taken out of hit testing, so a hit inside it can only come from
    // the content.
    window->GetComponent<Image>()->raycastTarget = false;
    auto* mask = window->AddComponent<RectMask>();
    GameObject* content = Element("content", {0, 0}, {400, 400}, window);
    // Centred in the window, the content covers 0 to 400 both ways, while the window shows only
    // 150 to 250. (220, 220) is in both; (330, 200) is on the content but outside the mask.
    content->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
    EXPECT_EQ(EventSystem::Raycast(Vector2(220, 220) * 0.5f), content);
    EXPECT_EQ(EventSystem::Raycast(Vector2(330, 200) * 0.5f), nullptr);
    // The same point now hits, which shows that the mask and not the layout had kept the pointer
    // away.
    mask->enabled(false);
    EXPECT_EQ(EventSystem::Raycast(Vector2(330, 200) * 0.5f), content);
}
