#include "content/CityScreens.h"

#include <cmath>

#include "content/AdOverlay.h"
#include "content/OfferWindows.h"
#include "content/PanelDisplays.h"
#include "content/ScreenParts.h"
#include "game/BlockView.h"
#include "game/core/ContentManager.h"
#include "game/drone/DronColor.h"
#include "game/drone/DronData.h"
#include "game/flight/JetView.h"
#include "game/garage/AspectRatioVariations.h"
#include "game/garage/ChangeDroneButton.h"
#include "game/garage/ColorlPanel.h"
#include "game/garage/TapLimiter.h"
#include "game/missions/AskPanel.h"
#include "game/missions/FinishPanel.h"
#include "game/passengers/PassengersController.h"
#include "localization/Localize.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "sdk/core/logging/ButtonLogger.h"
#include "template/panels/PopupPanel.h"
#include "template/sound/Sound.h"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

namespace {

// A popup: a dimmed full-screen backdrop and an inner card that moves in; starts hidden.
Template::PopupPanel* Popup(GameObject* canvas, const std::string& name, Vector2 size,
                            GameObject*& card) {
    GameObject* root = GameObject::Create(name, &canvas->transform());
    root->SetActive(false);
    root->AddComponent<platform::RectTransform>()->Stretch();
    Panel(root, {0.05f, 0.07f, 0.12f, 0.55f}, 0);
    card = Element("Card", root, {0.5f, 0.5f}, {0, 0}, size);
    Panel(card, {0.98f, 0.97f, 0.94f, 1}, 36);
    auto* popup = root->AddComponent<Template::PopupPanel>();
    // The panels answer through their own buttons; a back tap must not close them unanswered.
    popup->HasBackButton = false;
    popup->HasFade = false;
    popup->UnClosedByBack = true;
    popup->InnerPanel = card;
    return popup;
}

// The panels answer the keyboard too: Return (or Y) takes the group or closes the finish panel,
// N leaves the group, so a whole delivery can be played without a mouse.
class PanelKeys : public platform::Component {
  public:
    platform::Ref<Dron::AskPanel> ask;
    platform::Ref<Dron::FinishPanel> finish;
    platform::Ref<platform::Button> take, leave, done;
    void Update() override {
        using platform::Input;
        using platform::KeyCode;
        // An ad or the consent dialog over the game takes the keys.
        if (AdOverlay::Showing() || OfferScreen::Showing()) return;
        const bool yes = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Y);
        if (ask && ask->IsAskShow) {
            if (yes && take)
                take->Press();
            else if (Input::GetKeyDown(KeyCode::N) && leave)
                leave->Press();
        } else if (finish && finish->IsFinishShow && yes && done) {
            done->Press();
        }
    }
};

// Tells the player plainly, for as long as it holds, that what they earn is not being kept: the
// save file could only be read, or a save has failed (a full disk, a read-only medium).
class SaveWarning : public platform::Component {
  public:
    platform::Ref<platform::GameObject> banner;
    void Update() override {
        if (banner) banner->SetActive(!platform::Prefs::CanSave());
    }
};

// Pulses the button's colour toward white while its animator's "Glow" is on.
class GlowPulse : public platform::Component {
  public:
    void Start() override {
        if (auto* img = gameObject().GetComponent<platform::Image>()) base_ = img->color;
    }
    void Update() override {
        auto* anim = gameObject().GetComponent<platform::Animator>();
        auto* img = gameObject().GetComponent<platform::Image>();
        if (!anim || !img) return;
        phase_ = anim->GetBool("Glow") ? phase_ + platform::Time::unscaledDeltaTime() : 0;
        const float t = 0.5f - 0.5f * std::cos(phase_ * 5.0f);
        img->color = Color::Lerp(base_, Color::white(), 0.55f * t);
    }

  private:
    Color base_ = Color::white();
    float phase_ = 0;
};

}  // namespace

// One arrangement of the garage: where its blocks sit and where the stand's camera stands so the
// model shows in the space left free. Applied each time the window's shape selects it.
class GarageLayout : public platform::Component {
  public:
    struct Place {
        platform::Ref<platform::RectTransform> rect;
        Vector2 anchor, position, size;
    };
    std::vector<Place> places;
    platform::Ref<platform::GameObject> camera;
    platform::Vector3 cameraAt{0, 0, 0};
    void OnEnable() override { Apply(); }
    void Apply() {
        for (const Place& p : places)
            if (p.rect) p.rect->Place(p.anchor, p.position, p.size);
        if (camera) camera->transform().localPosition(cameraAt);
    }
};

