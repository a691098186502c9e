/*
 * Runs the appear and disappear effects in two ways: through whole popups, where opening and
 * closing start them, and directly on a bare target. An effect starts at Effect or Fade, advances
 * as the fixture passes frames, and reports its end through the completion it holds. The tests pin
 * down the order around that end: what is visible before the first step, where the content stands
 * when the completion runs, and what is put back afterwards. The last cases cover the rules for
 * completions, cloning, and the string-keyed registry from which popups get their effects.
 */
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "template/panels/EditorUtils.h"
#include "template/panels/FadeFromAlpha.h"
#include "template/panels/FadeToAlpha.h"
#include "template/panels/MoveFromUp.h"
#include "template/panels/MoveToUp.h"
#include "template/panels/NonePanelEffect.h"
#include "template/utils/ArgumentNullException.h"
#include "tests/template/PanelFixture.h"

namespace Template {
namespace {

using platform::CanvasGroup;
using platform::GameObject;
using platform::RectTransform;
using platform::Time;
using platform::Vector2;

using PanelEffectsTest = PanelTest;

// A placed element on the canvas at (10, 20).
RectTransform* MakeTarget(GameObject* canvas, const std::string& name = "Target") {
    auto* rect = GameObject::Create(name, &canvas->transform())->AddComponent<RectTransform>();
    rect->anchoredPosition = {10, 20};
    return rect;
}

TEST_F(PanelEffectsTest, DefaultPopupMovesInAndOutOnUnscaledTimeThenHides) {
    auto popup = MakePopup("Popup");
    popup.panel->OpenPanel();
    // Parked one canvas height below its place until the first step.
    EXPECT_EQ(popup.innerRect->anchoredPosition, Vector2(10, -CanvasHeight));
    // Scaled time stands still while the popup is open, so the movement checked below can only
    // come from unscaled time.
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f);
    Frame(0.25);
    // 550 is midway between 1080 and 20. The move therefore runs down from one canvas height
    // above, although the content was parked below before the first step.
    EXPECT_FLOAT_EQ(popup.innerRect->anchoredPosition.y, CanvasHeight / 2 + 10);
    Frames(3, 0.25);
    EXPECT_EQ(popup.innerRect->anchoredPosition, Vector2(10, 20));

