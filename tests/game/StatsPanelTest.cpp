/*
 * Presses upgrade buttons in a small hand-built scene and checks that coins, level, price, saved
 * preferences, logged events, sound and panel texts agree afterwards. Build creates the scene and
 * runs one frame, in which stored values are loaded; Garage then switches to the garage screen, so
 * preferences and build flags must be set before either call. Prices, flags and the event cache
 * are static and outlive a scene, which is why SetUp resets them. The last test runs a purchase in
 * a forked child and kills it to see what reached the settings file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/ContentManager.h"
#include "game/core/StaticData.h"
#include "game/drone/DronData.h"
#include "game/drone/Questers.h"
#include "game/drone/UpgradePrices.h"
#include "game/flight/JetView.h"
#include "game/garage/UIStatsController.h"
#include "game/passengers/PassengersController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefsBackend.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "sdk/analytics/EventManager.h"
#include "sdk/core/config/RovaConfigRecords.h"
#include "template/sound/Sound.h"
#include "tests/platform/prefs/PrefsTestSupport.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using DronData::UpgradePrices;
using platform::GameObject;
using platform::Prefs;

// The game scene reduced to what the stats screen needs: the drone with its data, a passenger
// controller without spawn points, the garage and game texts, the sliders and the three upgrade
// buttons with their price texts inside, and the "Upgrade" sound.
class StatsPanelTest : public platform::HeadlessEngineTest {
  protected:
    void SetUp() override {
        Prefs::OpenMemory();
        UpgradePrices::Reset();
        Dron::ContentManager::ResetFlagCache();
        Dron::DeviceStaticData::isX = false;
        RovaConfigsParser::RovaBuildParamsInside::unlock = false;
        RovaConfigsParser::RovaBuildParamsInside::build_type = "release";
        if (auto& cached = Tallivo::EventManager::cachedLogEvents) cached->clear();
        audio = platform::Audio::Headless();
        audio->RegisterClip("upgrade", 0.5f);
        HeadlessEngineTest::SetUp();
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        RovaConfigsParser::RovaBuildParamsInside::unlock = false;
        RovaConfigsParser::RovaBuildParamsInside::build_type.clear();
        Dron::DeviceStaticData::isX = false;
    }

    platform::Text* MakeText(const std::string& name, platform::Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<platform::Text>();
    }
    platform::Slider* MakeSlider(const std::string& name) {
        auto* s = GameObject::Create(name)->AddComponent<platform::Slider>();
        // The range equals the span of levels, 1 at the start and 10 at the top, so a level can be
        // the slider's value as it is.
        s->minValue(1);
        s->maxValue(10);
        return s;
    }
    // An upgrade button whose click runs action, with its price text inside.
    platform::Button* MakeButton(const std::string& name, std::function<void()> action,
                                 platform::Ref<platform::Text>& price) {
        GameObject* go = GameObject::Create(name);
        auto* button = go->AddComponent<platform::Button>();
        button->onClick.Subscribe(std::move(action));
        // price is bound to a field of the panel, so this line also gives the panel its text.
        price = MakeText(name + "Price", &go->transform());
        return button;
    }

    // Builds the scene and runs the content manager's start (one frame).
    void Build() {
        GameObject* snd = GameObject::Create("Upgrade");
        snd->AddComponent<platform::AudioSource>()->clip("upgrade");
        snd->AddComponent<Template::Sound>();

        GameObject* drone = GameObject::Create("Dron");
        data = drone->AddComponent<DronData::DronData>();
        auto* view = drone->AddComponent<Dron::JetView>();
        view->dronData = data;
        passengers = GameObject::Create("Passengers")->AddComponent<Dron::PassengersController>();

        GameObject* canvas = GameObject::Create("Stats");
        ui = canvas->AddComponent<Dron::UIStatsController>();
        ui->positionGame = &GameObject::Create("GameBlock")->transform();
        ui->positionGarage = &GameObject::Create("GarageBlock")->transform();
        ui->J1 = &GameObject::Create("J1")->transform();
        ui->J2 = &GameObject::Create("J2")->transform();
        ui->GmCoinText = MakeText("GmCoins");
        ui->GmPassengersText = MakeText("GmPassengers");
        ui->GgCoinText = MakeText("GgCoins");
        ui->GgPassengersText = MakeText("GgPassengers");
        ui->GgStarRating = MakeText("GgRating");
        ui->GgSpeedSlider = MakeSlider("SpeedSlider");
        ui->GgCapacitySlider = MakeSlider("CapacitySlider");
        ui->GgComfortSlider = MakeSlider("ComfortSlider");
        speedButton = MakeButton(
            "SpeedButton", [this] { ui->UpgradeSpeed(); }, ui->PriceSpeedText);
        capacityButton = MakeButton(
            "CapacityButton", [this] { ui->UpgradeCapacity(); }, ui->PriceCapacityText);
        comfortButton = MakeButton(
            "ComfortButton", [this] { ui->UpgradeComfort(); }, ui->PriceComfortText);

        // The manager comes last and gets its references before the frame, so that the view,
        // passengers and panel are in place when it starts.
        cm = GameObject::Create("ContentManager")->AddComponent<Dron::ContentManager>();
        cm->JView = view;
        cm->passController = passengers;
        cm->UIStats = ui;
        Frame();
    }
    void Garage() {
        Build();
        cm->SetModeGarage();
    }

    std::vector<Tallivo::CachedLogEvent> Events(const std::string& name) const {
        std::vector<Tallivo::CachedLogEvent> out;
        if (auto& cached = Tallivo::EventManager::cachedLogEvents)
            for (auto& e : *cached)
                if (e.name == name) out.push_back(e);
        return out;
    }
    int refused = 0;
    // Call this after Build: until then data is null or belongs to an earlier scene. The count is
    // not reset here.
    void CountRefusals() {
        data->stats.OnUnableCoinSumChange().Subscribe(
            [this](const void*, const DronData::CoinsSumChangedArgs&) { ++refused; });
    }

  public:
    // These are public because the kUpgrades table outside the class takes pointers to the button
    // members. SetUp sets audio and Build replaces the rest, so the scene pointers are stale
    // between a TearDown and the next Build.
    platform::HeadlessAudioBackend* audio = nullptr;
    DronData::DronData* data = nullptr;
    Dron::PassengersController* passengers = nullptr;
    Dron::UIStatsController* ui = nullptr;
    Dron::ContentManager* cm = nullptr;
    platform::Button* speedButton = nullptr;
    platform::Button* capacityButton = nullptr;
    platform::Button* comfortButton = nullptr;
};

// Pointers to members name a field rather than an object, so one row works on whichever scene was
// built last. The level is read through a function because it lies in physics for speed but in
// stats for the others.
struct UpgradeCase {
    const char* type;
    platform::Button* StatsPanelTest::*button;
    const char* levelKey;
    const char* priceKey;
    platform::Ref<platform::Slider> Dron::UIStatsController::*slider;
    platform::Ref<platform::Text> Dron::UIStatsController::*price;
    int (*level)(DronData::DronData&);
    int (*cost)();
};

const UpgradeCase kUpgrades[] = {
    {"Speed", &StatsPanelTest::speedButton, "DronVelocity", "SpeedUp",
     &Dron::UIStatsController::GgSpeedSlider, &Dron::UIStatsController::PriceSpeedText,
     [](DronData::DronData& d) { return d.physics.jetMaxVelocity; }, &UpgradePrices::SpeedUpgrade},
    {"Capacity", &StatsPanelTest::capacityButton, "DronCapacity", "CapacityUp",
     &Dron::UIStatsController::GgCapacitySlider, &Dron::UIStatsController::PriceCapacityText,
     [](DronData::DronData& d) { return d.stats.capacity; }, &UpgradePrices::CapacityUpgrade},
    {"Comfort", &StatsPanelTest::comfortButton, "DronComfort", "ComfortUp",
     &Dron::UIStatsController::GgComfortSlider, &Dron::UIStatsController::PriceComfortText,
     [](DronData::DronData& d) { return d.stats.comfort; }, &UpgradePrices::ComfortUpgrade},
};

}  // namespace

// A new game holds 400 coins and a first upgrade costs 300, which leaves 100; the level goes from
// 1 to 2 and the price to 390. Memory, panel and preferences must agree on this.
TEST_F(StatsPanelTest, BuyingEachUpgradeSpendsItsPriceRaisesLevelAndPriceAndSaves) {
    for (const UpgradeCase& c : kUpgrades) {
        SCOPED_TRACE(c.type);
        Garage();
        EXPECT_EQ((ui->*c.price)->text(), "300G");
        EXPECT_FLOAT_EQ((ui->*c.slider)->value(), 1);

        ASSERT_TRUE((this->*c.button)->Press());

        EXPECT_EQ(data->stats.Coins(), 100);
        EXPECT_EQ(c.level(*data), 2);
        EXPECT_EQ(c.cost(), 390);
        EXPECT_EQ(ui->GgCoinText->text(), "100");
        EXPECT_EQ((ui->*c.price)->text(), "390G");
        EXPECT_FLOAT_EQ((ui->*c.slider)->value(), 2);
        EXPECT_EQ(Prefs::GetInt("DronCoins"), 100);
        EXPECT_EQ(Prefs::GetInt(c.levelKey), 2);
        EXPECT_EQ(Prefs::GetInt(c.priceKey), 390);
        EXPECT_EQ(audio->OneShotCount(), 1);

        auto sent = Events("Upgrade.Complete");
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_TRUE(sent[0].data);
        EXPECT_EQ(*sent[0].data,
                  (Tallivo::EventData{{"upgradeType", c.type}, {"upgradeLevel", "2"}}));

        // Each pass needs a new scene with 400 coins: with the 100 left over, the next upgrade at
        // 300 would be refused. The closing SetUp also leaves a running engine for the TearDown
        // that the test framework calls.
        TearDown();
        SetUp();
    }
}

TEST_F(StatsPanelTest, PurchaseThatCannotBePaidChangesNothingAndFlashesTheBalanceRed) {
    Garage();
    CountRefusals();
    speedButton->Press();
    Frames(60);  // the balance pulse of the first purchase is over
    const platform::Color before = ui->GgCoinText->color();

    speedButton->Press();

    EXPECT_EQ(refused, 1);
    EXPECT_EQ(data->stats.Coins(), 100);
    EXPECT_EQ(data->physics.jetMaxVelocity, 2);
    EXPECT_EQ(UpgradePrices::SpeedUpgrade(), 390);
    EXPECT_EQ(Events("Upgrade.Complete").size(), 1u);
    EXPECT_EQ(audio->OneShotCount(), 1);
    EXPECT_EQ(ui->GgCoinText->text(), "100");

    // Takes the peak of each channel over the flash. Red must reach 1 while green never rises
    // above its starting value; at the end red is back where it began and the tween is over.
    float reddest = 0, greenest = 0;
    for (int i = 0; i < 40; ++i) {
        Frame();
        reddest = std::max(reddest, ui->GgCoinText->color().r);
        greenest = std::max(greenest, ui->GgCoinText->color().g);
    }
    EXPECT_NEAR(reddest, 1.0f, 1e-4f);
    EXPECT_NEAR(greenest, before.g, 1e-4f);
    EXPECT_NEAR(ui->GgCoinText->color().r, before.r, 1e-4f);
    EXPECT_FALSE(ui->CoinTween.IsActive());
}

TEST_F(StatsPanelTest, DeliveryPaymentPulsesTheBalanceButBuysNothing) {
    Garage();
    // The coins arrive with a FinishQuester instead of through an upgrade method, so 400 + 50 =
    // 450 shows on the panel while levels, prices, events and sounds stay as they were.
    data->stats.ChangeCoinsFor(50, std::make_shared<DronData::FinishQuester>());

    EXPECT_EQ(ui->CoinSum, 450);
    EXPECT_EQ(ui->GgCoinText->text(), "450");
    EXPECT_EQ(data->physics.jetMaxVelocity, 1);
    EXPECT_EQ(data->stats.capacity, 1);
    EXPECT_EQ(data->stats.comfort, 1);
    EXPECT_EQ(UpgradePrices::SpeedUpgrade(), 300);
    EXPECT_TRUE(Events("Upgrade.Complete").empty());
    EXPECT_EQ(audio->OneShotCount(), 0);

    // The pulse has two halves of CoinScaleTime. One frame of that length lands on the peak of
    // 1.2, and the second brings the scale back to 1.
    Frame(Dron::UIStatsController::CoinScaleTime);
    EXPECT_NEAR(ui->GgCoinText->transform().localScale().y, 1.2f, 1e-4f);
    Frame(Dron::UIStatsController::CoinScaleTime);
    EXPECT_NEAR(ui->GgCoinText->transform().localScale().y, 1.0f, 1e-4f);
}

TEST_F(StatsPanelTest, ReachingTheTopLevelHidesTheButtonSetsTheMaxFlagAndStopsSelling) {
    // Level 9 is one below the top. Its price fits the step of 90 from 300 to 390: 300 + 8 * 90 =
    // 1020, and paying it leaves 2000 - 1020 = 980.
    Prefs::SetInt("DronVelocity", 9);
    Prefs::SetInt("DronCoins", 2000);
    Prefs::SetInt("SpeedUp", 1020);
    Garage();
    CountRefusals();
    EXPECT_EQ(ui->PriceSpeedText->text(), "1020G");

    speedButton->Press();

    EXPECT_EQ(data->physics.jetMaxVelocity, 10);
    EXPECT_EQ(data->stats.Coins(), 980);
    EXPECT_TRUE(UpgradePrices::IsMaxSpeed());
    EXPECT_FALSE(speedButton->gameObject().activeSelf());
    EXPECT_FALSE(ui->PriceSpeedText->gameObject().activeSelf());
    EXPECT_TRUE(capacityButton->gameObject().activeSelf());
    EXPECT_EQ(Prefs::GetInt("IsMaxSpeed"), 1);
    auto sent = Events("Upgrade.Complete");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(*sent[0].data->Find("upgradeLevel"), "10");

    // Even when called directly, a maxed upgrade takes no coins.
    ui->UpgradeSpeed();
    EXPECT_EQ(data->stats.Coins(), 980);
    // With 980 coins and a price of 1110, an attempt to pay would be refused and counted. A count
    // of 0 shows that the method returns before it asks for coins.
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(UpgradePrices::SpeedUpgrade(), 1110);
}

TEST_F(StatsPanelTest, GarageShowsBalanceRatingDeliveredPassengersAndLevels) {
    Prefs::SetFloat("DronRating", 2.5f);
    Prefs::SetInt("DronPassengers", 7);
    Prefs::SetInt("DronComfort", 4);
    // Levels and prices are stored separately. Capacity is loaded at level 3 yet still costs 300,
    // since CapacityUp has no stored value here and the price is not worked out from the level.
    Prefs::SetInt("DronCapacity", 3);
    Prefs::SetInt("ComfortUp", 570);
    Garage();

    EXPECT_EQ(ui->GgCoinText->text(), "400");
    EXPECT_EQ(ui->GgStarRating->text(), "2.5");
    EXPECT_EQ(ui->GgPassengersText->text(), "7");
    EXPECT_FLOAT_EQ(ui->GgSpeedSlider->value(), 1);
    EXPECT_FLOAT_EQ(ui->GgCapacitySlider->value(), 3);
    EXPECT_FLOAT_EQ(ui->GgComfortSlider->value(), 4);
    EXPECT_EQ(ui->PriceComfortText->text(), "570G");
    EXPECT_EQ(ui->PriceCapacityText->text(), "300G");
}

TEST_F(StatsPanelTest, RatingShowsAsAPlayerReadsIt) {
    Prefs::SetFloat("DronRating", 1.6f);
    Garage();
    data->stats.ChangeRatingFor(0.2f);  // 1.80000007 in single precision
    // No frame or screen switch comes in between, so the rating change itself must update the
    // text.
    EXPECT_EQ(ui->GgStarRating->text(), "1.8");
}

TEST_F(StatsPanelTest, GameScreenShowsBalanceAndWaitingGroups) {
    Build();
    EXPECT_EQ(ui->GmCoinText->text(), "400");
    EXPECT_EQ(ui->GmPassengersText->text(), "0");

    // The total is set before the event because the panel shows the total and does not count
    // events: one spawn takes the text from 0 to 2. The null passenger in the arguments plays no
    // part in it.
    passengers->TotalAwait(2);
    passengers->OnPassengerSpawn.Invoke(passengers, Dron::PassengerSpawnArgs(nullptr, false));
    EXPECT_EQ(ui->GmPassengersText->text(), "2");
    passengers->TotalAwait(1);
    passengers->OnPassengerTaken.Invoke(passengers, Dron::PassengerTakenArgs(nullptr));
    EXPECT_EQ(ui->GmPassengersText->text(), "1");
    // The garage texts wait until the garage is shown.
    EXPECT_EQ(ui->GgCoinText->text(), "");
}

TEST_F(StatsPanelTest, TestAndScreenshotBuildsGrantCoinsAtStart) {
    const std::function<void()> builds[] = {
        [] { RovaConfigsParser::RovaBuildParamsInside::unlock = true; },
        [] { RovaConfigsParser::RovaBuildParamsInside::build_type = "screenshot"; },
    };
    for (const auto& configure : builds) {
        // Either setting alone is enough for the grant: 400 + 10000 = 10400. It has to be set
        // after SetUp, which resets both, and before Build, where the grant is made.
        configure();
        Build();
        EXPECT_EQ(data->stats.Coins(), 10400);
        EXPECT_EQ(ui->GmCoinText->text(), "10400");
        EXPECT_TRUE(Events("Upgrade.Complete").empty());
        TearDown();
        SetUp();
    }
    Build();
    EXPECT_EQ(data->stats.Coins(), 400);
}

TEST_F(StatsPanelTest, PricesComeBackAfterARestart) {
    Garage();
    capacityButton->Press();
    // Reset puts the prices in memory back to 300 but leaves the preferences alone, much as a
    // newly started process would find them. LoadData then brings back 390 for capacity; speed,
    // never bought, stays at 300.
    UpgradePrices::Reset();
    EXPECT_EQ(UpgradePrices::CapacityUpgrade(), 300);
    UpgradePrices::LoadData();
    EXPECT_EQ(UpgradePrices::CapacityUpgrade(), 390);
    EXPECT_EQ(UpgradePrices::SpeedUpgrade(), 300);
}

TEST_F(StatsPanelTest, WideScreenUsesTheAlternativeLayout) {
    Dron::DeviceStaticData::isX = true;
    Build();
    EXPECT_EQ(ui->positionGame->localPosition(), ui->StartGmIPhoneX);
    EXPECT_EQ(ui->positionGarage->localPosition(), ui->StartGgIPhoneX);
    EXPECT_EQ(ui->J1->localScale(), platform::Vector3(0.8f, 0.8f, 0));
    EXPECT_EQ(ui->J2->localScale(), ui->ScaleGmIPhoneX);
}

namespace {

// The settings file, with the process killed at the start of the second commit after Arm():
// the moment between two writes of one save that a power cut or a kill can hit.
class KillAtSecondCommit final : public platform::IPrefsBackend {
  public:
    // armed is kept as a reference so that the test can switch it on after the backend has been
    // handed to Prefs. The variable must live as long as the backend.
    explicit KillAtSecondCommit(std::unique_ptr<platform::IPrefsBackend> file, const bool& armed)
        : file_(std::move(file)), armed_(armed) {}
    void LoadAll(const std::function<void(const std::string&, const Value&)>& sink) override {
        file_->LoadAll(sink);
    }
    bool Commit(const std::vector<std::pair<std::string, const Value*>>& upserts,
                const std::vector<std::string>& deletes, bool deleteAll) override {
        // While armed is false the && stops before the increment, so commits made during start-up
        // do not count. The kill comes before the call to the file, so the second commit never
        // reaches it.
        if (armed_ && ++commits_ == 2) raise(SIGKILL);
        return file_->Commit(upserts, deletes, deleteAll);
    }

  private:
    std::unique_ptr<platform::IPrefsBackend> file_;
    const bool& armed_;
    int commits_ = 0;
};

}  // namespace

TEST_F(StatsPanelTest, UpgradeToTheTopLevelIsStoredWholeWhenTheProcessIsKilledAfterIt) {
    prefs_test::TempDir dir;
    Prefs::OpenFile(dir.Str());
    Prefs::SetInt("DronVelocity", 9);
    Prefs::SetInt("DronCoins", 2000);
    Prefs::SetInt("SpeedUp", 1020);
    ASSERT_TRUE(Prefs::Save());
    // The database is closed before fork, since an SQLite connection must not be carried into a
    // child process.
    Prefs::Close();

    pid_t pid = fork();
    if (pid == 0) {
        bool armed = false;
        Prefs::Open(std::make_unique<KillAtSecondCommit>(
            platform::SqlitePrefsBackend::Open(dir.Str()), armed));
        Garage();
        // Armed only now, so that commits are counted from the purchase on. If it saved its level,
        // coins, price and flag in two commits, the child would die at the second and the checks
        // below would find values missing.
        armed = true;
        speedButton->Press();
        // Reached when the purchase made fewer than two commits. The signal also keeps the child
        // from running on into the parent's checks and the test framework.
        raise(SIGKILL);  // no clean-up, no later save
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    Prefs::OpenFile(dir.Str());
    EXPECT_EQ(Prefs::GetInt("DronVelocity"), 10);
    EXPECT_EQ(Prefs::GetInt("DronCoins"), 980);
    EXPECT_EQ(Prefs::GetInt("SpeedUp"), 1110);
    EXPECT_EQ(Prefs::GetInt("IsMaxSpeed"), 1);
    Prefs::Close();
}