void GarageScreen::SetStandCamera(platform::GameObject* cam) const {
    for (GarageLayout* layout : layouts)
        if (layout) {
            layout->camera = cam;
            if (layout->gameObject().activeInHierarchy()) layout->Apply();
        }
}

GameScreen BuildGameScreen() {
    GameScreen s;
    s.canvas = GameObject::Create("GameCanvas");
    s.canvas->AddComponent<platform::Canvas>();
    s.canvas->AddComponent<platform::RectTransform>();
    const Color ink{0.12f, 0.13f, 0.18f, 1}, gold{1.0f, 0.80f, 0.16f, 1},
        card{0.10f, 0.12f, 0.18f, 0.72f};

    GameObject* coinBox = Element("Coins", s.canvas, {0, 1}, {190, -70}, {330, 96});
    Panel(coinBox, card);
    Label(coinBox, "Caption", "coins", 30, gold)
        ->gameObject()
        .GetComponent<platform::RectTransform>()
        ->Place({0.5f, 1}, {0, -22}, {300, 40});
    s.coins = Label(coinBox, "Value", "", 46, Color::white());
    s.coins->gameObject().GetComponent<platform::RectTransform>()->Place({0.5f, 0}, {0, 30},
                                                                         {300, 56});

    GameObject* waitBox = Element("Waiting", s.canvas, {0, 1}, {540, -70}, {330, 96});
    Panel(waitBox, card);
    Label(waitBox, "Caption", "waiting", 30, {0.75f, 0.62f, 1.0f, 1})
        ->gameObject()
        .GetComponent<platform::RectTransform>()
        ->Place({0.5f, 1}, {0, -22}, {300, 40});
    s.waiting = Label(waitBox, "Value", "", 46, Color::white());
    s.waiting->gameObject().GetComponent<platform::RectTransform>()->Place({0.5f, 0}, {0, 30},
                                                                           {300, 56});

    GameObject* line = Element("MissionLine", s.canvas, {0.5f, 1}, {0, -170}, {1100, 80});
    s.missionLine = Label(line, "Text", "", 42, Color(1, 1, 1, 0));
    line->AddComponent<platform::CanvasGroup>();
    auto* quiet = line->AddComponent<QuietUnderPanels>();

    s.garageButton = MakeButton(s.canvas, "GarageButton", "garage", {1, 1}, {-180, -70}, {300, 96},
                                {0.20f, 0.52f, 0.92f, 1});
    s.garageGlow = s.garageButton->gameObject().AddComponent<platform::Animator>();
    s.garageButton->gameObject().AddComponent<GlowPulse>();
    GameObject* badge =
        Element("UpgradeBadge", &s.garageButton->gameObject(), {1, 1}, {-8, -8}, {34, 34});
    s.upgradeBadge = Panel(badge, gold, 17);
    s.upgradeBadge->enabled(false);

    // The offer of the day, under the garage button; the configuration picks its window.
    s.offerButton = MakeButton(s.canvas, "OfferButton", "offer_hud_button", {1, 1}, {-180, -180},
                               {300, 80}, {0.95f, 0.45f, 0.20f, 1});
    // Testers open the log console with six taps here; players never see it.
    GameObject* consoleObj = Element("ConsoleButton", s.canvas, {0.5f, 1}, {0, -45}, {220, 90});
    Panel(consoleObj, Color::white(), 0);
    s.consoleButton = consoleObj->AddComponent<platform::Button>();
    consoleObj->AddComponent<RovaLogging::ButtonLogger>(false);

    // Above the banner's place, so an ad strip never hides it.
    GameObject* warning = Element("SaveWarning", s.canvas, {0.5f, 0}, {0, 170}, {760, 70});
    Panel(warning, {0.72f, 0.16f, 0.14f, 0.9f});
    Label(warning, "Text", "progress_not_saved", 36, Color::white());
    warning->SetActive(false);
    s.canvas->AddComponent<SaveWarning>()->banner = warning;

    // Question panel: the fare and two answers.
    GameObject* askCard = nullptr;
    auto* askPopup = Popup(s.canvas, "AskPanel", {900, 520}, askCard);
    // The question leaves the clock running (the modal mode holds the drone and the spawning
    // meanwhile): a clock that stopped and started again would be the moment the ad network
    // takes to show an interstitial, right as the group boards.
    askPopup->IsTimeScaleZero = false;
    Label(askCard, "Question", "take_question", 48, ink)
        ->gameObject()
        .GetComponent<platform::RectTransform>()
        ->Place({0.5f, 1}, {0, -90}, {820, 90});
    auto* fare = Label(askCard, "Payment", "", 72, {0.15f, 0.62f, 0.25f, 1});
    fare->gameObject().GetComponent<platform::RectTransform>()->Place({0.5f, 0.5f}, {0, 20},
                                                                      {820, 110});
    s.takeButton = MakeButton(askCard, "TakeButton", "take", {0.5f, 0}, {-190, 90}, {330, 110},
                              {0.22f, 0.68f, 0.32f, 1});
    s.leaveButton = MakeButton(askCard, "LeaveButton", "leave", {0.5f, 0}, {190, 90}, {330, 110},
                               {0.86f, 0.34f, 0.30f, 1});
    GameObject* askObj = GameObject::Create("AskController", &s.canvas->transform());
    s.ask = askObj->AddComponent<Dron::AskPanel>();
    s.ask->Ask = askPopup;
    s.ask->PaymentText = fare;
    Dron::AskPanel* ask = s.ask;
    quiet->Ask = ask;
    s.takeButton->onClick.Subscribe([ask] { ask->CloseAsk(true); });
    s.leaveButton->onClick.Subscribe([ask] { ask->CloseAsk(false); });

    // Finish panel: fare, tip, five stars and the pay-out button.
    GameObject* finCard = nullptr;
    auto* finPopup = Popup(s.canvas, "FinishPanel", {900, 620}, finCard);
    Label(finCard, "Title", "delivered", 52, ink)
        ->gameObject()
        .GetComponent<platform::RectTransform>()
        ->Place({0.5f, 1}, {0, -70}, {820, 80});
    GameObject* stars = Element("Stars", finCard, {0.5f, 1}, {0, -190}, {700, 110});
    s.finish = GameObject::Create("FinishController", &s.canvas->transform())
                   ->AddComponent<Dron::FinishPanel>();
    for (int i = 0; i < 5; ++i) {
        GameObject* star = Element("Star" + std::to_string(i + 1), stars, {0.5f, 0.5f},
                                   {-240.0f + 120 * i, 0}, {100, 100});
        auto* t = star->AddComponent<platform::Toggle>();
        t->interactable = false;
        t->look = platform::Toggle::Look::Star;
        s.finish->FinishStars.push_back(t);
    }
    quiet->Finish = s.finish;
    // The fare and the tip, each under its caption: the panel's own texts are kept unseen, and
    // what shows counts up to them.
    platform::Text* amounts[2] = {};
    const char* captionKeys[] = {"fare", "tip"};
    const Color amountColors[] = {ink, {0.15f, 0.62f, 0.25f, 1}};
    for (int i = 0; i < 2; ++i) {
        GameObject* cell = Element(i ? "TipsCell" : "MoneyCell", finCard, {0.5f, 0.5f},
                                   {i ? 200.0f : -200.0f, -20}, {360, 150});
        Label(cell, "Caption", captionKeys[i], 34, {0.45f, 0.45f, 0.5f, 1})
            ->gameObject()
            .GetComponent<platform::RectTransform>()
            ->Place({0.5f, 1}, {0, -22}, {340, 44});
        amounts[i] = Label(cell, i ? "Tips" : "Money", "", 56, Color(0, 0, 0, 0));
        amounts[i]->gameObject().GetComponent<platform::RectTransform>()->Place({0.5f, 0}, {0, 45},
                                                                                {340, 80});
        platform::Text* shown = Label(cell, "Shown", "", 56, amountColors[i]);
        shown->gameObject().GetComponent<platform::RectTransform>()->Place({0.5f, 0}, {0, 45},
                                                                           {340, 80});
        shown->gameObject().AddComponent<CountUp>()->Source = amounts[i];
    }
    platform::Text* money = amounts[0];
    platform::Text* tips = amounts[1];
    s.finishButton = MakeButton(finCard, "FinishButton", "ok", {0.5f, 0}, {0, 90}, {360, 110},
                                {0.95f, 0.66f, 0.12f, 1});
    s.finish->Panel = finPopup;
    s.finish->MoneyText = money;
    s.finish->TipsText = tips;
    Dron::FinishPanel* finish = s.finish;
    s.finishButton->onClick.Subscribe([finish] { finish->CloseFinish(); });

    // Flight controls: the stick bottom-left, the altitude slider bottom-right, the look area.
    GameObject* controls = Element("Controls", s.canvas, {0, 0}, {0, 0}, {0, 0});
    controls->GetComponent<platform::RectTransform>()->Stretch();
    GameObject* stick = Element("Joystick", controls, {0, 0}, {260, 260}, {360, 360});
    Panel(stick, {1, 1, 1, 0.18f}, 180);
    s.joystick = stick->AddComponent<platform::Joystick>();
    GameObject* alt = Element("AltitudeSlider", controls, {1, 0}, {-150, 300}, {150, 440});
    Panel(alt, {1, 1, 1, 0.18f}, 75);
    s.altitude = alt->AddComponent<platform::Joystick>();
    GameObject* look = Element("TouchArea", controls, {0.62f, 0.45f}, {0, 0}, {900, 600});
    s.lookArea = look->AddComponent<platform::TouchPad>();
    s.lookArea->sensitivity =
        2.5f;  // a swipe across half the area turns the drone about half round

    auto* keys = s.canvas->AddComponent<PanelKeys>();
    keys->ask = s.ask;
    keys->finish = s.finish;
    keys->take = s.takeButton;
    keys->leave = s.leaveButton;
    keys->done = s.finishButton;
    // The block while a window is on its way: it takes the pointer, so nothing is pressed.
    s.blockOverlay = GameObject::Create("BlockOverlay", &s.canvas->transform());
    s.blockOverlay->AddComponent<platform::RectTransform>()->Stretch();
    Panel(s.blockOverlay, {0.03f, 0.05f, 0.10f, 0.35f}, 0);
    s.blockOverlay->SetActive(false);
    s.canvas->AddComponent<Dron::BlockView>()->view = s.blockOverlay;
    return s;
}

