/*
 * Exercises the garage and its helpers on small hand-built object trees: colours, the upgrade
 * notification, the tap guard, layouts by screen shape, model browsing, a cycling button and drag
 * and drop. For colours, a toggle raises the preview, the apply button pays through the drone's
 * stats, and the panel, preferences, analytics events and sound follow from the payment. A saved
 * game must be written after SetUp and before Build, which loads it. Several cases run TearDown
 * and then SetUp between rows, so each row starts fresh and the framework's own final TearDown
 * still has a live fixture to end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/ChangeAction.h"
#include "game/core/ContentManager.h"
#include "game/core/StaticData.h"
#include "game/drone/DronData.h"
#include "game/drone/Questers.h"
#include "game/drone/UpgradePrices.h"
#include "game/flight/JetView.h"
#include "game/garage/AspectRatioVariations.h"
#include "game/garage/ChangeDroneButton.h"
#include "game/garage/ColorlPanel.h"
#include "game/garage/DragNDropObject.h"
#include "game/garage/DroneId.h"
#include "game/garage/DroneModelSelector.h"
#include "game/garage/NotSimpleButton.h"
#include "game/garage/NotificationController.h"
#include "game/garage/TapLimiter.h"
#include "game/garage/UIStatsController.h"
#include "localization/Localization.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/input/InputManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "sdk/analytics/EventManager.h"
#include "sdk/core/config/RovaConfigRecords.h"
#include "template/sound/Sound.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using DronData::UpgradePrices;
using platform::GameObject;
using platform::Prefs;

// The garage reduced to its parts: the drone with its data and body material, the stats screen
// owning the colour panel (six toggles in a group, a checker each, the apply button and its
// label), the upgrade notification with the garage button's animator and badge, and the "Money"
// sound. Prefs set before Build() are the saved game it loads.
class GarageTest : public platform::HeadlessEngineTest {
  protected:
    // These class-wide values outlive a test, so they are put at known starts before the base sets
    // the engine up. Cases that loop call this again for each row.
    void SetUp() override {
        Prefs::OpenMemory();
        UpgradePrices::Reset();
        Dron::ContentManager::ResetFlagCache();
        Dron::DeviceStaticData::isX = false;
        Dron::CurrentDronParam::Mark = Dron::DroneMark::Default;
        RovaConfigsParser::RovaBuildParamsInside::unlock = false;
        RovaConfigsParser::RovaBuildParamsInside::build_type = "release";
        // The event cache may not exist yet. When it does, it is emptied so that the event counts
        // in each case begin at zero.
        if (auto& cached = Tallivo::EventManager::cachedLogEvents) cached->clear();
        audio = platform::Audio::Headless();
        // The clip name has to match the one Build gives to the audio source, or the purchase
        // sound would have nothing to play.
        audio->RegisterClip("money", 0.5f);
        HeadlessEngineTest::SetUp();
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        // Done after the base has taken the scene down, so no living object sees the values
        // change.
        Dron::CurrentDronParam::Mark = Dron::DroneMark::Default;
        RovaConfigsParser::RovaBuildParamsInside::build_type.clear();
    }

    // Wires by hand what a scene would supply, then runs one frame. References are set before that
    // frame because the start code, which loads the saved game and makes the first notification
    // check, relies on them.
    void Build() {
        GameObject* snd = GameObject::Create("Money");
        snd->AddComponent<platform::AudioSource>()->clip("money");
        snd->AddComponent<Template::Sound>();

        GameObject* drone = GameObject::Create("Dron");
        data = drone->AddComponent<DronData::DronData>();
        // The view, the preview and the checks work on this one material, so Body() shows what the
        // player would see.
        data->settings.dronMaterial = std::make_shared<platform::Material>("DronBody");
        auto* view = drone->AddComponent<Dron::JetView>();
        view->dronData = data;

        GameObject* canvas = GameObject::Create("Garage");
        ui = canvas->AddComponent<Dron::UIStatsController>();
        ui->GgCoinText = GameObject::Create("Coins")->AddComponent<platform::Text>();
        GameObject* panelObj = GameObject::Create("ColorPanel", &canvas->transform());
        panel = panelObj->AddComponent<Dron::ColorlPanel>();
        auto* group = panelObj->AddComponent<platform::ToggleGroup>();
        // Toggles are added in id order, because a colour's id is also its index in this list.
        for (int i = 0; i < Dron::ColorlPanel::ColorCount; ++i) {
            GameObject* swatch =
                GameObject::Create("Swatch" + std::to_string(i), &panelObj->transform());
            auto* toggle = swatch->AddComponent<platform::Toggle>();
            // Membership of the group is what makes turning one swatch on turn the previous one
            // off.
            toggle->group(group);
            GameObject* checker = GameObject::Create("Checker", &swatch->transform());
            panel->Toggles.push_back({toggle, checker});
        }
        GameObject* apply = GameObject::Create("Apply", &panelObj->transform());
        panel->ButtonApply = apply->AddComponent<platform::Button>();
        panel->ButtonText =
            GameObject::Create("Label", &apply->transform())->AddComponent<platform::Text>();
        // The click handler captures this local pointer and not the fixture's member, so the
        // button stays tied to its own panel even if Build runs again.
        Dron::ColorlPanel* p = panel;
        panel->ButtonApply->onClick.Subscribe([p] { p->ApplyColor(); });
        ui->colorPanel = panel;

        GameObject* garageButton = GameObject::Create("GarageButton");
        glow = garageButton->AddComponent<platform::Animator>();
        badge = GameObject::Create("Badge", &garageButton->transform())
                    ->AddComponent<platform::Image>();
        notify = GameObject::Create("Notification")->AddComponent<Dron::NotificationController>();
        notify->GarageButton = glow;
        notify->Upgrade = static_cast<platform::Behaviour*>(badge);

        cm = GameObject::Create("ContentManager")->AddComponent<Dron::ContentManager>();
        cm->JView = view;
        cm->UIStats = ui;
        cm->NotifyController = notify;
        // Without this frame no start code has run, and the stats would not hold the saved values
        // yet.
        Frame();
    }
    // Build leaves the game out of the garage; the mode change is what opens the panel with its
    // marks and label.
    void Garage() {
        Build();
        cm->SetModeGarage();
    }

    platform::Toggle* Toggle(int id) { return panel->Toggles[id].Toggle.get(); }
    // The checker marks an owned colour, while the toggle's own state marks the one being
    // previewed. The two can differ.
    bool Checked(int id) { return panel->Toggles[id].Checker->activeSelf(); }
    platform::Color Body() { return data->settings.dronMaterial->color(); }
    static platform::Color ColorOf(int id) {
        return platform::Color(DronData::DronColor::FromId(id)->Color());
    }
    // Gives copies in the order sent, or an empty list while no event cache exists.
    std::vector<Tallivo::CachedLogEvent> Events(const std::string& name) const {
        std::vector<Tallivo::CachedLogEvent> out;
        if (auto& cached = Tallivo::EventManager::cachedLogEvents)
            for (auto& e : *cached)
                if (e.name == name) out.push_back(e);
        return out;
    }
    static Tallivo::EventData ColorEvent(const char* name) { return {{"Color", name}}; }

    platform::HeadlessAudioBackend* audio = nullptr;
    DronData::DronData* data = nullptr;
    Dron::UIStatsController* ui = nullptr;
    Dron::ColorlPanel* panel = nullptr;
    Dron::NotificationController* notify = nullptr;
    platform::Animator* glow = nullptr;
    platform::Image* badge = nullptr;
    Dron::ContentManager* cm = nullptr;
};

TEST_F(GarageTest, FreshInstallShowsYellowAppliedAndTouchingRedPreviewsItWithItsPrice) {
    Garage();
    // Exactly one swatch is marked: yellow, id 1, is owned from the start.
    for (int id = 0; id < 6; ++id) EXPECT_EQ(Checked(id), id == 1) << id;
    EXPECT_TRUE(Toggle(1)->isOn());
    // The preview equals the applied colour at this point, so there is nothing to apply and the
    // button is off.
    EXPECT_FALSE(panel->ButtonApply->interactable);
    EXPECT_EQ(panel->ButtonText->text(), Localization::GetText("Apply"));

    // Switching the toggle on raises the same change that a touch would.
    Toggle(3)->isOn(true);

    EXPECT_EQ(Body(), ColorOf(3));
    // A colour not yet owned shows its price in place of the apply text.
    EXPECT_EQ(panel->ButtonText->text(), "300G");
    EXPECT_TRUE(panel->ButtonApply->interactable);
    // Touching the applied colour again leaves nothing to apply.
    Toggle(1)->isOn(true);
    EXPECT_FALSE(panel->ButtonApply->interactable);
    // Previews touch the material and the button only; the applied colour is still yellow.
    EXPECT_EQ(data->stats.color->ID(), 1);
}

TEST_F(GarageTest, BuyingRedAppliesItAtOnceSavesAndSendsOnlyThePurchase) {
    // Exactly the price of red, so this also covers the boundary where a purchase empties the
    // balance.
    Prefs::SetInt("DronCoins", 300);
    Garage();
    Toggle(3)->isOn(true);

    // Asserted because each check below depends on the press being accepted.
    ASSERT_TRUE(panel->ButtonApply->Press());

    EXPECT_EQ(data->stats.Coins(), 0);
    EXPECT_EQ(data->stats.color->ID(), 3);
    EXPECT_EQ(Body(), ColorOf(3));
    EXPECT_TRUE(Checked(3));
    // Once bought, red is both previewed and applied, so the button goes off and its label returns
    // from the price to the apply text.
    EXPECT_FALSE(panel->ButtonApply->interactable);
    EXPECT_EQ(panel->ButtonText->text(), Localization::GetText("Apply"));
    EXPECT_EQ(audio->OneShotCount(), 1);
    // Ownership is stored per colour under a key ending in its id, apart from DronColor, which
    // names the one in use.
    EXPECT_EQ(Prefs::GetInt("GarageColors3"), 1);
    EXPECT_EQ(Prefs::GetInt("DronColor"), 3);
    EXPECT_EQ(Prefs::GetInt("DronCoins"), 0);
    const auto bought = Events("Color.Purchased");
    ASSERT_EQ(bought.size(), 1u);
    ASSERT_TRUE(bought[0].data);
    EXPECT_EQ(*bought[0].data, ColorEvent("ColorRed"));
    // Buying also applies the colour, yet it is reported as a purchase alone. The application
    // event belongs to colours already owned.
    EXPECT_TRUE(Events("Color.Applied").empty());
}

TEST_F(GarageTest, ApplyingAnOwnedColourSendsTheApplicationAndCostsNothing) {
    // Marks red as owned in the saved game, so the panel offers it without a price.
    Prefs::SetInt("GarageColors3", 1);
    Garage();
    EXPECT_TRUE(Checked(3));
    Toggle(3)->isOn(true);
    EXPECT_EQ(panel->ButtonText->text(), Localization::GetText("Apply"));

    ASSERT_TRUE(panel->ButtonApply->Press());

    // No balance was saved, so 400 is the fresh install's amount and shows that nothing was spent.
    EXPECT_EQ(data->stats.Coins(), 400);
    EXPECT_EQ(data->stats.color->ID(), 3);
    EXPECT_FALSE(panel->ButtonApply->interactable);
    const auto applied = Events("Color.Applied");
    ASSERT_EQ(applied.size(), 1u);
    ASSERT_TRUE(applied[0].data);
    EXPECT_EQ(*applied[0].data, ColorEvent("ColorRed"));
    EXPECT_TRUE(Events("Color.Purchased").empty());
    // The money sound goes with a payment, and an owned colour needs none.
    EXPECT_EQ(audio->OneShotCount(), 0);
    // Kept at once: a quit right after keeps red.
    EXPECT_EQ(Prefs::GetInt("DronColor"), 3);
}

TEST_F(GarageTest, AColourTheBalanceCannotPayForChangesNothingAndFlashesTheBalance) {
    // 100 coins against a price of 300, with red's swatch previewed as usual.
    Prefs::SetInt("DronCoins", 100);
    Garage();
    int refused = 0;
    data->stats.OnUnableCoinSumChange().Subscribe(
        [&](const void*, const DronData::CoinsSumChangedArgs&) { ++refused; });
    Toggle(3)->isOn(true);

    // The button can be pressed even when the balance is too low. The stats refuse the payment,
    // and that refusal starts the flash.
    panel->ButtonApply->Press();

    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(ui->CoinTween.IsActive());
    EXPECT_EQ(data->stats.Coins(), 100);
    EXPECT_FALSE(data->garageColors[3].Purchased);
    EXPECT_FALSE(Checked(3));
    EXPECT_EQ(data->stats.color->ID(), 1);
    // An absent key and a stored value other than 1 both count as not owned.
    EXPECT_FALSE(Prefs::HasKey("GarageColors3") && Prefs::GetInt("GarageColors3") == 1);
    EXPECT_TRUE(Events("Color.Purchased").empty());
    EXPECT_EQ(audio->OneShotCount(), 0);
}

TEST_F(GarageTest, AColourIdOutOfRangeIsIgnoredWithALoggedLine) {
    Garage();
    Toggle(3)->isOn(true);
    // Valid ids are 0 to 5: -1 lies just below the range, 6 just above it and 1000 far outside.
    for (int id : {-1, 6, 1000}) {
        SCOPED_TRACE(id);
        panel->SetColor(id);
        EXPECT_EQ(panel->CurrentColor, 3);
        EXPECT_EQ(Body(), ColorOf(3));
    }
    // One warning for each of the three bad ids, and none for the valid preview before them.
    EXPECT_EQ(CountLines(platform::LogType::Warning, "no colour with id"), 3);
}

TEST_F(GarageTest, GoingBackToPlayDropsTheUnappliedPreview) {
    Garage();
    Toggle(4)->isOn(true);
    // Leaving the garage must undo the preview in three places: the material, the toggles and the
    // panel's current colour.
    cm->SetModeGame();
    EXPECT_EQ(Body(), ColorOf(1));
    EXPECT_TRUE(Toggle(1)->isOn());
    EXPECT_FALSE(Toggle(4)->isOn());
    EXPECT_EQ(panel->CurrentColor, 1);
}

TEST_F(GarageTest, OnlyThePanelsOwnPaymentBuysThePreviewedColour) {
    Prefs::SetInt("DronCoins", 1000);
    Garage();
    Toggle(3)->isOn(true);  // red previewed, not bought
    // Payments of every other kind, coming in or going out, while red is on preview.
    const std::pair<const char*, DronData::QuesterPtr> others[] = {
        {"delivery", std::make_shared<DronData::FinishQuester>()},
        {"speed", std::make_shared<DronData::SpeedDron>()},
        {"capacity", std::make_shared<DronData::CapacityDron>()},
        {"comfort", std::make_shared<DronData::ComfortDron>()},
        {"none", std::make_shared<DronData::NoQuester>()},
    };
    for (const auto& [what, quester] : others) {
        // The name is compared as a string, since comparing the pointers would not compare the
        // text. The balance goes to 1050 and then down to 850, so red stays affordable throughout
        // and a lack of coins cannot explain the result.
        data->stats.ChangeCoinsFor(what == std::string("delivery") ? 50 : -50, quester);
        EXPECT_FALSE(data->garageColors[3].Purchased) << what;
        EXPECT_FALSE(Checked(3)) << what;
        EXPECT_EQ(data->stats.color->ID(), 1) << what;
    }
    EXPECT_TRUE(Events("Color.Purchased").empty());
    EXPECT_EQ(audio->OneShotCount(), 0);
}

TEST_F(GarageTest, ATogglePreviewsItsColourOnlyWhenItTurnsOn) {
    Garage();
    std::vector<int> previewed;
    panel->OnSelectColor.Subscribe(
        [&](const void*, const Dron::SelectColorArgs& e) { previewed.push_back(e.Color()->ID()); });
    // The group's switching yellow off is also a change. If it counted as a preview, yellow would
    // appear in the list beside red.
    Toggle(3)->isOn(true);  // the group turns yellow off
    Toggle(4)->isOn(true);  // and then red
    Toggle(4)->isOn(false);
    // Three switches give two previews: the last one turned blue off, which adds nothing and
    // leaves blue as the current colour.
    EXPECT_EQ(previewed, (std::vector<int>{3, 4}));
    EXPECT_EQ(panel->CurrentColor, 4);
}

TEST_F(GarageTest, TheNotificationLooksAtStartOnlyAfterTheFirstRun) {
    // The fresh install's 400 coins pay for any first upgrade.
    for (const bool firstRun : {true, false}) {
        SCOPED_TRACE(firstRun);
        // A missing key reads as a first run, so a zero has to be stored to stand for a later
        // launch.
        if (!firstRun) Prefs::SetInt("IsFirstRun", 0);
        Build();
        // Both rows have the same 400 coins, so the first-run flag alone decides whether the
        // button glows.
        EXPECT_EQ(glow->GetBool("Glow"), !firstRun);
        TearDown();
        SetUp();
    }
}

TEST_F(GarageTest, APurchaseLeavesTheNotificationAsTheLastDeliveryLeftIt) {
    Prefs::SetInt("IsFirstRun", 0);
    Prefs::SetInt("DronCoins", 250);
    Build();
    // 250 is below the cheapest price of 300, so the check at start leaves the button dark. This
    // makes the glow after the delivery meaningful.
    ASSERT_FALSE(glow->GetBool("Glow"));
    data->stats.ChangeCoinsFor(50, std::make_shared<DronData::FinishQuester>());
    ASSERT_TRUE(glow->GetBool("Glow")) << "300 coins meet the cheapest price";
    ASSERT_TRUE(badge->enabled());
    // Spending below every price does not put the glow out: only a delivery looks again.
    data->stats.ChangeCoinsFor(-UpgradePrices::ColorUpgrade(),
                               std::make_shared<DronData::SpeedDron>());
    // The balance is 0 now and the glow is still on, because a payment going out does not trigger
    // the check.
    EXPECT_TRUE(glow->GetBool("Glow"));
    EXPECT_TRUE(badge->enabled());
    // One coin is too little for an upgrade, but as a delivery it runs the check, which now turns
    // off both the glow and the badge.
    data->stats.ChangeCoinsFor(1, std::make_shared<DronData::FinishQuester>());
    EXPECT_FALSE(glow->GetBool("Glow"));
    EXPECT_FALSE(badge->enabled());
}

// The notification after a delivery payment, by the saved levels, prices and balance.
struct GlowCase {
    const char* what;
    int speed, capacity, comfort;  // levels
    // speedPrice belongs to speed alone; otherPrice is stored for both capacity and comfort.
    int speedPrice, otherPrice;
    // The balance once the 50-coin delivery has been added, not the saved one.
    int coinsAfter;
    bool glows;
};

TEST_F(GarageTest, ADeliveryLightsTheGarageButtonExactlyWhenAnUpgradeOnSaleIsAffordable) {
    // The edge is inclusive: 299 stays dark and 300 glows. With speed at level 10, a balance of
    // 950 covers its stored 300 but not the 1020 of the other two, so nothing is for sale at that
    // price and the button stays dark.
    const GlowCase cases[] = {
        {"balance reaches the cheapest price", 1, 1, 1, 300, 300, 300, true},
        {"one coin short", 1, 1, 1, 300, 300, 299, false},
        {"every upgrade at the top", 10, 10, 10, 300, 300, 5000, false},
        // The top level keeps its stored price; nothing is on sale for it.
        {"only the topped upgrade's price is met", 10, 1, 1, 300, 1020, 950, false},
        {"another upgrade's price is met", 10, 1, 1, 300, 1020, 1020, true},
    };
    for (const GlowCase& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::SetInt("IsFirstRun", 0);
        Prefs::SetInt("DronVelocity", c.speed);
        Prefs::SetInt("DronCapacity", c.capacity);
        Prefs::SetInt("DronComfort", c.comfort);
        Prefs::SetInt("SpeedUp", c.speedPrice);
        Prefs::SetInt("CapacityUp", c.otherPrice);
        Prefs::SetInt("ComfortUp", c.otherPrice);
        // The delivery below adds 50, so the saved balance is 50 lower. For the one-coin-short row
        // that is 249, which becomes 299.
        Prefs::SetInt("DronCoins", c.coinsAfter - 50);
        Build();
        // The check at start saw the lower balance; this delivery runs it again with the amount
        // the row is about.
        data->stats.ChangeCoinsFor(50, std::make_shared<DronData::FinishQuester>());
        EXPECT_EQ(glow->GetBool("Glow"), c.glows);
        EXPECT_EQ(badge->enabled(), c.glows);

        // Entering the garage stops the glow; the badge keeps its state.
        cm->SetModeGarage();
        EXPECT_FALSE(glow->GetBool("Glow"));
        EXPECT_EQ(badge->enabled(), c.glows);
        TearDown();
        SetUp();
    }
}

// A button guarded by a tap limiter, counting the taps passed on.
class TapLimiterTest : public platform::HeadlessEngineTest {
  protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        GameObject* go = GameObject::Create("Buy");
        button = go->AddComponent<platform::Button>();
        // Subscribed before the limiter exists, so the count shows whether the button's earlier
        // listeners are still reached.
        button->onClick.Subscribe([this] { ++direct; });
        limiter = go->AddComponent<Dron::TapLimiter>();
        limiter->LimitedButton = button;
        limiter->ButtonAction.Subscribe([this] { ++passed; });
        // The limiter takes over the button in its start code, so its fields must be set before
        // this frame.
        Frame();
    }
    void TearDown() override {
        // The case stops the game clock, and the scale is class-wide, so it is put back for
        // whatever runs next.
        platform::Time::timeScale(1);
        HeadlessEngineTest::TearDown();
    }
    platform::Button* button = nullptr;
    Dron::TapLimiter* limiter = nullptr;
    int passed = 0, direct = 0;
};

TEST_F(TapLimiterTest, PassesOneTapPerHalfSecondOfRealTimeAndNoneAtFirst) {
    // The wait also applies from the start, so a tap right after the button appears is refused.
    button->Press();
    EXPECT_EQ(passed, 0);
    // The game clock stopped (a popup) does not hold the guard.
    platform::Time::timeScale(0);
    // 0.51 seconds is just past the half second. Of the two presses that follow in one frame, the
    // first passes and starts a new wait that refuses the second.
    Frame(0.51);
    button->Press();
    button->Press();
    EXPECT_EQ(passed, 1);
    Frame(0.3);
    button->Press();
    EXPECT_EQ(passed, 1);
    // 0.6 seconds since the last tap that passed, but just 0.3 since the refused one. The next
    // press passes, so a refused tap does not restart the wait.
    Frame(0.3);
    button->Press();
    EXPECT_EQ(passed, 2);
    // The button's own listeners were taken over by the guard.
    EXPECT_EQ(direct, 0);
}

class AspectRatioTest : public platform::HeadlessEngineTest {
  protected:
};

TEST_F(AspectRatioTest, TheNearestShapeShowsAtStartAndAgainAfterAResize) {
    // 2436 / 1125 is about 2.165, nearest to the 2.16 layout.
    platform::Screen::SetSize(2436, 1125);
    auto* variations = GameObject::Create("Layouts")->AddComponent<Dron::AspectRatioVariations>();
    std::vector<GameObject*> panels;
    for (float ratio : {1.33f, 1.78f, 2.16f}) {
        panels.push_back(GameObject::Create("Panel" + std::to_string(ratio)));
        // The layouts are listed before the first frame, which makes the first choice.
        variations->Configs.push_back({panels.back(), ratio});
    }
    Frame();
    EXPECT_FALSE(panels[0]->activeSelf());
    EXPECT_FALSE(panels[1]->activeSelf());
    EXPECT_TRUE(panels[2]->activeSelf());

    // A tall window: the narrowest layout is the nearest.
    platform::Screen::SetSize(1080, 1920);
    // 1080 / 1920 is 0.5625: 1.33 is about 0.77 away and 1.78 about 1.22. A shape below the whole
    // list still gets its nearest layout.
    Frame();
    EXPECT_TRUE(panels[0]->activeSelf());
    EXPECT_FALSE(panels[2]->activeSelf());

    // A window shrunk to no height has no shape: what shows stays.
    platform::Screen::SetSize(800, 0);
    Frame();
    EXPECT_TRUE(panels[0]->activeSelf());
    // The second panel is checked too, so the bad size has not switched on another layout beside
    // the one showing.
    EXPECT_FALSE(panels[1]->activeSelf());
}

TEST_F(AspectRatioTest, TwoShapesEquallyNearKeepTheEarlierOne) {
    struct Case {
        std::vector<float> ratios;
        int width, height;
    };
    // 2000 x 1000 is 2.0: 1.5 and 2.5 lie exactly as near.
    const Case cases[] = {
        {{1.5f, 2.5f}, 2000, 1000}, {{2.5f, 1.5f}, 2000, 1000}, {{1.0f, 1.78f, 1.78f}, 1920, 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratios.front());
        platform::Screen::SetSize(c.width, c.height);
        auto* variations =
            GameObject::Create("Layouts")->AddComponent<Dron::AspectRatioVariations>();
        std::vector<GameObject*> panels;
        for (float ratio : c.ratios) {
            panels.push_back(GameObject::Create("Panel"));
            variations->Configs.push_back({panels.back(), ratio});
        }
        Frame();
        // The rows with two ratios tie at 0.5, so index 0 wins in either order. In the third, 1920
        // / 1080 is about 1.78: the first ratio is far off, the other two tie, and index 1 comes
        // first.
        const std::size_t expected = c.ratios.size() == 2 ? 0 : 1;
        for (std::size_t i = 0; i < panels.size(); ++i)
            EXPECT_EQ(panels[i]->activeSelf(), i == expected) << i;
        // Panels and layouts of one row are removed, and a frame is run, before the next row
        // resizes the screen for its own.
        for (GameObject* p : panels) GameObject::Destroy(p);
        GameObject::Destroy(&variations->gameObject());
        Frame();
    }
}

// Five garage models and five flying ones, one per mark in order; the colour panel object; a
// "next" button view.
class ModelSelectorTest : public platform::HeadlessEngineTest {
  protected:
    void SetUp() override {
        Dron::CurrentDronParam::Mark = Dron::DroneMark::Default;
        HeadlessEngineTest::SetUp();
        colorPanel = GameObject::Create("ColorPanel");
        // The switch sits on its own object, so hiding the colour panel does not disable the
        // component that has to show it again.
        GameObject::Create("PanelSwitch")
            ->AddComponent<Dron::ColorPanelUIController>()
            ->ColorPanel = colorPanel;
        GameObject* flying = GameObject::Create("Flying");
        gameplay = flying->AddComponent<Dron::DroneGameplayModelSlector>();
        GameObject* stand = GameObject::Create("Stand");
        // Kept inactive while the list is filled, so the selector's enabling code first runs with
        // all five models in place.
        stand->SetActive(false);
        selector = stand->AddComponent<Dron::DroneModelSelector>();
        for (int i = 0; i < 5; ++i) {
            GameObject* m = GameObject::Create("Garage" + std::to_string(i));
            // Index and mark are the same number here, which lets the cases compare a shown index
            // with the current mark.
            m->AddComponent<Dron::DroneId>()->Mark(static_cast<Dron::DroneMark>(i));
            selector->Drones.push_back(m);
            garage.push_back(m);
            GameObject* f = GameObject::Create("Flying" + std::to_string(i), &flying->transform());
            auto* id = f->AddComponent<Dron::DroneId>();
            id->Mark(static_cast<Dron::DroneMark>(i));
            gameplay->DronesID.push_back(id);
            air.push_back(f);
        }
        // Enabling makes the selector show its first model and start following the change events.
        stand->SetActive(true);
        GameObject* nextObj = GameObject::Create("Next");
        next = nextObj->AddComponent<platform::Button>();
        nextObj->AddComponent<Dron::ChangeDroneButton>()->isButtonNext = true;
        Frame();
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        Dron::CurrentDronParam::Mark = Dron::DroneMark::Default;
    }
    // Gives the index of the active model when exactly one is active. Otherwise it gives a
    // negative number: -1 for none, -3 for two. A double display can thus never pass for a valid
    // index.
    int Shown(const std::vector<GameObject*>& list) const {
        int shown = -1, count = 0;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->activeSelf()) shown = static_cast<int>(i), ++count;
        return count == 1 ? shown : -1 - count;
    }
    GameObject* colorPanel = nullptr;
    Dron::DroneModelSelector* selector = nullptr;
    Dron::DroneGameplayModelSlector* gameplay = nullptr;
    std::vector<GameObject*> garage, air;
    platform::Button* next = nullptr;
};

TEST_F(ModelSelectorTest, BrowsingWrapsAtBothEnds) {
    EXPECT_EQ(Shown(garage), 0);
    // False steps back, from index 0 to the last of five, index 4. The button then steps forward
    // from 4 and wraps to 0.
    Dron::ChangeAction::ChangeDrone(false);
    EXPECT_EQ(Shown(garage), 4);
    EXPECT_EQ(Dron::CurrentDronParam::Mark, Dron::DroneMark::Lambogrini);
    next->Press();
    EXPECT_EQ(Shown(garage), 0);
    EXPECT_EQ(Dron::CurrentDronParam::Mark, Dron::DroneMark::Default);
}

TEST_F(ModelSelectorTest, AModelOtherThanTheDefaultHidesTheColoursAndFliesAfterPlay) {
    Dron::ChangeAction::ChangeDroneById(3);
    EXPECT_EQ(Shown(garage), 3);
    EXPECT_FALSE(colorPanel->activeSelf());

    // The flying model follows the return to play and not the choice in the garage, so this event
    // has to come before the check.
    Dron::ChangeAction::ChangeModeGameHandler.Invoke();
    EXPECT_EQ(Shown(air), 3);

    // Choosing the default again must bring the panel back, since hiding it is not final.
    Dron::ChangeAction::ChangeDroneById(0);
    EXPECT_TRUE(colorPanel->activeSelf());
}

TEST_F(ModelSelectorTest, AModelIndexOutOfRangeIsIgnoredWithALoggedLine) {
    // Starts from 2 because a bad index that fell back to 0 would then be noticed.
    Dron::ChangeAction::ChangeDroneById(2);
    // Five models make 0 to 4 valid, so 5 is the first index past the end.
    for (int id : {-1, 5, 99}) {
        SCOPED_TRACE(id);
        Dron::ChangeAction::ChangeDroneById(id);
        EXPECT_EQ(Shown(garage), 2);
        EXPECT_EQ(selector->selectedIndex, 2);
        // The list, the selected index and the shared mark must stay in step; a change to just one
        // would show one model and fly another.
        EXPECT_EQ(Dron::CurrentDronParam::Mark, Dron::DroneMark::MarkII_orvik);
    }
    EXPECT_EQ(CountLines(platform::LogType::Warning, "no model with index"), 3);
}

TEST_F(ModelSelectorTest, AnInitialIndexPastTheListShowsNothingAndIsLogged) {
    // The start index is read on enabling, so the selector is switched off, given 7 and switched
    // on again.
    selector->gameObject().SetActive(false);
    selector->selectedIndex = 7;
    selector->gameObject().SetActive(true);
    EXPECT_EQ(Shown(garage), -1);  // none shown
    EXPECT_EQ(CountLines(platform::LogType::Warning, "no model with index 7"), 1);
    // Browsing still works from there.
    Dron::ChangeAction::ChangeDroneById(1);
    EXPECT_EQ(Shown(garage), 1);
}

TEST_F(ModelSelectorTest, ADisabledSelectorNoLongerFollowsTheButtons) {
    selector->gameObject().SetActive(false);
    // The button still raises its change; the selector must have stopped listening when it was
    // disabled.
    next->Press();
    EXPECT_EQ(selector->selectedIndex, 0);
}

}  // namespace

namespace {

// Three virtual button names fed by one on-screen button.
class NotSimpleButtonTest : public platform::HeadlessEngineTest {
  protected:
};

TEST_F(NotSimpleButtonTest, PressesCycleThroughTheNamesStartingWithTheSecond) {
    auto* b = GameObject::Create("Fire")->AddComponent<Dron::NotSimpleButton>();
    // Names are registered on enabling, so they are set while the object is inactive and
    // registered when it comes back.
    b->gameObject().SetActive(false);
    b->playerbutton = {{"P1Button1"}, {"P1Button2"}, {"P1Button3"}};
    b->gameObject().SetActive(true);
    for (const char* name : {"P1Button1", "P1Button2", "P1Button3"})
        EXPECT_TRUE(platform::InputManager::IsRegistered(name)) << name;

    std::vector<std::string> pressed;
    // Four presses over three names use indices 1, 2, 0 and 1: the index moves on before it is
    // used and wraps at the end of the list.
    for (int i = 0; i < 4; ++i) {
        b->OnPointerDown({});
        // Read while the pointer is still down, since lifting it releases the name. All three are
        // asked, so two held at once would add an extra entry.
        for (const char* name : {"P1Button1", "P1Button2", "P1Button3"})
            if (platform::InputManager::GetButton(name)) pressed.push_back(name);
        b->OnPointerUp({});
    }
    EXPECT_EQ(pressed,
              (std::vector<std::string>{"P1Button2", "P1Button3", "P1Button1", "P1Button2"}));
    // Two reads with no press between them give 1 and then 0, so a caller that needs the value
    // more than once must keep it.
    EXPECT_EQ(b->Combo(), 1);
    EXPECT_EQ(b->Combo(), 0);

    b->gameObject().SetActive(false);
    // Disabling withdraws the name again, so other code cannot go on reading a button that is no
    // longer on screen.
    EXPECT_FALSE(platform::InputManager::IsRegistered("P1Button1"));

    // With no names a press has nothing to feed.
    auto* empty = GameObject::Create("Empty")->AddComponent<Dron::NotSimpleButton>();
    empty->OnPointerDown({});
    empty->OnPointerUp({});
    // The index must not move with an empty list, as there is no entry for it to point to.
    EXPECT_EQ(empty->CurrentButtonName, 0);
}

// A canvas at its reference size with two drop targets, each an image the pointer can hit, and
// one draggable element sitting in the left one.
class DragNDropTest : public platform::HeadlessEngineTest {
  protected:
    void SetUp() override {
        // Set before the objects are built, so the canvas takes its scale from this size and
        // screen points can be used as canvas positions.
        platform::Screen::SetSize(1920, 1080);
        HeadlessEngineTest::SetUp();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::RectTransform>();
        left = Target(canvas, "Left", {400, 540});
        right = Target(canvas, "Right", {1500, 540});
        item = Draggable(left, "Item");
        item->onDragCompleted.Subscribe([this] { ++completed; });
        // Listens to the right target alone. An entry in the list therefore means that this target
        // took the element.
        right->onItemDropped.Subscribe(
            [this](Dron::DragNDropObject* o, bool allowed) { dropped.emplace_back(o, allowed); });
        Frame();
    }

  public:
    // Public because the refusal cases call these helpers through a DragNDropTest reference, which
    // protected access would not allow even from a derived test.
    Dron::DragNDropPlaceholder* Target(GameObject* canvas, const std::string& name,
                                       platform::Vector2 at) {
        GameObject* go = GameObject::Create(name, &canvas->transform());
        go->AddComponent<platform::RectTransform>()->Place({0, 0}, at, {300, 300});
        go->AddComponent<platform::Image>();
        return go->AddComponent<Dron::DragNDropPlaceholder>();
    }
    Dron::DragNDropObject* Draggable(Dron::DragNDropPlaceholder* in, const std::string& name) {
        // Being a child of the target is what puts an element in it, so creating a second one
        // there fills the target.
        GameObject* go = GameObject::Create(name, &in->transform());
        go->AddComponent<platform::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
        go->AddComponent<platform::Image>();
        return go->AddComponent<Dron::DragNDropObject>();
    }
    // Drags the item from its place to `to` and lets go; the glide runs out.
    void DragTo(platform::Vector2 to) {
        // Taken from the item's present place, so the press hits it wherever an earlier step left
        // it.
        const platform::Vector2 from =
            item->gameObject().GetComponent<platform::RectTransform>()->rect().center();
        platform::EventSystem::PointerDown(from);
        // The pointer goes through the midpoint first, so the drag has begun before it reaches the
        // destination.
        platform::EventSystem::PointerDrag((from + to) * 0.5f);
        platform::EventSystem::PointerDrag(to);
        // The element in hand is kept class-wide. Checking it before letting go shows that the
        // press really picked up this item.
        EXPECT_EQ(Dron::DragNDropObject::draggingObject.get(), item);
        platform::EventSystem::PointerUp(to);
        // With the game clock at zero, a glide that used game time would never arrive and the
        // position checks would fail. The scale is restored once the frames have run.
        platform::Time::timeScale(0);  // the glide runs on real time
        Frames(40);
        platform::Time::timeScale(1);
    }
    platform::Vector2 Centre(platform::Component* c) {
        return c->gameObject().GetComponent<platform::RectTransform>()->rect().center();
    }
    Dron::DragNDropPlaceholder *left = nullptr, *right = nullptr;
    Dron::DragNDropObject* item = nullptr;
    int completed = 0;
    std::vector<std::pair<Dron::DragNDropObject*, bool>> dropped;
};

TEST_F(DragNDropTest, AnElementDroppedOnAnAcceptingTargetSettlesThere) {
    right->onlyAllowedObjects = true;
    right->allowedObjects = {item};
    // Lets go 100 and 60 units away from the point the target was placed at, so ending at its
    // centre shows that the item was moved there and not left where it fell.
    DragTo({1600, 600});
    EXPECT_EQ(item->transform().parent(), &right->transform());
    EXPECT_EQ(right->item(), item);
    // The old target has to report itself empty, or it would refuse the next element as full.
    EXPECT_EQ(left->item(), nullptr);
    EXPECT_NEAR(glm::length(Centre(item) - Centre(right)), 0, 1e-3f);
    EXPECT_EQ(completed, 1);
    // Asserted before the first entry is read; a count of one also shows that the drop was
    // reported once.
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0], std::make_pair(item, true));
    // The class-wide reference must be cleared, or the next drop could act on an element that is
    // no longer held.
    EXPECT_EQ(Dron::DragNDropObject::draggingObject.get(), nullptr);
    // The item must block the pointer again after the drop, since otherwise it could not be picked
    // up a second time.
    EXPECT_TRUE(item->group->blocksRaycasts);
}

TEST_F(DragNDropTest, AnElementARefusingTargetDoesNotTakeFliesBackWhereItCameFrom) {
    const struct {
        const char* what;
        // Takes the fixture as an argument, because the target it changes is built anew for each
        // row.
        std::function<void(DragNDropTest&)> refuse;
    } cases[] = {
        {"the target is full", [](DragNDropTest& t) { t.Draggable(t.right, "Other"); }},
        {"only others are allowed", [](DragNDropTest& t) { t.right->onlyAllowedObjects = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The refusal is arranged just before the drag. For the second row, the switch with an
        // empty list of allowed objects is enough to keep the item out.
        c.refuse(*this);
        DragTo({1550, 500});
        EXPECT_EQ(item->transform().parent(), &left->transform());
        // The right parent is not enough: the item must also have glided back to the centre of its
        // old target.
        EXPECT_NEAR(glm::length(Centre(item) - Centre(left)), 0, 1e-3f);
        // A refused element raises no drop event on the target, not even one marked as not
        // allowed.
        EXPECT_TRUE(dropped.empty());
        TearDown();
        // Rebuilds the canvas and renews the pointers to the item and both targets, which the
        // teardown left without objects.
        SetUp();
    }
}

}  // namespace
