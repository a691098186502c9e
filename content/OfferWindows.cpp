#include "content/OfferWindows.h"

#include <memory>
#include <vector>

#include "bonus/offers/AnaliticsBridge.h"
#include "bonus/offers/CustomAnalyticsSender.h"
#include "bonus/offers/OfferAnalytics.h"
#include "content/AdOverlay.h"
#include "content/InputRecording.h"
#include "content/ScreenParts.h"
#include "game/core/ContentManager.h"
#include "game/drone/DronData.h"
#include "game/drone/UpgradePrices.h"
#include "game/flight/JetView.h"
#include "game/garage/ColorlPanel.h"
#include "localization/Localizator.h"
#include "platform/base/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Time.h"
#include "platform/device/SystemInfo.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "remote/balancer/GCCconfigsHandler.h"
#include "remote/components/AcsBaseBehaviour.h"
#include "remote/components/BottomBannerManager.h"
#include "remote/components/CrossHandlers.h"
#include "remote/components/OfferButtonTextParser.h"
#include "remote/interstitial/AcsInfoManager.h"
#include "remote/interstitial/BlockManager.h"
#include "remote/interstitial/InterstitialButtons.h"
#include "remote/interstitial/InterstitialContainer.h"
#include "remote/interstitial/InterstitialManager.h"
#include "remote/interstitial/InterstitialWindow.h"
#include "remote/interstitial/InterstitialWindowController.h"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vector2;
namespace IM = GameDev::InterstitialManager;
namespace OT = GameDev::OfferTemplates;