    popup.panel->ClosePanel();
    // The panel counts as closed and leaves the open list at once; only the hiding of its object
    // waits for the move.
    EXPECT_FALSE(popup.panel->IsOpen);
    EXPECT_EQ(DefaultPanel::OpenPanelCount(), 0);
    EXPECT_TRUE(popup.root->activeSelf());  // visible until the move out ends
    Frame(0.25);
    EXPECT_GT(popup.innerRect->anchoredPosition.y, 20.0f);
    Frames(3, 0.25);
    EXPECT_FALSE(popup.root->activeSelf());
    EXPECT_EQ(popup.innerRect->anchoredPosition, Vector2(10, 20));  // back for the next opening
}

TEST_F(PanelEffectsTest, RegistryEffectsRunTheOpenAndCloseEvents) {
    auto popup = MakePopup("Popup", [](PopupPanel& p) {
        p.HasAppearEffect = true;
        // The text looks like a call, but it is the key of a registry entry, spaces and arrow
        // included.
        p.appearIndex = "FadeFromAlpha(0.5f, () => { })";
        p.disappearIndex = "FadeToAlpha(0.5f, () => { })";
    });
    int opened = 0, closed = 0;
    popup.panel->OnOpenPanel.Subscribe([&] { ++opened; });
    popup.panel->OnClosePanel.Subscribe([&] { ++closed; });

    popup.panel->OpenPanel();
    // MakePopup adds no CanvasGroup, so this one comes from the effect, which has already made the
    // content transparent before any frame passes.
    auto* group = popup.inner->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // Three steps make 0.75 s, enough to carry the 0.5 s fade past its end.
    Frames(3, 0.25);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    popup.panel->ClosePanel();
    Frames(3, 0.25);
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // Nothing hides the object with registry effects unless the close event does.
    EXPECT_TRUE(popup.root->activeSelf());
}

TEST_F(PanelEffectsTest, ClosePanelFastHidesAtOnceAndRunsTheCompletionOnce) {
    auto popup = MakePopup("Popup", [](PopupPanel& p) {
        p.HasAppearEffect = true;
        p.disappearIndex = "MoveToUp(0.5f, () => { })";
    });
    int closed = 0;
    popup.panel->OnClosePanel.Subscribe([&] { ++closed; });
    popup.panel->OpenPanel();
    Frames(2);

    popup.panel->ClosePanelFast();
    EXPECT_FALSE(popup.root->activeSelf());
    EXPECT_FALSE(popup.panel->IsOpen);
    // No frame has passed since the call, so the completion ran inside ClosePanelFast instead of
    // at the end of a 0.5 s move.
    EXPECT_EQ(closed, 1);
    ASSERT_NE(popup.panel->DisAppear(), nullptr);  // put back for the next closing
    // A move left running would reach its end within these frames and raise the count to 2.
    Frames(10);
    EXPECT_EQ(closed, 1);
}

TEST_F(PanelEffectsTest, DefaultClosePanelFastLeavesThePopupHidden) {
    auto popup = MakePopup("Popup");
    popup.panel->OpenPanel();
    popup.panel->ClosePanelFast();
    EXPECT_FALSE(popup.root->activeSelf());
    // The fast close has to undo the pause as well, or the game would stay frozen behind a hidden
    // popup.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PanelEffectsTest, NoneEntryIsAZeroLengthMoveFromAbove) {
    auto* target = MakeTarget(canvas);
    int done = 0;
    auto effect = EditorUtils::GetPanelEffectByKey("None");
    // The registry's "None" is not a NonePanelEffect. It is a move of no length, so its completion
    // waits for the next frame, while NonePanelEffect runs its completion inside Effect.
    auto* move = dynamic_cast<MoveFromUp*>(effect.get());
    ASSERT_NE(move, nullptr);
    EXPECT_FLOAT_EQ(move->TweenTime, 0.0f);
    effect->OnComplete([&] { ++done; });

    effect->Effect(target->gameObject());
    EXPECT_EQ(done, 0);
    Frame();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(target->anchoredPosition, Vector2(10, 20));
}

TEST_F(PanelEffectsTest, NoneEffectCompletesAtOnce) {
    auto* target = MakeTarget(canvas);
    int done = 0;
    NonePanelEffect effect([&] { ++done; });
    effect.Effect(target->gameObject());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(target->anchoredPosition, Vector2(10, 20));
}

TEST_F(PanelEffectsTest, MoveOutEndsBackInPlaceAfterItsCompletion) {
    auto* target = MakeTarget(canvas);
    Vector2 atCompletion{};
    // Records where the content stands at the moment of completion. It is still a full canvas
    // height up, at y = 1080, and returns to 20 only afterwards, so a completion that hides the
    // object does so before the content jumps back.
    MoveToUp effect(0.5f, [&] { atCompletion = target->anchoredPosition; });
    effect.Effect(target->gameObject());
    Frames(3, 0.25);
    EXPECT_EQ(atCompletion, Vector2(10, CanvasHeight));
    EXPECT_EQ(target->anchoredPosition, Vector2(10, 20));
}

TEST_F(PanelEffectsTest, MoveWithoutCanvasUsesTheDefaultHeight) {
    // Created without a parent, so there is no canvas above it from which to take a height.
    auto* target = GameObject::Create("Loose")->AddComponent<RectTransform>();
    MoveFromUp effect(0.5f, [] {});
    effect.Effect(target->gameObject());
    EXPECT_EQ(target->anchoredPosition, Vector2(0, -MoveFromUp::DefaultCanvasHeight));
    // A step of no length starts the move without using up time; the next 0.25 s is then exactly
    // half of the 0.5 s.
    Frame(0.0);
    Frame(0.25);
    EXPECT_FLOAT_EQ(target->anchoredPosition.y, MoveFromUp::DefaultCanvasHeight / 2);
}

TEST_F(PanelEffectsTest, MoveOnAnObjectWithoutPlacementStillCompletes) {
    auto* bare = GameObject::Create("Bare", &canvas->transform());
    int done = 0;
    MoveFromUp effect(0.5f, [&] { ++done; });
    // With nothing to move, the effect logs an error and completes within the call. A caller
    // waiting for the completion is thus not left hanging.
    effect.Effect(*bare);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Logged(platform::LogType::Error, "no RectTransform on Bare"));
}

TEST_F(PanelEffectsTest, FadeAddsAGroupStartingAtFrom) {
    auto* target = GameObject::Create("Target", &canvas->transform());
    int done = 0;
    FadeToAlpha effect(0.5f, [&] { ++done; });
    effect.Fade(*target, 0.25f, 0.75f);
    auto* group = target->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // A group added by the fade takes the starting value at once, unlike an existing group, which
    // keeps its own alpha until the first step.
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    Frames(3, 0.25);
    EXPECT_FLOAT_EQ(group->alpha, 0.75f);
    EXPECT_EQ(done, 1);
}

