/*
 * Feeds pointer positions and direct Drag calls to the on-screen joystick and touch pad and
 * records the events they send. The joystick reports its offset from the centre as a value from -1
 * to 1 and repeats it every frame while held. The touch pad reports only movement, in pixels and
 * without a limit. Make places each control in the same rectangle and collects its drag events in
 * one list.
 */
#include <gmock/gmock.h>

#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "tests/platform/input/InputFixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using FloatPair = std::pair<float, float>;

class ControlTest : public InputTest {
  protected:
    // The frame at the end lets the new component go through its first frame before the case sends
    // it input.
    template <typename T>
    T* Make() {
        auto* c = GameObject::Create("control")->AddComponent<T>();
        c->rect({100, 100, 200, 100});  // centre (200, 150), half size (100, 50)
        c->onDrag.Subscribe([this](float h, float v) { drags.emplace_back(h, v); });
        Frame();
        return c;
    }
    std::vector<FloatPair> drags;
    // Counts only where a case subscribes to onRelease itself, as Make connects just onDrag.
    int releases = 0;
};

TEST_F(ControlTest, JoystickValuesAreTheOffsetFromTheCentreClamped) {
    auto* j = Make<Joystick>();
    j->onRelease.Subscribe([this] { ++releases; });
    EXPECT_FALSE(j->PointerDown({50, 150}));  // outside the rectangle
    EXPECT_TRUE(j->PointerDown({250, 125}));
    EXPECT_TRUE(j->PointerDrag({500, 0}));  // dragged far out of it
    // (250 - 200) / 100 is 0.5 and (125 - 150) / 50 is -0.5. The second point works out at 3 and
    // -3 and is clamped. The refused press left no entry.
    EXPECT_THAT(drags, ElementsAre(Pair(0.5f, -0.5f), Pair(1.0f, -1.0f)));
    drags.clear();
    // Values passed in directly are clamped in the same way.
    j->Drag(-3, 0.25f);
    EXPECT_THAT(drags, ElementsAre(Pair(-1.0f, 0.25f)));
    EXPECT_FLOAT_EQ(j->horizontal(), -1);
}

TEST_F(ControlTest, HeldJoystickReportsEveryFrameUntilReleased) {
    auto* j = Make<Joystick>();
    j->onRelease.Subscribe([this] { ++releases; });
    j->Drag(0, 1);
    Frame();
    Frame();
    EXPECT_EQ(drags.size(), 3u);  // the drag itself, then once per frame
    // Letting go outside the rectangle still ends the drag.
    EXPECT_TRUE(j->PointerUp({0, 0}));
    EXPECT_EQ(releases, 1);
    EXPECT_FLOAT_EQ(j->vertical(), 0);
    j->Release();  // no drag in progress: no second release
    Frame();
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(drags.size(), 3u);
}

TEST_F(ControlTest, DisabledControlsSendNothing) {
    auto* j = Make<Joystick>();
    j->onRelease.Subscribe([this] { ++releases; });
    auto* pad = Make<TouchPad>();
    j->Drag(1, 0);
    // Both controls write to this list, so it is emptied before the part that must stay silent.
    drags.clear();
    j->enabled(false);  // mid-drag: dropped silently
    pad->enabled(false);
    j->Drag(0.5f, 0.5f);
    EXPECT_FALSE(j->PointerDown({200, 150}));
    j->Release();
    EXPECT_FALSE(pad->PointerDown({200, 150}));
    pad->Drag(1, 1);
    Frame();
    EXPECT_THAT(drags, IsEmpty());
    EXPECT_EQ(releases, 0);
    EXPECT_FALSE(j->IsDragging());
}

TEST_F(ControlTest, TouchPadReportsEachMovementOnce) {
    auto* pad = Make<TouchPad>();
    EXPECT_TRUE(pad->PointerDown({200, 150}));
    // A press only sets the starting point, since nothing has moved yet.
    EXPECT_THAT(drags, IsEmpty());
    pad->PointerDrag({250, 160});
    pad->PointerDrag({250, 400});
    Frame();  // holding still reports nothing
    // Each report is the step from the previous point: (50, 10), then (0, 240), although y 400 is
    // outside the rectangle.
    EXPECT_THAT(drags, ElementsAre(Pair(50.0f, 10.0f), Pair(0.0f, 240.0f)));  // pixels, no end stop
    EXPECT_TRUE(pad->PointerUp({250, 400}));
    EXPECT_FALSE(pad->PointerDrag({300, 400}));
    // A direct Drag needs no press before it.
    pad->Drag(0.25f, -20);
    EXPECT_THAT(drags.back(), Pair(0.25f, -20.0f));
    pad->sensitivity = 2;
    EXPECT_TRUE(pad->PointerDown({200, 150}));
    pad->PointerDrag({210, 150});
    // Ten pixels times a sensitivity of 2.
    EXPECT_THAT(drags.back(), Pair(20.0f, 0.0f));
}

}  // namespace
}  // namespace platform