namespace {

const Color kInk{0.12f, 0.13f, 0.18f, 1};
const Color kGo{0.22f, 0.68f, 0.32f, 1};
const Color kLater{0.55f, 0.57f, 0.62f, 1};
const Color kGarage{0.16f, 0.36f, 0.78f, 1};

// Seconds of real time the screen stays blocked while a delayed mark waits for its window.
constexpr float kBlockSeconds = 1.0f;

// The drone's balance while a city is up, else 0.
int Coins() {
    OfferScreen* screen = OfferScreen::Instance.get();
    Dron::ContentManager* cm = screen ? screen->city.get() : nullptr;
    return cm && cm->JView && cm->JView->dronData ? cm->JView->dronData->stats.Coins() : 0;
}

// A window's text with today's numbers: {price} a new colour's price, {coins} the balance.
class OfferText : public platform::Component {
  public:
    // Given at construction: a window's instance wakes inside the call that adds the text.
    OfferText(std::string key, platform::Text* text) : key(std::move(key)), text(text) {}
    std::string key;
    platform::Ref<platform::Text> text;
    void OnEnable() override {
        if (!text) return;
        std::string t = Localizator::GetString(key);
        platform::ReplaceAll(t, "{price}", std::to_string(DronData::UpgradePrices::ColorUpgrade()));
        platform::ReplaceAll(t, "{coins}", std::to_string(Coins()));
        text->text(t);
    }
};

// Opens the garage once its window has closed (it sits after the close on the same button).
class OfferGarageButton : public GameDev::Extensions::AbstractButtonView {
  public:
    void OnButtonClicked() override {
        OfferScreen* screen = OfferScreen::Instance.get();
        if (screen && screen->city) screen->city->SetModeGarage();
    }
};

// The "Interstitial" / id / member path of a window's configuration values.
std::string ConfigPath(const std::string& id, const std::string& member) {
    return "Interstitial/" + id + "/" + member;
}

// A button of a window that closes it and starts the window's cooldown. Its analytics word
// "choice" is set first, so the window's close event carries it.
platform::Button* CloseButton(GameObject* card, const std::string& name, const std::string& key,
                              Vector2 pos, Vector2 size, const Color& c,
                              const IM::InterstitialWindowPtr& window,
                              const IM::InterstitialDataPtr& data) {
    platform::Button* b =
        MakeButton(card, name, key, {0.5f, 0}, pos, size, c, TextTable::Framework);
    auto* choice = b->gameObject().AddComponent<OT::ButtonSetAnalyticsKey>();
    choice->key = "choice";
    choice->value = name;
    auto* close = b->gameObject().AddComponent<IM::InterstitialButton>();
    close->interstitialWindow = window;
    close->interstitialAction = IM::InterstitialAction::Close;
    b->gameObject().AddComponent<IM::TimeButton>()->interstitialData = data;
    return b;
}

// The common frame of a window: a dimmed backdrop that takes the pointer, a card, a title.
// The window is built inactive, so that its components wake with their settings when the
// controller shows it. While it is open the banner is off; its opening and closing are
// analytics events with the window's name (and the button that closed it).
GameObject* WindowFrame(platform::Transform* parent, const std::string& id, Vector2 size,
                        const std::string& titleKey, const Color& accent, GameObject*& card) {
    GameObject* root = GameObject::Create(id, parent);
    root->SetActive(false);
    root->AddComponent<platform::RectTransform>()->Stretch();
    root->AddComponent<OT::BottomBannerManager>()->bottomBannerWhenActive =
        OT::BottomBannerWhenActive::Hide;
    // No delay: the words are read as the window opens or closes, before another one opens.
    auto* opened = root->AddComponent<OT::CustomEnableAnalyticsSender>();
    opened->eventName = OFFER_OPEN_EVENT;
    opened->paramKeys = {"name"};
    opened->delay = 0;
    auto* closed = root->AddComponent<OT::CustomDisableAnalyticsSender>();
    closed->eventName = OFFER_CLOSE_EVENT;
    closed->paramKeys = {"name", "choice"};
    closed->delay = 0;
    Panel(root, {0.03f, 0.05f, 0.10f, 0.6f}, 0);
    card = Element("Card", root, {0.5f, 0.5f}, {0, 0}, size);
    Panel(card, {0.98f, 0.97f, 0.94f, 1}, 36);
    GameObject* stripe = Element("Stripe", card, {0.5f, 1}, {0, -14}, {size.x - 80, 10});
    Panel(stripe, accent, 5);
    // The configuration may give the title per language; without it, the table's.
    platform::Text* title = Label(Element("Title", card, {0.5f, 1}, {0, -90}, {size.x - 100, 90}),
                                  "Text", titleKey, 58, kInk, TextTable::Framework);
    title->gameObject().AddComponent<OT::AcsTextChanger>()->acsDataKey = ConfigPath(id, "title");
    return root;
}

// A body line whose numbers are filled in each time the window opens; its element.
GameObject* BodyText(GameObject* card, const std::string& name, const std::string& key, Vector2 pos,
                     Vector2 size, int fontSize) {
    GameObject* element = Element(name, card, {0.5f, 0.5f}, pos, size);
    platform::Text* text = Label(element, "Text", "", fontSize, kInk);
    text->gameObject().AddComponent<OfferText>(key, text);
    return element;
}

// The two answers of a window that points to the garage: not now, or there at once. The
// garage button's label is the configuration's offer button text when it has one.
void LaterAndGarage(GameObject* card, const std::string& laterKey,
                    const IM::InterstitialWindowPtr& window, const IM::InterstitialDataPtr& data) {
    CloseButton(card, OFFER_CLOSE_BUTTON, laterKey, {-230, 90}, {380, 110}, kLater, window, data);
    const bool configured =
        !OT::OfferButtonTextParser::CurrentButtonText(data, platform::SystemInfo::systemLanguage())
             .empty();
    platform::Button* go = CloseButton(card, "GarageButton", configured ? "" : "offer_to_garage",
                                       {230, 90}, {380, 110}, kGarage, window, data);
    go->gameObject().AddComponent<OfferGarageButton>();
    if (platform::Transform* label = configured ? go->transform().Find("Label") : nullptr)
        label->gameObject().AddComponent<OT::OfferButtonText>()->interstitialData = data;
}

using Builder = GameObject* (*)(platform::Transform*, const IM::InterstitialWindowPtr&,
                                const IM::InterstitialDataPtr&);

GameObject* BuildWelcome(platform::Transform* parent, const IM::InterstitialWindowPtr& window,
                         const IM::InterstitialDataPtr& data) {
    GameObject* card = nullptr;
    GameObject* root =
        WindowFrame(parent, WINDOW_WELCOME, {1100, 640}, "offer_welcome_title", kGo, card);
    BodyText(card, "Body", "offer_welcome_text", {0, 70}, {980, 170}, 38);
    // The controls' line comes a moment after the welcome, as the configuration times it.
    GameObject* keys = BodyText(card, "Keys", "offer_welcome_keys", {0, -70}, {980, 90}, 30);
    keys->SetActive(false);
    auto* timer = root->AddComponent<OT::AcsTimer>();
    timer->acsDataKey = ConfigPath(WINDOW_WELCOME, "keys_delay");
    timer->obj = {keys};
    CloseButton(card, OFFER_CLOSE_BUTTON, "offer_welcome_go", {230, 95}, {380, 110}, kGo, window,
                data);
    // What's new: this window makes way for the colour offer.
    IM::InterstitialContainer* container = IM::InterstitialContainer::Instance.get();
    const IM::InterstitialDataPtr offer = container ? (*container)[WINDOW_COLOR_OFFER] : nullptr;
    if (offer && offer->interstitialWindow) {
        platform::Button* news = CloseButton(card, "WhatsNewButton", "offer_whats_new", {-230, 95},
                                             {380, 110}, kGarage, window, data);
        auto* open = news->gameObject().AddComponent<IM::InterstitialButton>();
        open->interstitialWindow = offer->interstitialWindow;
        open->interstitialAction = IM::InterstitialAction::Open;
    }
    return root;
}

GameObject* BuildColorOffer(platform::Transform* parent, const IM::InterstitialWindowPtr& window,
                            const IM::InterstitialDataPtr& data) {
    GameObject* card = nullptr;
    GameObject* root = WindowFrame(parent, WINDOW_COLOR_OFFER, {1100, 620}, "offer_color_title",
                                   {0.95f, 0.45f, 0.20f, 1}, card);
    // The configuration picks the window's look: the six coats of the garage as swatches, or
    // the price of a new coat; with neither, the text alone.
    GameObject* swatches = Element("Swatches", card, {0.5f, 0.5f}, {0, 90}, {700, 90});
    // The coats are the garage's own, by colour id, so the offer shows what the garage sells.
    for (int i = 0; i < Dron::ColorlPanel::ColorCount; ++i)
        Panel(Element("Swatch" + std::to_string(i), swatches, {0.5f, 0.5f},
                      {-275.0f + 110.0f * static_cast<float>(i), 0}, {84, 84}),
              Color(DronData::DronColor::FromId(i)->Color()), 42);
    GameObject* price = Element("Price", card, {0.5f, 0.5f}, {0, 90}, {420, 90});
    Panel(price, {1.0f, 0.80f, 0.16f, 1}, 45);
    platform::Text* priceText = Label(price, "Text", "", 44, kInk);
    priceText->gameObject().AddComponent<OfferText>("offer_color_price", priceText);
    auto* look = root->AddComponent<OT::AcsEnableObject>();
    look->acsDataKey = ConfigPath(WINDOW_COLOR_OFFER, "look");
    look->objectKeys = {{"Swatches", swatches}, {"Price", price}};
    // A badge over the card's corner, when the configuration runs the offer as a limited one.
    GameObject* badge = Element("Badge", card, {1, 1}, {-120, 10}, {260, 64});
    Panel(badge, {0.90f, 0.22f, 0.22f, 1}, 32);
    Label(badge, "Text", "offer_limited", 32, Color::white(), TextTable::Framework);
    auto* limited = root->AddComponent<OT::AcsBoolEnable>();
    limited->acsDataKey = ConfigPath(WINDOW_COLOR_OFFER, "show_badge");
    limited->obj = {badge};
    BodyText(card, "Body", "offer_color_text", {0, -40}, {980, 120}, 38);
    LaterAndGarage(card, "offer_later", window, data);
    return root;
}

GameObject* BuildGarageTip(platform::Transform* parent, const IM::InterstitialWindowPtr& window,
                           const IM::InterstitialDataPtr& data) {
    GameObject* card = nullptr;
    GameObject* root =
        WindowFrame(parent, WINDOW_GARAGE_TIP, {1100, 620}, "offer_garage_title", kGarage, card);
    BodyText(card, "Body", "offer_garage_text", {0, 60}, {980, 170}, 38);
    BodyText(card, "Coins", "offer_garage_coins", {0, -60}, {980, 70}, 34);
    LaterAndGarage(card, "offer_not_now", window, data);
    return root;
}

// One window with its data: the template copies the builder's tree; it holds the window and
// its data only weakly, so the three do not keep each other alive.
IM::InterstitialDataPtr MakeWindow(const std::string& id, Builder build) {
    auto window = std::make_shared<IM::InterstitialWindow>();
    window->id = id;
    auto data = std::make_shared<IM::InterstitialData>(id, 60, window);
    std::weak_ptr<IM::InterstitialWindow> weakWindow = window;
    std::weak_ptr<IM::InterstitialData> weakData = data;
    window->windowTemplate =
        platform::Prefab(id, [weakWindow, weakData, build](platform::Transform* parent) {
            auto w = weakWindow.lock();
            auto d = weakData.lock();
            return w && d ? build(parent, w, d) : nullptr;
        });
    return data;
}

}  // namespace

