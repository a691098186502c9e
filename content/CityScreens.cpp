#include "content/CityScreens.h"

#include <array>
#include <cmath>

#include "content/AdOverlay.h"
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

// The spot moved by this much: the n-th of a row of like elements.
Spot Shifted(Spot spot, Vector2 by) {
    spot.pos += by;
    return spot;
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
        if (AdOverlay::CoversTheGame()) return;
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

namespace {

// The game screen's places, sizes and colours; each spot is from its element's anchor.
const struct GameLook {
    Color ink{0.12f, 0.13f, 0.18f, 1};
    Color gold{1.0f, 0.80f, 0.16f, 1};
    Color card{0.10f, 0.12f, 0.18f, 0.72f};
    Color green{0.15f, 0.62f, 0.25f, 1};

    // The coin and waiting counters, top left: a caption over a value.
    Spot coins{{0, 1}, {190, -70}, {330, 96}};
    Spot waiting{{0, 1}, {540, -70}, {330, 96}};
    Color waitingInk{0.75f, 0.62f, 1.0f, 1};
    Spot counterCaption{{0.5f, 1}, {0, -22}, {300, 40}};
    int counterCaptionSize = 30;
    Spot counterValue{{0.5f, 0}, {0, 30}, {300, 56}};
    int counterValueSize = 46;

    Spot missionLine{{0.5f, 1}, {0, -170}, {1100, 80}};
    int missionLineSize = 42;

    Spot garage{{1, 1}, {-180, -70}, {300, 96}};
    Color garageBlue{0.20f, 0.52f, 0.92f, 1};
    Spot badge{{1, 1}, {-8, -8}, {34, 34}};
    float badgeCorner = 17;
    Spot offer{{1, 1}, {-180, -180}, {300, 80}};
    Color offerOrange{0.95f, 0.45f, 0.20f, 1};
    Spot console{{0.5f, 1}, {0, -45}, {220, 90}};
    // Above the banner's place, so an ad strip never hides it.
    Spot saveWarning{{0.5f, 0}, {0, 170}, {760, 70}};
    Color warningRed{0.72f, 0.16f, 0.14f, 0.9f};
    int saveWarningSize = 36;

    // The popups: a dimmed backdrop and a light card.
    Color popupShade{0.05f, 0.07f, 0.12f, 0.55f};
    Color popupCard{0.98f, 0.97f, 0.94f, 1};
    float popupCorner = 36;

    Vector2 askCard{900, 520};
    Spot question{{0.5f, 1}, {0, -90}, {820, 90}};
    int questionSize = 48;
    Spot fare{{0.5f, 0.5f}, {0, 20}, {820, 110}};
    int fareSize = 72;
    Spot take{{0.5f, 0}, {-190, 90}, {330, 110}};
    Color takeGreen = kButtonGreen;
    Spot leave{{0.5f, 0}, {190, 90}, {330, 110}};
    Color leaveRed{0.86f, 0.34f, 0.30f, 1};

    Vector2 finishCard{900, 620};
    Spot finishTitle{{0.5f, 1}, {0, -70}, {820, 80}};
    int finishTitleSize = 52;
    Spot stars{{0.5f, 1}, {0, -190}, {700, 110}};
    Spot firstStar{{0.5f, 0.5f}, {-240, 0}, {100, 100}};
    float starStep = 120;
    // The fare's and the tip's cells, each a caption over the amount.
    Spot fareCell{{0.5f, 0.5f}, {-200, -20}, {360, 150}};
    Spot tipCell{{0.5f, 0.5f}, {200, -20}, {360, 150}};
    Spot amountCaption{{0.5f, 1}, {0, -22}, {340, 44}};
    int amountCaptionSize = 34;
    Color amountCaptionInk{0.45f, 0.45f, 0.5f, 1};
    Spot amount{{0.5f, 0}, {0, 45}, {340, 80}};
    int amountSize = 56;
    Spot finishButton{{0.5f, 0}, {0, 90}, {360, 110}};
    Color finishGold{0.95f, 0.66f, 0.12f, 1};

    Color controlTint{1, 1, 1, 0.18f};
    Spot stick{{0, 0}, {260, 260}, {360, 360}};
    float stickCorner = 180;
    Spot altitude{{1, 0}, {-150, 300}, {150, 440}};
    float altitudeCorner = 75;
    Spot lookArea{{0.62f, 0.45f}, {0, 0}, {900, 600}};
    // A swipe across half the area turns the drone about half round.
    float lookSensitivity = 2.5f;

    Color block{0.03f, 0.05f, 0.10f, 0.35f};
} kHud;

// A popup: a dimmed full-screen backdrop and an inner card that moves in; starts hidden.
Template::PopupPanel* Popup(GameObject* canvas, const std::string& name, Vector2 size,
                            GameObject*& card) {
    GameObject* root = GameObject::Create(name, &canvas->transform());
    root->SetActive(false);
    root->AddComponent<platform::RectTransform>()->Stretch();
    Panel(root, kHud.popupShade, 0);
    card = Element("Card", root, {0.5f, 0.5f}, {0, 0}, size);
    Panel(card, kHud.popupCard, kHud.popupCorner);
    auto* popup = root->AddComponent<Template::PopupPanel>();
    // The panels answer through their own buttons; a back tap must not close them unanswered.
    popup->HasBackButton = false;
    popup->HasFade = false;
    popup->UnClosedByBack = true;
    popup->InnerPanel = card;
    return popup;
}

// A counter on its card: the caption's key over the value; returns the value's text.
platform::Text* Counter(GameObject* canvas, const std::string& name, const Spot& spot,
                        const std::string& captionKey, const Color& captionInk) {
    GameObject* box = Element(name, canvas, spot);
    Panel(box, kHud.card);
    LabelAt(box, "Caption", captionKey, kHud.counterCaptionSize, captionInk, kHud.counterCaption);
    return LabelAt(box, "Value", "", kHud.counterValueSize, Color::white(), kHud.counterValue);
}

// The mission line under the counters; it fades while a panel is up (the returned fader is
// given the panels as they are made).
QuietUnderPanels* BuildMissionLine(GameScreen& s) {
    GameObject* line = Element("MissionLine", s.canvas, kHud.missionLine);
    s.missionLine = Label(line, "Text", "", kHud.missionLineSize, Color(1, 1, 1, 0));
    line->AddComponent<platform::CanvasGroup>();
    return line->AddComponent<QuietUnderPanels>();
}

// The garage button with its glow and badge, the offer button under it, the console's hidden
// button and the banner that warns of progress not being saved.
void BuildHudButtons(GameScreen& s) {
    s.garageButton =
        MakeLabelledButton(s.canvas, "GarageButton", "garage", kHud.garage, kHud.garageBlue).button;
    s.garageGlow = s.garageButton->gameObject().AddComponent<platform::Animator>();
    s.garageButton->gameObject().AddComponent<GlowPulse>();
    GameObject* badge = Element("UpgradeBadge", &s.garageButton->gameObject(), kHud.badge);
    s.upgradeBadge = Panel(badge, kHud.gold, kHud.badgeCorner);
    s.upgradeBadge->enabled(false);

    // The offer of the day, under the garage button; the configuration picks its window.
    s.offerButton = MakeLabelledButton(s.canvas, "OfferButton", "offer_hud_button", kHud.offer,
                                       kHud.offerOrange)
                        .button;
    // Testers open the log console with six taps here; players never see it.
    GameObject* consoleObj = Element("ConsoleButton", s.canvas, kHud.console);
    Panel(consoleObj, Color::white(), 0);
    s.consoleButton = consoleObj->AddComponent<platform::Button>();
    consoleObj->AddComponent<RovaLogging::ButtonLogger>(false);

    GameObject* warning = Element("SaveWarning", s.canvas, kHud.saveWarning);
    Panel(warning, kHud.warningRed);
    Label(warning, "Text", "progress_not_saved", kHud.saveWarningSize, Color::white());
    warning->SetActive(false);
    s.canvas->AddComponent<SaveWarning>()->banner = warning;
}

// The question panel: the fare and two answers.
void BuildAskPanel(GameScreen& s, QuietUnderPanels& quiet) {
    GameObject* card = nullptr;
    auto* popup = Popup(s.canvas, "AskPanel", kHud.askCard, card);
    // The question leaves the clock running (the modal mode holds the drone and the spawning
    // meanwhile): a clock that stopped and started again would be the moment the ad network
    // takes to show an interstitial, right as the group boards.
    popup->IsTimeScaleZero = false;
    LabelAt(card, "Question", "take_question", kHud.questionSize, kHud.ink, kHud.question);
    auto* fare = LabelAt(card, "Payment", "", kHud.fareSize, kHud.green, kHud.fare);
    s.takeButton = MakeLabelledButton(card, "TakeButton", "take", kHud.take, kHud.takeGreen).button;
    s.leaveButton =
        MakeLabelledButton(card, "LeaveButton", "leave", kHud.leave, kHud.leaveRed).button;
    GameObject* askObj = GameObject::Create("AskController", &s.canvas->transform());
    s.ask = askObj->AddComponent<Dron::AskPanel>();
    s.ask->Ask = popup;
    s.ask->PaymentText = fare;
    Dron::AskPanel* ask = s.ask;
    quiet.Ask = ask;
    s.takeButton->onClick.Subscribe([ask] { ask->CloseAsk(true); });
    s.leaveButton->onClick.Subscribe([ask] { ask->CloseAsk(false); });
}

// The finish panel: fare, tip, five stars and the pay-out button.
void BuildFinishPanel(GameScreen& s, QuietUnderPanels& quiet) {
    GameObject* card = nullptr;
    auto* popup = Popup(s.canvas, "FinishPanel", kHud.finishCard, card);
    LabelAt(card, "Title", "delivered", kHud.finishTitleSize, kHud.ink, kHud.finishTitle);
    GameObject* stars = Element("Stars", card, kHud.stars);
    s.finish = GameObject::Create("FinishController", &s.canvas->transform())
                   ->AddComponent<Dron::FinishPanel>();
    for (int i = 0; i < 5; ++i) {
        GameObject* star = Element("Star" + std::to_string(i + 1), stars,
                                   Shifted(kHud.firstStar, {kHud.starStep * i, 0}));
        auto* t = star->AddComponent<platform::Toggle>();
        t->interactable = false;
        t->look = platform::Toggle::Look::Star;
        s.finish->FinishStars.push_back(t);
    }
    quiet.Finish = s.finish;
    // The fare and the tip, each under its caption: the panel's own texts are kept unseen, and
    // what shows counts up to them.
    const struct {
        const char *cell, *captionKey, *amount;
        const Spot& spot;
        const Color& ink;
    } cells[] = {{"MoneyCell", "fare", "Money", kHud.fareCell, kHud.ink},
                 {"TipsCell", "tip", "Tips", kHud.tipCell, kHud.green}};
    platform::Text* amounts[2] = {};
    for (int i = 0; i < 2; ++i) {
        GameObject* cell = Element(cells[i].cell, card, cells[i].spot);
        LabelAt(cell, "Caption", cells[i].captionKey, kHud.amountCaptionSize, kHud.amountCaptionInk,
                kHud.amountCaption);
        amounts[i] =
            LabelAt(cell, cells[i].amount, "", kHud.amountSize, Color(0, 0, 0, 0), kHud.amount);
        platform::Text* shown =
            LabelAt(cell, "Shown", "", kHud.amountSize, cells[i].ink, kHud.amount);
        shown->gameObject().AddComponent<CountUp>()->Source = amounts[i];
    }
    s.finishButton =
        MakeLabelledButton(card, "FinishButton", "ok", kHud.finishButton, kHud.finishGold).button;
    s.finish->Panel = popup;
    s.finish->MoneyText = amounts[0];
    s.finish->TipsText = amounts[1];
    Dron::FinishPanel* finish = s.finish;
    s.finishButton->onClick.Subscribe([finish] { finish->CloseFinish(); });
}

// The flight controls: the stick bottom-left, the altitude slider bottom-right, the look area.
void BuildFlightControls(GameScreen& s) {
    GameObject* controls = Element("Controls", s.canvas, {0, 0}, {0, 0}, {0, 0});
    controls->GetComponent<platform::RectTransform>()->Stretch();
    GameObject* stick = Element("Joystick", controls, kHud.stick);
    Panel(stick, kHud.controlTint, kHud.stickCorner);
    s.joystick = stick->AddComponent<platform::Joystick>();
    GameObject* alt = Element("AltitudeSlider", controls, kHud.altitude);
    Panel(alt, kHud.controlTint, kHud.altitudeCorner);
    s.altitude = alt->AddComponent<platform::Joystick>();
    GameObject* look = Element("TouchArea", controls, kHud.lookArea);
    s.lookArea = look->AddComponent<platform::TouchPad>();
    s.lookArea->sensitivity = kHud.lookSensitivity;
}

// The panels' keys, and the block while a window is on its way: it takes the pointer, so
// nothing is pressed.
void BuildKeysAndBlock(GameScreen& s) {
    auto* keys = s.canvas->AddComponent<PanelKeys>();
    keys->ask = s.ask;
    keys->finish = s.finish;
    keys->take = s.takeButton;
    keys->leave = s.leaveButton;
    keys->done = s.finishButton;
    s.blockOverlay = GameObject::Create("BlockOverlay", &s.canvas->transform());
    s.blockOverlay->AddComponent<platform::RectTransform>()->Stretch();
    Panel(s.blockOverlay, kHud.block, 0);
    s.blockOverlay->SetActive(false);
    s.canvas->AddComponent<Dron::BlockView>()->view = s.blockOverlay;
}

}  // namespace

GameScreen BuildGameScreen() {
    GameScreen s;
    s.canvas = GameObject::Create("GameCanvas");
    s.canvas->AddComponent<platform::Canvas>();
    s.canvas->AddComponent<platform::RectTransform>();
    s.coins = Counter(s.canvas, "Coins", kHud.coins, "coins", kHud.gold);
    s.waiting = Counter(s.canvas, "Waiting", kHud.waiting, "waiting", kHud.waitingInk);
    QuietUnderPanels* quiet = BuildMissionLine(s);
    BuildHudButtons(s);
    BuildAskPanel(s, *quiet);
    BuildFinishPanel(s, *quiet);
    BuildFlightControls(s);
    BuildKeysAndBlock(s);
    return s;
}

namespace {

// The garage's places, sizes and colours; each spot is from its element's anchor. The rows, the
// colour panel, the model buttons and play move with the window's shape (kGarageShapes).
const struct GarageLook {
    // Clear: the stand's back wall is the garage's background (the backdrop still takes the
    // pointer), so the model shows in the colour being chosen.
    Color backdrop{0.10f, 0.12f, 0.18f, 0.0f};
    Color card{0.10f, 0.12f, 0.18f, 0.78f};
    Color gold{1.0f, 0.80f, 0.16f, 1};
    Color buyGreen = kButtonGreen;
    Color blue{0.20f, 0.52f, 0.92f, 1};
    Color playGold{0.95f, 0.66f, 0.12f, 1};
    Color levelTrack{1, 1, 1, 0.25f};

    Spot title{{0.5f, 1}, {0, -90}, {900, 100}};
    int titleSize = 72;

    Spot stats{{0.5f, 1}, {0, -240}, {1200, 130}};
    Spot firstStat{{0.5f, 0.5f}, {-400, 0}, {380, 120}};
    float statStep = 400;
    Spot statCaption{{0.5f, 1}, {0, -24}, {360, 40}};
    int statCaptionSize = 30;
    Spot statValue{{0.5f, 0}, {0, 34}, {360, 60}};
    int statValueSize = 50;
    // The rating's stars and, beside them, its number in a smaller type.
    Spot ratingStars{{0.5f, 0}, {-45, 36}, {300, 60}};
    Spot ratingValue{{0.5f, 0}, {150, 34}, {90, 60}};
    int ratingSize = 34;

    Spot firstRow{{0.5f, 0.5f}, {0, 130}, {880, 130}};
    float rowStep = 150;
    Spot rowName{{0, 0.5f}, {140, 0}, {240, 80}};
    int rowNameSize = 44;
    Spot level{{0.5f, 0.5f}, {-50, 0}, {250, 34}};
    float levelCorner = 17;
    Spot buy{{1, 0.5f}, {-150, 0}, {260, 96}};

    Spot play{{0.5f, 0}, {0, 110}, {420, 120}};

    Spot colors{{0, 0}, {480, 300}, {780, 250}};
    Spot firstSwatch{{0, 1}, {75, -70}, {108, 96}};
    float swatchStep = 126;
    float swatchCorner = 20;
    Spot selected{{0.5f, 0.5f}, {0, 0}, {60, 60}};
    Spot bought{{1, 1}, {-14, -14}, {22, 22}};
    float boughtCorner = 11;
    Spot apply{{0.5f, 0}, {0, 64}, {360, 96}};

    Spot modelButton{{0, 0.5f}, {0, 0}, {110, 110}};
    Spot modelName{{0, 0.5f}, {0, 0}, {420, 64}};
    float modelNameCorner = 24;
    int modelNameSize = 40;
} kGarage;

// Wide: the stand on the left with the colours under it, the upgrades on the right. Tall: the
// stand on top, then the colours, the upgrades and play. The stand's camera looks along +z at
// the model from its own pivot; moving it sideways or down moves the model the other way.
struct GarageShape {
    const char* name;
    float ratio;
    platform::Vector3 camera;
    // The middle row's place (the others a kGarage.rowStep above and below), the colour panel's,
    // the model buttons' anchor with the previous and the next one's x, and play's.
    Vector2 rowAnchor, rowAt, colorAnchor, colorAt, modelAnchor, modelGap, playAnchor, playAt;
};
const GarageShape kGarageShapes[] = {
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

// The hidden canvas, its clear backdrop and the title.
void BuildGarageFrame(GarageScreen& g) {
    g.canvas = GameObject::Create("GarageCanvas");
    g.canvas->AddComponent<platform::Canvas>()->enabled(false);
    g.canvas->AddComponent<platform::RectTransform>();
    GameObject* backdrop = Element("Backdrop", g.canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    backdrop->GetComponent<platform::RectTransform>()->Stretch();
    Panel(backdrop, kGarage.backdrop, 0);
    Label(Element("Title", g.canvas, kGarage.title), "Text", "garage", kGarage.titleSize,
          Color::white());
}

// The drone's record: balance, rating (as stars with its number) and passengers delivered.
void BuildGarageStats(GarageScreen& g) {
    GameObject* stats = Element("Stats", g.canvas, kGarage.stats);
    Panel(stats, kGarage.card);
    const char* captions[] = {"coins", "stars", "passengers"};
    platform::Text** values[] = {&g.coins, &g.rating, &g.passengers};
    for (int i = 0; i < 3; ++i) {
        GameObject* cell = Element(std::string("Stat") + captions[i], stats,
                                   Shifted(kGarage.firstStat, {kGarage.statStep * i, 0}));
        LabelAt(cell, "Caption", captions[i], kGarage.statCaptionSize, kGarage.gold,
                kGarage.statCaption);
        *values[i] =
            LabelAt(cell, "Value", "", kGarage.statValueSize, Color::white(), kGarage.statValue);
    }
    g.ratingStars =
        Element("RatingStars", &g.rating->gameObject().transform().parent()->gameObject(),
                kGarage.ratingStars);
    PlaceAt(g.rating->gameObject(), kGarage.ratingValue);
    g.rating->fontSize(kGarage.ratingSize);
}

// One row per upgrade: name, level slider, buy button with its price; returns the rows.
std::array<GameObject*, 3> BuildUpgradeRows(GarageScreen& g) {
    const char* names[] = {"speed", "capacity", "comfort"};
    const char* buttons[] = {"SpeedButton", "CapacityButton", "ComfortButton"};
    std::array<GameObject*, 3> rows{};
    for (int i = 0; i < 3; ++i) {
        GameObject* row = Element(std::string("Upgrade_") + names[i], g.canvas,
                                  Shifted(kGarage.firstRow, {0, -kGarage.rowStep * i}));
        rows[i] = row;
        Panel(row, kGarage.card);
        LabelAt(row, "Name", names[i], kGarage.rowNameSize, Color::white(), kGarage.rowName);
        GameObject* sliderObj = Element("Level", row, kGarage.level);
        Panel(sliderObj, kGarage.levelTrack, kGarage.levelCorner);
        auto* slider = sliderObj->AddComponent<platform::Slider>();
        slider->wholeNumbers = true;
        slider->interactable = false;
        slider->minValue(1);
        slider->maxValue(10);
        g.levels[i] = slider;
        const LabelledButton buy =
            MakeLabelledButton(row, buttons[i], "", kGarage.buy, kGarage.buyGreen);
        g.upgrades[i] = buy.button;
        // The price is the button's own label, so reaching the top level hides both together.
        g.prices[i] = buy.label;
    }
    return rows;
}

// The colour panel: a swatch per colour id with its selection toggle and bought badge, and the
// apply/buy button.
void BuildColorPanel(GarageScreen& g) {
    GameObject* colors = Element("ColorPanel", g.canvas, kGarage.colors);
    g.colorPanelObject = colors;
    Panel(colors, kGarage.card);
    g.colorPanel = colors->AddComponent<Dron::ColorlPanel>();
    auto* group = colors->AddComponent<platform::ToggleGroup>();
    for (int id = 0; id < Dron::ColorlPanel::ColorCount; ++id) {
        const auto color = DronData::DronColor::FromId(id);
        GameObject* swatch = Element("Swatch" + std::to_string(id), colors,
                                     Shifted(kGarage.firstSwatch, {kGarage.swatchStep * id, 0}));
        Panel(swatch, Color(color->Color()), kGarage.swatchCorner);
        // The swatch is the button (its clicks are recorded and replayed like any other); the
        // toggle inside only shows which colour is selected.
        g.swatches[id] = swatch->AddComponent<platform::Button>();
        GameObject* mark = Element("Selected", swatch, kGarage.selected);
        auto* toggle = mark->AddComponent<platform::Toggle>();
        toggle->interactable = false;
        toggle->group(group);
        GameObject* checker = Element("Bought", swatch, kGarage.bought);
        Panel(checker, Color::white(), kGarage.boughtCorner);
        checker->SetActive(false);
        g.colorPanel->Toggles.push_back(Dron::ColorToggle{toggle, checker});
        platform::Ref<platform::Toggle> target = toggle;
        g.swatches[id]->onClick.Subscribe([target] {
            if (target) target->isOn(true);
        });
    }
    const LabelledButton apply =
        MakeLabelledButton(colors, "ApplyButton", "", kGarage.apply, kGarage.blue);
    g.applyButton = apply.button;
    g.colorPanel->ButtonApply = g.applyButton;
    g.colorPanel->ButtonText = apply.label;
    // A double tap must not buy twice.
    auto* limiter = g.applyButton->gameObject().AddComponent<Dron::TapLimiter>();
    limiter->LimitedButton = g.applyButton;
    limiter->ButtonAction.Subscribe([panel = g.colorPanel] { panel->ApplyColor(); });
    // It shows only while the stand shows the default model.
    g.canvas->AddComponent<Dron::ColorPanelUIController>()->ColorPanel = colors;
}

// Previous and next model, either side of the stand, and the model's name between them.
void BuildModelButtons(GarageScreen& g) {
    for (int i = 0; i < 2; ++i) {
        const LabelledButton made = MakeLabelledButton(g.canvas, i ? "NextModel" : "PreviousModel",
                                                       "", kGarage.modelButton, kGarage.blue);
        g.modelButtons[i] = made.button;
        made.label->text(i ? ">" : "<");
        made.button->gameObject().AddComponent<Dron::ChangeDroneButton>()->isButtonNext = i == 1;
    }
    GameObject* modelName = Element("ModelName", g.canvas, kGarage.modelName);
    Panel(modelName, kGarage.card, kGarage.modelNameCorner);
    g.modelName = Label(modelName, "Text", "", kGarage.modelNameSize, Color::white());
}

// One arrangement per window shape, each placing the rows, the colours, the model buttons and
// play, and the stand's camera.
void BuildGarageLayouts(GarageScreen& g, const std::array<GameObject*, 3>& rows) {
    auto rect = [](GameObject* go) { return go->GetComponent<platform::RectTransform>(); };
    auto* variations = g.canvas->AddComponent<Dron::AspectRatioVariations>();
    for (int k = 0; k < 2; ++k) {
        const GarageShape& shape = kGarageShapes[k];
        GameObject* holder = GameObject::Create(shape.name, &g.canvas->transform());
        // Off until the window's shape picks it, so that picking it arranges the screen.
        holder->SetActive(false);
        auto* layout = holder->AddComponent<GarageLayout>();
        layout->cameraAt = shape.camera;
        for (int i = 0; i < 3; ++i)
            layout->places.push_back(
                {rect(rows[i]), shape.rowAnchor,
                 shape.rowAt + Vector2(0, kGarage.rowStep - kGarage.rowStep * i),
                 kGarage.firstRow.size});
        layout->places.push_back(
            {rect(g.colorPanelObject), shape.colorAnchor, shape.colorAt, kGarage.colors.size});
        for (int i = 0; i < 2; ++i)
            layout->places.push_back({rect(&g.modelButtons[i]->gameObject()), shape.modelAnchor,
                                      Vector2(i ? shape.modelGap.y : shape.modelGap.x, 0),
                                      kGarage.modelButton.size});
        layout->places.push_back(
            {rect(&g.playButton->gameObject()), shape.playAnchor, shape.playAt, kGarage.play.size});
        g.layouts[k] = layout;
        variations->Configs.push_back({holder, shape.ratio});
    }
}

}  // namespace

GarageScreen BuildGarageScreen() {
    GarageScreen g;
    BuildGarageFrame(g);
    BuildGarageStats(g);
    const std::array<GameObject*, 3> rows = BuildUpgradeRows(g);
    g.playButton =
        MakeLabelledButton(g.canvas, "PlayButton", "play", kGarage.play, kGarage.playGold).button;
    BuildColorPanel(g);
    BuildModelButtons(g);
    BuildGarageLayouts(g, rows);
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
