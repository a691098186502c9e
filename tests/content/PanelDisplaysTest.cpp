// How the screens show the panels' values: stars for a rating, numbers that count up, and the
// mission line kept off while a panel is up.
#include <gtest/gtest.h>

#include <string>

#include "content/PanelDisplays.h"
#include "game/missions/AskPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/support/HeadlessEngine.h"

using platform::GameObject;

namespace {

// Builds single components on bare game objects and checks what they show, without loading a
// scene. Each test sets an input (a rating, a source text or a panel's flag), then reads the
// result. Stars are read right after the call that sets them, while the counting text and the
// mission line are read only after a frame has run.
class PanelDisplaysTest : public platform::HeadlessEngineTest {
  protected:
    // Each frame advances 0.1 s, which the count-up test relies on for its frame counts.
    PanelDisplaysTest() : HeadlessEngineTest(0.1) {}
};

}  // namespace

TEST_F(PanelDisplaysTest, RatingStarsFillWholeAndHalfStarsBelowTheRating) {
    auto* stars = content::RatingStars::Build(GameObject::Create("Row"), nullptr);
    struct Case {
        float rating;
        const char* shown;  // F whole, H half, - empty
    };
    // 0.1 lights nothing and 4.99 still leaves the last star half, so neither end is rounded up;
    // 1.8 gives one whole star and one half.
    const Case cases[] = {{0.1f, "-----"}, {1.0f, "F----"},  {1.8f, "FH---"}, {2.0f, "FF---"},
                          {3.5f, "FFFH-"}, {4.99f, "FFFFH"}, {5.0f, "FFFFF"}};
    for (const Case& c : cases) {
        stars->Show(c.rating);
        std::string shown;
        for (const auto& t : stars->Stars) {
            EXPECT_EQ(t->look, platform::Toggle::Look::Star);
            // An unlit star counts as empty whatever its fill; fill only tells whole from half on
            // a lit one.
            shown += !t->isOn() ? '-' : t->fill >= 1.0f ? 'F' : 'H';
        }
        EXPECT_EQ(shown, c.shown) << c.rating;
    }
}

TEST_F(PanelDisplaysTest, AmountsCountUpToTheTextTheyMirrorAndOtherTextsShowAsTheyAre) {
    auto* source = GameObject::Create("Money")->AddComponent<platform::Text>();
    GameObject* shownObj = GameObject::Create("Shown");
    auto* shown = shownObj->AddComponent<platform::Text>();
    auto* count = shownObj->AddComponent<content::CountUp>();
    count->Source = source;
    count->Duration = 0.5f;
    source->text("120 G");
    Frame();
    // stoi stops at the space before the unit, so "120 G" would read as 120.
    const int first = std::stoi(shown->text());
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 120);
    EXPECT_EQ(shown->text().substr(shown->text().size() - 2), " G");
    // With the first frame this makes 0.7 s, past the 0.5 s duration.
    Frames(6);
    EXPECT_EQ(shown->text(), "120 G");
    // A new amount counts again from nothing.
    source->text("40 G");
    Frame();
    // Counting down from the 120 already shown would still be above 40 here.
    EXPECT_LT(std::stoi(shown->text()), 40);
    source->text("free ride");
    Frame();
    EXPECT_EQ(shown->text(), "free ride");
}

TEST_F(PanelDisplaysTest, TheMissionLineKeepsOffWhileAPanelIsUp) {
    GameObject* line = GameObject::Create("MissionLine");
    auto* group = line->AddComponent<platform::CanvasGroup>();
    auto* quiet = line->AddComponent<content::QuietUnderPanels>();
    auto* ask = GameObject::Create("Ask")->AddComponent<Dron::AskPanel>();
    quiet->Ask = ask;
    Frame();
    EXPECT_EQ(group->alpha, 1.0f);
    ask->IsAskShow = true;
    Frame();
    EXPECT_EQ(group->alpha, 0.0f);
    ask->IsAskShow = false;
    Frame();
    EXPECT_EQ(group->alpha, 1.0f);
}