GarageScreen BuildGarageScreen() {
    GarageScreen g;
    g.canvas = GameObject::Create("GarageCanvas");
    g.canvas->AddComponent<platform::Canvas>()->enabled(false);
    g.canvas->AddComponent<platform::RectTransform>();
    GameObject* backdrop = Element("Backdrop", g.canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    backdrop->GetComponent<platform::RectTransform>()->Stretch();
    // Clear: the stand's back wall is the garage's background (it still takes the pointer).
    Panel(backdrop, {0.10f, 0.12f, 0.18f, 0.0f}, 0);
    GameObject* title = Element("Title", g.canvas, {0.5f, 1}, {0, -90}, {900, 100});
    Label(title, "Text", "garage", 72, Color::white());

    // The drone's record: balance, rating, passengers delivered.
    const Color card{0.10f, 0.12f, 0.18f, 0.78f}, gold{1.0f, 0.80f, 0.16f, 1};
    GameObject* stats = Element("Stats", g.canvas, {0.5f, 1}, {0, -240}, {1200, 130});
    Panel(stats, card);
    const char* captions[] = {"coins", "stars", "passengers"};
    platform::Text** values[] = {&g.coins, &g.rating, &g.passengers};
    for (int i = 0; i < 3; ++i) {
        GameObject* cell = Element(std::string("Stat") + captions[i], stats, {0.5f, 0.5f},
                                   {-400.0f + 400 * i, 0}, {380, 120});
        Label(cell, "Caption", captions[i], 30, gold)
            ->gameObject()
            .GetComponent<platform::RectTransform>()
            ->Place({0.5f, 1}, {0, -24}, {360, 40});
        *values[i] = Label(cell, "Value", "", 50, Color::white());
        (*values[i])
            ->gameObject()
            .GetComponent<platform::RectTransform>()
            ->Place({0.5f, 0}, {0, 34}, {360, 60});
    }
    // The rating as stars, its number beside them.
    g.ratingStars =
        Element("RatingStars", &g.rating->gameObject().transform().parent()->gameObject(),
                {0.5f, 0}, {-45, 36}, {300, 60});
    g.rating->gameObject().GetComponent<platform::RectTransform>()->Place({0.5f, 0}, {150, 34},
                                                                          {90, 60});
    g.rating->fontSize(34);

    // One row per upgrade: name, level slider, buy button with its price.
    const char* names[] = {"speed", "capacity", "comfort"};
    const char* buttons[] = {"SpeedButton", "CapacityButton", "ComfortButton"};
    GameObject* rows[3] = {};
    for (int i = 0; i < 3; ++i) {
        GameObject* row = Element(std::string("Upgrade_") + names[i], g.canvas, {0.5f, 0.5f},
                                  {0, 130.0f - 150 * i}, {880, 130});
        rows[i] = row;
        Panel(row, card);
        Label(row, "Name", names[i], 44, Color::white())
            ->gameObject()
            .GetComponent<platform::RectTransform>()
            ->Place({0, 0.5f}, {140, 0}, {240, 80});
        GameObject* sliderObj = Element("Level", row, {0.5f, 0.5f}, {-50, 0}, {250, 34});
        Panel(sliderObj, {1, 1, 1, 0.25f}, 17);
        auto* slider = sliderObj->AddComponent<platform::Slider>();
        slider->wholeNumbers = true;
        slider->interactable = false;
        slider->minValue(1);
        slider->maxValue(10);
        g.levels[i] = slider;
        g.upgrades[i] = MakeButton(row, buttons[i], "", {1, 0.5f}, {-150, 0}, {260, 96},
                                   {0.22f, 0.68f, 0.32f, 1});
        // The price is the button's own label, so reaching the top level hides both together.
        g.prices[i] = g.upgrades[i]
                          ->gameObject()
                          .transform()
                          .GetChild(0)
                          ->gameObject()
                          .GetComponent<platform::Text>();
    }
    g.playButton = MakeButton(g.canvas, "PlayButton", "play", {0.5f, 0}, {0, 110}, {420, 120},
                              {0.95f, 0.66f, 0.12f, 1});

    // The colour panel: a swatch per colour id with its selection toggle and bought badge.
    GameObject* colors = Element("ColorPanel", g.canvas, {0, 0}, {480, 300}, {780, 250});
    g.colorPanelObject = colors;
    Panel(colors, card);
    g.colorPanel = colors->AddComponent<Dron::ColorlPanel>();
    auto* group = colors->AddComponent<platform::ToggleGroup>();
    for (int id = 0; id < Dron::ColorlPanel::ColorCount; ++id) {
        const auto color = DronData::DronColor::FromId(id);
        GameObject* swatch = Element("Swatch" + std::to_string(id), colors, {0, 1},
                                     {75.0f + 126 * id, -70}, {108, 96});
        Panel(swatch, Color(color->Color()), 20);
        // The swatch is the button (its clicks are recorded and replayed like any other); the
        // toggle inside only shows which colour is selected.
        g.swatches[id] = swatch->AddComponent<platform::Button>();
        GameObject* mark = Element("Selected", swatch, {0.5f, 0.5f}, {0, 0}, {60, 60});
        auto* toggle = mark->AddComponent<platform::Toggle>();
        toggle->interactable = false;
        toggle->group(group);
        GameObject* checker = Element("Bought", swatch, {1, 1}, {-14, -14}, {22, 22});
        Panel(checker, Color::white(), 11);
        checker->SetActive(false);
        g.colorPanel->Toggles.push_back(Dron::ColorToggle{toggle, checker});
        platform::Ref<platform::Toggle> target = toggle;
        g.swatches[id]->onClick.Subscribe([target] {
            if (target) target->isOn(true);
        });
    }
    g.applyButton = MakeButton(colors, "ApplyButton", "", {0.5f, 0}, {0, 64}, {360, 96},
                               {0.20f, 0.52f, 0.92f, 1});
    g.colorPanel->ButtonApply = g.applyButton;
    g.colorPanel->ButtonText = g.applyButton->gameObject()
                                   .transform()
                                   .GetChild(0)
                                   ->gameObject()
                                   .GetComponent<platform::Text>();
    // A double tap must not buy twice.
    auto* limiter = g.applyButton->gameObject().AddComponent<Dron::TapLimiter>();
    limiter->LimitedButton = g.applyButton;
    limiter->ButtonAction.Subscribe([panel = g.colorPanel] { panel->ApplyColor(); });
    // It shows only while the stand shows the default model.
    g.canvas->AddComponent<Dron::ColorPanelUIController>()->ColorPanel = colors;

    // Previous and next model, either side of the stand.
    for (int i = 0; i < 2; ++i) {
        g.modelButtons[i] = MakeButton(g.canvas, i ? "NextModel" : "PreviousModel", "", {0, 0.5f},
                                       {0, 0}, {110, 110}, {0.20f, 0.52f, 0.92f, 1});
        g.modelButtons[i]
            ->gameObject()
            .transform()
            .GetChild(0)
            ->gameObject()
            .GetComponent<platform::Text>()
            ->text(i ? ">" : "<");
        g.modelButtons[i]->gameObject().AddComponent<Dron::ChangeDroneButton>()->isButtonNext =
            i == 1;
    }
    GameObject* modelName = Element("ModelName", g.canvas, {0, 0.5f}, {0, 0}, {420, 64});
    Panel(modelName, card, 24);
    g.modelName = Label(modelName, "Text", "", 40, Color::white());

    // Wide: the stand on the left with the colours under it, the upgrades on the right. Tall:
    // the stand on top, then the colours, the upgrades and play. The stand's camera looks along
    // +z at the model from its own pivot; moving it sideways or down moves the model the other way.
    auto rect = [](GameObject* go) { return go->GetComponent<platform::RectTransform>(); };
    const struct {
        const char* name;
        float ratio;
        platform::Vector3 camera;
        Vector2 rowAnchor, rowAt, colorAnchor, colorAt, modelAnchor, modelGap, playAnchor, playAt;
    } shapes[] = {
        {"WideLayout",
         16.0f / 9.0f,
         {2.6f, -0.4f, 1.2f},
         {1, 0.5f},
         {-480, -20},
         {0, 0},
         {470, 175},
         {0, 0.5f},
         {90, 830},
         {1, 0},
         {-480, 110}},
        {"TallLayout",
         9.0f / 16.0f,
         {0, -2.4f, -5},
         {0.5f, 0.36f},
         {0, 0},
         {0.5f, 0.5f},
         {0, 0},
         {0.5f, 0.66f},
         {-460, 460},
         {0.5f, 0},
         {0, 110}},
    };
    auto* variations = g.canvas->AddComponent<Dron::AspectRatioVariations>();
    for (int k = 0; k < 2; ++k) {
        const auto& shape = shapes[k];
        GameObject* holder = GameObject::Create(shape.name, &g.canvas->transform());
        // Off until the window's shape picks it, so that picking it arranges the screen.
        holder->SetActive(false);
        auto* layout = holder->AddComponent<GarageLayout>();
        layout->cameraAt = shape.camera;
        for (int i = 0; i < 3; ++i)
            layout->places.push_back({rect(rows[i]),
                                      shape.rowAnchor,
                                      shape.rowAt + Vector2(0, 150.0f - 150 * i),
                                      {880, 130}});
        layout->places.push_back({rect(colors), shape.colorAnchor, shape.colorAt, {780, 250}});
        layout->places.push_back({rect(&g.modelButtons[0]->gameObject()),
                                  shape.modelAnchor,
                                  Vector2(shape.modelGap.x, 0),
                                  {110, 110}});
        layout->places.push_back({rect(&g.modelButtons[1]->gameObject()),
                                  shape.modelAnchor,
                                  Vector2(shape.modelGap.y, 0),
                                  {110, 110}});
        layout->places.push_back(
            {rect(&g.playButton->gameObject()), shape.playAnchor, shape.playAt, {420, 120}});
        g.layouts[k] = layout;
        variations->Configs.push_back({holder, shape.ratio});
    }
    return g;
}

void BuildSounds() {
    GameObject* sounds = GameObject::Create("Sounds");
    for (const char* name : {"Notify", "Finish", "Money", "Upgrade", "Click"}) {
        GameObject* go = GameObject::Create(name, &sounds->transform());
        go->AddComponent<platform::AudioSource>()->clip(name);
        go->AddComponent<Template::Sound>();
    }
}

}  // namespace content