bool OfferScreen::Showing() {
    return Instance &&
           (Instance->OpenWindow() || Instance->returnFrame_ == platform::Time::frameCount());
}

GameObject* OfferScreen::OpenWindow() const {
    if (!controller || !controller->currentInterstitialWindow) return nullptr;
    GameObject* go = controller->currentInterstitialWindow->interstitialWindow.get();
    return go && go->activeInHierarchy() ? go : nullptr;
}

platform::Button* OfferScreen::OpenCloseButton() const {
    GameObject* window = OpenWindow();
    platform::Transform* t =
        window ? window->transform().Find(std::string("Card/") + OFFER_CLOSE_BUTTON) : nullptr;
    return t ? t->gameObject().GetComponent<platform::Button>() : nullptr;
}

void OfferScreen::Awake() {
    Instance = this;
}

void OfferScreen::Update() {
    using platform::Input;
    using platform::KeyCode;
    if (!Input::GetKeyDown(KeyCode::Return)) return;
    // An ad or the consent dialog above the window has the keys: the press is theirs.
    if (AdOverlay::Showing()) return;
    if (platform::Button* close = OpenCloseButton()) {
        close->Press();
        returnFrame_ = platform::Time::frameCount();
    }
}

GameObject* BuildOffers(const OffersOptions& options) {
    // A replay starts as its run did: the same launch number and the same document.
    if (options.player) {
        if (options.player->session())
            platform::Prefs::SetInt(IM::InterstitialManager::sessionKey,
                                    *options.player->session() - 1);
        if (options.player->document())
            GCCconfigsHandler::givenDocument = *options.player->document();
    }

    const std::vector<IM::InterstitialDataPtr> windows = {
        MakeWindow(WINDOW_WELCOME, BuildWelcome),
        MakeWindow(WINDOW_COLOR_OFFER, BuildColorOffer),
        MakeWindow(WINDOW_GARAGE_TIP, BuildGarageTip),
    };

    // The offer analytics come first: they name a window before the screen shows it, so the
    // window's own events carry its name.
    GameObject* analytics = GameObject::Create("OfferAnalytics");
    analytics->AddComponent<GameDev::OfferTemplates::AnaliticsBridge>();
    analytics->AddComponent<GameDev::OfferTemplates::OfferAnalytics>();
    // The start hid the banner: the windows give back that state when they close.
    OT::BottomBannerManager::currentActivity = false;

    // The screen comes next, so the scheduler's first window finds it listening.
    GameObject* canvasObj = GameObject::Create("OfferCanvas");
    GameObject::DontDestroyOnLoad(canvasObj);
    // Above the game's screens, below the ads.
    canvasObj->AddComponent<platform::Canvas>()->sortingOrder = 50;
    canvasObj->AddComponent<platform::RectTransform>();
    auto* screen = canvasObj->AddComponent<OfferScreen>();
    screen->controller = canvasObj->AddComponent<IM::InterstitialWindowController>();

    GameObject* root = GameObject::Create("Offers");
    GameObject::DontDestroyOnLoad(root);
    root->AddComponent<IM::InterstitialContainer>()->interstitialDatas = windows;
    root->AddComponent<IM::BlockManager>()->duration = kBlockSeconds;
    auto* schedule = root->AddComponent<IM::AcsInfoManager>();
    schedule->interstitialData = windows;
    // Unknown ids in a document fall back to a look at the garage: always true, never pushy.
    schedule->defaultInterstitial = windows[2];
    schedule->defaultStartInterstitial = windows[0];
    // The scene's own schedule, for a document without one: the welcome, then the two others.
    schedule->startInterstitialData = {IM::StartInterstitialData{0, windows[0]}};
    schedule->interstitialCyclesData = {IM::InterstitialCyclesData{0, {windows[2], windows[1]}}};
    schedule->NumberOfCycle = {0};
    schedule->NumberOfStartInterstitial = {0};
    root->AddComponent<IM::InterstitialManager>();
    // The banner's cross is the colour offer's way in.
    root->AddComponent<OT::CrossClickedOffer>()->interstitialWindow =
        windows[1]->interstitialWindow;

    if (InputRecorder* recorder = options.recorder) {
        IM::InterstitialManager::OnInitHandler([recorder] {
            recorder->RecordStart(IM::InterstitialManager::Session(),
                                  GCCconfigsHandler::DocumentInUse());
        });
    }
    return root;
}

}  // namespace content