TEST_F(PanelEffectsTest, FadeKeepsAnExistingGroupUntilTheFirstStep) {
    auto* target = GameObject::Create("Target", &canvas->transform());
    auto* group = target->AddComponent<CanvasGroup>();
    group->alpha = 0.4f;
    FadeToAlpha effect(0.5f, [] {});
    effect.Effect(*target);
    EXPECT_FLOAT_EQ(group->alpha, 0.4f);
    Frame(0.25);
    // The fade runs from 1 to 0 whatever the group held before: half of the time gives 0.5, where
    // a start from 0.4 would have given 0.2.
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_EQ(target->GetComponents<CanvasGroup>().size(), 1u);
}

TEST_F(PanelEffectsTest, EveryEffectRejectsAnEmptyCompletion) {
    const std::function<std::unique_ptr<PanelEffect>()> makers[] = {
        [] { return std::make_unique<NonePanelEffect>([] {}); },
        [] { return std::make_unique<FadeToAlpha>(0.5f, [] {}); },
        [] { return std::make_unique<FadeFromAlpha>(0.5f, [] {}); },
        [] { return std::make_unique<MoveFromUp>(0.5f, [] {}); },
        [] { return std::make_unique<MoveToUp>(0.5f, [] {}); },
    };
    for (const auto& make : makers) {
        auto effect = make();
        // A null completion is refused when it is set, not later when the effect ends.
        EXPECT_THROW(effect->OnComplete(nullptr), ArgumentNullException);
        // The refused call must leave the earlier completion in place; without an argument,
        // OnComplete returns the one held.
        EXPECT_TRUE(static_cast<bool>(effect->OnComplete()));
    }
    EXPECT_THROW(MoveToUp(0.5f, nullptr), ArgumentNullException);
}

TEST_F(PanelEffectsTest, CloneKeepsClassTimeAndCompletion) {
    int done = 0;
    auto check = [&](const PanelEffect& original, const std::type_info& type) {
        auto copy = original.Clone();
        // typeid gives the dynamic class of the copy, so a clone made as its base class would fail
        // here.
        EXPECT_EQ(typeid(*copy), type);
        // The copy's completion shares the captured counter with the original, so the four checks
        // together bring done to 4.
        copy->OnComplete()();
        if (auto* fade = dynamic_cast<FadeToAlpha*>(copy.get())) {
            EXPECT_FLOAT_EQ(fade->TweenTime, 0.3f);
        }
        if (auto* move = dynamic_cast<MoveFromUp*>(copy.get())) {
            EXPECT_FLOAT_EQ(move->TweenTime, 0.3f);
        }
    };
    check(FadeToAlpha(0.3f, [&] { ++done; }), typeid(FadeToAlpha));
    check(FadeFromAlpha(0.3f, [&] { ++done; }), typeid(FadeFromAlpha));
    check(MoveFromUp(0.3f, [&] { ++done; }), typeid(MoveFromUp));
    check(MoveToUp(0.3f, [&] { ++done; }), typeid(MoveToUp));
    EXPECT_EQ(done, 4);
}

TEST_F(PanelEffectsTest, RegistryHandsOutFreshCopies) {
    const auto registry = EditorUtils::PanelEffects();
    ASSERT_EQ(registry.size(), 5u);
    for (const char* key : {"None", "MoveFromUp(0.5f, () => { })", "MoveToUp(0.5f, () => { })",
                            "FadeFromAlpha(0.5f, () => { })", "FadeToAlpha(0.5f, () => { })"})
        EXPECT_EQ(registry.count(key), 1u) << key;

    // Lookups yield separate objects, distinct from the stored entry too. A completion set on one
    // panel's effect therefore cannot end up on another's.
    auto first = EditorUtils::GetPanelEffectByKey("MoveToUp(0.5f, () => { })");
    auto second = EditorUtils::GetPanelEffectByKey("MoveToUp(0.5f, () => { })");
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first.get(), registry.at("MoveToUp(0.5f, () => { })").get());
    EXPECT_EQ(typeid(*first), typeid(MoveToUp));

    auto copy = EditorUtils::PanelEffects();
    // The erased entry belongs to the local map; the registry must still have it when asked again.
    copy.erase("None");
    EXPECT_EQ(EditorUtils::PanelEffects().count("None"), 1u);
}

TEST_F(PanelEffectsTest, UnknownRegistryKeyIsKeyNotFound) {
    EXPECT_THROW(EditorUtils::GetPanelEffectByKey("Spin(1f)"), std::out_of_range);
    auto popup = MakePopup("Popup", [](PopupPanel& p) {
        p.HasAppearEffect = true;
        p.appearIndex = "Spin(1f)";
    });
    // Setting the bad key raises nothing. The lookup happens when the popup wakes, and the
    // exception passes out through SetActive.
    EXPECT_THROW(popup.root->SetActive(true), std::out_of_range);
}

}  // namespace
}  // namespace Template
