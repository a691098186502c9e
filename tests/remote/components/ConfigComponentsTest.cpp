// Screen components bound to the remote configuration: shown and hidden objects, texts per
// language, timers, passed-on values, offer button labels and the banner forced while open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/device/SystemInfo.h"
#include "platform/json/JsonNode.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "remote/balancer/GCCconfigsHandler.h"
#include "remote/components/AcsBaseBehaviour.h"
#include "remote/components/AcsParseData.h"
#include "remote/components/BottomBannerManager.h"
#include "remote/components/CrossHandlers.h"
#include "remote/components/CustomDataParser.h"
#include "remote/components/OfferButtonTextParser.h"
#include "remote/interstitial/InterstitialEventManager.h"
#include "remote/interstitial/InterstitialReset.h"
#include "sdk/events/bridges/LineBridge.h"
#include "sdk/events/bridges/NativeBridge.h"
#include "sdk/events/units/Ad.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using namespace GameDev::OfferTemplates;
using platform::GameObject;
using platform::SystemLanguage;

// One document for all the tests here. Some gaps are deliberate: Title has no "PT", button_text
// has an unknown code "XX", and its "RU" is a number instead of a text.
const char* kDocument = R"({"offers": {"version": "7", "config": {
  "ShowObject": true,
  "Hidden": false,
  "Close": {"Kind": "cross"},
  "Title": {"EN": "Big sale", "RU": "Распродажа", "ZH": "大促"},
  "Empty": "",
  "Delay": 3,
  "Interstitial": {"sale": {"interval": 30,
                            "button_text": {"EN": "Buy", "DE": "Kaufen", "XX": "no", "RU": 5}}}
}}})";

// Records what the SDK asks of the banner.
class BannerBridge : public RovaEvents::LineBridge {
  public:
    // The list is borrowed and must outlive the bridge, which is handed over to NativeBridge while
    // the list stays with the fixture.
    explicit BannerBridge(std::vector<std::string>* calls) : LineBridge("Test. "), calls_(calls) {}
    void SetBannerVisible(bool value) override { calls_->push_back(value ? "show" : "hide"); }
    void EnableCross(const std::string&) override { calls_->push_back("cross"); }

  private:
    std::vector<std::string>* calls_;
};

class ConfigComponentsTest : public platform::HeadlessEngineTest {
  protected:
    // A frame lasts 0.1 s of game time, which the timer test relies on when it counts frames.
    ConfigComponentsTest() : HeadlessEngineTest(0.1) {}
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        platform::Prefs::OpenMemory();
        // Has to come before the document is put in place, because it resets the handler that
        // holds it.
        Reset();
        // The document of this launch is in use and saved, as after the configuration pass.
        GCCconfigsHandler::default_storage_configs_load = kDocument;
        // The parsed form and the saved text are both set, since the handler's getters do not all
        // read from the same one.
        GCCconfigsHandler::jsonNode = platform::JsonNode::Parse(kDocument);
        platform::Prefs::SetString(GCCconfigsHandler::STORAGE_KEY, kDocument);
        RovaEvents::NativeBridge::SetBridge(std::make_unique<BannerBridge>(&banner));
    }
    void TearDown() override {
        Reset();
        HeadlessEngineTest::TearDown();
        platform::Prefs::Close();
    }
    // These classes hold static state, so it is cleared before and after each test.
    static void Reset() {
        GCCconfigsHandler::Reset();
        AcsParseData::Reset();
        BottomBannerManager::Reset();
        RovaEvents::Ad::Reset();
        GameDev::InterstitialManager::ResetAll();
        platform::SystemInfo::Reset();
    }
    // An inactive object with T on it, configured by set; activated by the caller.
    template <typename T, typename F>
    static T* Make(GameObject*& go, F set) {
        go = GameObject::Create(typeid(T).name());
        // Made inactive before the component is added, so that set can fill in the key and the
        // targets before activation reads them. go is overwritten by each call, so a caller that
        // reuses the variable loses the earlier object.
        go->SetActive(false);
        T* component = go->AddComponent<T>();
        set(*component);
        return component;
    }

    std::vector<std::string> banner;
};

TEST_F(ConfigComponentsTest, PathsReadTheOffersConfigAndAbsentMembersReadEmpty) {
    EXPECT_EQ(AcsParseData::GetElement("Title/RU"), "Распродажа");
    // A number comes back as its text, and a string without quotes, unlike with GetParamToString.
    EXPECT_EQ(AcsParseData::GetElement("Delay"), "3");
    EXPECT_EQ(AcsParseData::GetElement("Close/Kind"), "cross");
    EXPECT_EQ(AcsParseData::GetElement("Close/Missing/Deeper"), "");
    // The last path stays readable after the call, with "offers" and "config" put in front of the
    // parts asked for. A missing step leaves the current node null instead of failing.
    EXPECT_EQ(AcsParseData::dataLinkArray,
              (std::vector<std::string>{"offers", "config", "Close", "Missing", "Deeper"}));
    EXPECT_TRUE(AcsParseData::currentJson.IsNull());
}

TEST_F(ConfigComponentsTest, BoolAndKeyedObjectsFollowTheirValues) {
    struct Case {
        std::string key;
        bool shown;
    };
    for (const Case& c :
         {Case{"ShowObject", true}, Case{"Hidden", false}, Case{"Nowhere", false}}) {
        GameObject* target = GameObject::Create("Target");
        // Starts in the opposite state, so a component that does nothing fails the check. A key
        // that is absent must hide the target, just as false does.
        target->SetActive(!c.shown);
        GameObject* go = nullptr;
        Make<AcsBoolEnable>(go, [&](AcsBoolEnable& b) {
            b.acsDataKey = c.key;
            b.obj = {target};
        });
        go->SetActive(true);
        EXPECT_EQ(target->activeSelf(), c.shown) << c.key;
    }

    GameObject* cross = GameObject::Create("Cross");
    GameObject* text = GameObject::Create("Text");
    GameObject* go = nullptr;
    auto* pick = Make<AcsEnableObject>(go, [&](AcsEnableObject& e) {
        e.acsDataKey = "Close/Kind";
        // The two entries exist already, and the test supplies just their objects. The value
        // "cross" picks entry 0 and hides entry 1.
        e.objectKeys[0].object = cross;
        e.objectKeys[1].object = text;
    });
    go->SetActive(true);
    EXPECT_TRUE(cross->activeSelf());
    EXPECT_FALSE(text->activeSelf());
    // Read again each time it becomes active: an absent value matches no key.
    go->SetActive(false);
    // Changed while the object is inactive; the new key takes effect at the next activation.
    pick->acsDataKey = "Close/None";
    go->SetActive(true);
    EXPECT_FALSE(cross->activeSelf());
    EXPECT_FALSE(text->activeSelf());
}

TEST_F(ConfigComponentsTest, TextsFollowTheDeviceLanguageWithoutFallingBack) {
    struct Case {
        SystemLanguage device;
        std::string key;
        std::string expected;
    };
    // A known language with no entry gives an empty text here, while the offer buttons fall back
    // to English. Traditional Chinese reads the shared "ZH" entry.
    const Case cases[] = {
        {SystemLanguage::Russian, "Title", "Распродажа"},
        {SystemLanguage::ChineseTraditional, "Title", "大促"},
        {SystemLanguage::Ukrainian, "Title", "Big sale"},  // not in the map: the "EN" text
        {SystemLanguage::Portuguese, "Title", ""},         // no "PT": empty, not English
        {SystemLanguage::English, "Empty", "unchanged"},   // an empty value leaves the text
        {SystemLanguage::English, "Nowhere", "unchanged"},
    };
    for (const Case& c : cases) {
        platform::SystemInfo::systemLanguage(c.device);
        GameObject* go = GameObject::Create("Title");
        go->SetActive(false);
        auto* text = go->AddComponent<platform::Text>();
        // A marker that tells a text left alone from one that was set to empty.
        text->text("unchanged");
        go->AddComponent<AcsTextChanger>()->acsDataKey = c.key;
        go->SetActive(true);
        EXPECT_EQ(text->text(), c.expected) << c.key;
    }
}

TEST_F(ConfigComponentsTest, ATimerWaitsItsSecondsOfGameTimeAndValuesArePassedOn) {
    GameObject* close = GameObject::Create("Close");
    close->SetActive(false);
    GameObject* go = nullptr;
    Make<AcsTimer>(go, [&](AcsTimer& t) {
        t.acsDataKey = "Delay";
        t.obj = {close};
    });
    go->SetActive(true);
    // 28 frames make 2.8 s, short of the 3 s delay; four more make 3.2 s. The gap of two frames on
    // each side leaves room for the starting frame and for rounding.
    Frames(28);
    EXPECT_FALSE(close->activeSelf());
    Frames(4);
    EXPECT_TRUE(close->activeSelf());

    std::vector<std::string> got;
    Make<AcsCustomDataSet>(go, [&](AcsCustomDataSet& d) {
        d.acsDataKey = "Close/Kind";
        // Subscribed before activation, because the value is passed on at that moment and a later
        // subscriber would miss it.
        d.OnSetStringEvent.Subscribe([&](const std::string& v) { got.push_back(v); });
    });
    go->SetActive(true);
    EXPECT_EQ(got, std::vector<std::string>{"cross"});

    CustomDataParser* parser = GameObject::Create("Parser")->AddComponent<CustomDataParser>();
    // The path starts inside the config of offers, and the number 30 is returned as text.
    parser->dataLink = "Interstitial/sale/interval";
    EXPECT_EQ(parser->GetElement(), "30");
}

TEST_F(ConfigComponentsTest, OfferButtonLabelsFallBackToEnglish) {
    // The id "sale" is what leads to the button texts under Interstitial/sale in the document.
    auto data =
        std::make_shared<GameDev::InterstitialManager::InterstitialData>("sale", 30, nullptr);
    struct Case {
        SystemLanguage device;
        std::string expected;
    };
    // German has its own text. Portuguese and Thai have none and get the "EN" text. The Russian
    // entry is the number 5, which counts as present and is shown as "5".
    for (const Case& c :
         {Case{SystemLanguage::German, "Kaufen"}, Case{SystemLanguage::Portuguese, "Buy"},
          Case{SystemLanguage::Russian, "5"}, Case{SystemLanguage::Thai, "Buy"}})
        EXPECT_EQ(OfferButtonTextParser::CurrentButtonText(data, c.device), c.expected);

    auto unknown =
        std::make_shared<GameDev::InterstitialManager::InterstitialData>("none", 30, nullptr);
    // An offer that is not in the document has no English text to fall back on, so the label is
    // empty.
    EXPECT_EQ(OfferButtonTextParser::CurrentButtonText(unknown, SystemLanguage::English), "");
    // "XX" is no known language code and is dropped, which leaves "FR" as the single entry.
    EXPECT_EQ(OfferButtonTextParser::ParseJsonToDictionary(R"({"XX": "a", "FR": "b"})").size(), 1u);

    platform::SystemInfo::systemLanguage(SystemLanguage::German);
    GameObject* go = GameObject::Create("Label");
    go->SetActive(false);
    auto* text = go->AddComponent<platform::Text>();
    go->AddComponent<OfferButtonText>()->interstitialData = data;
    go->SetActive(true);
    EXPECT_EQ(text->text(), "Kaufen");
}

TEST_F(ConfigComponentsTest, ScreensOpenedOverEachOtherGiveTheBannerBackInOrder) {
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    // The screens want opposite states, so each opening and closing must produce a call. The
    // expected list is: first opens, hide; second opens, show; second closes, back to hide; first
    // closes, back to show.
    Make<BottomBannerManager>(first, [](BottomBannerManager& m) {
        m.bottomBannerWhenActive = BottomBannerWhenActive::Hide;
    });
    Make<BottomBannerManager>(second, [](BottomBannerManager& m) {
        m.bottomBannerWhenActive = BottomBannerWhenActive::Show;
    });
    first->SetActive(true);
    second->SetActive(true);
    second->SetActive(false);
    EXPECT_FALSE(BottomBannerManager::currentActivity);  // the first screen's state
    first->SetActive(false);
    EXPECT_TRUE(BottomBannerManager::currentActivity);
    EXPECT_EQ(banner, (std::vector<std::string>{"hide", "show", "hide", "show"}));
    // A shown banner brings its cross, once the SDK knows its object.
    EXPECT_TRUE(RovaEvents::Ad::enableCrossRequired);
}

TEST_F(ConfigComponentsTest, TheBannersCrossOpensItsOfferAndRunsItsAction) {
    auto window = std::make_shared<GameDev::InterstitialManager::InterstitialWindow>();
    window->id = "sale";
    std::vector<std::string> opened;
    // The handler keeps a reference to a local list, so the event must not be raised once the test
    // body has ended. It records openings and ignores closings.
    GameDev::InterstitialManager::InterstitialEventManager::onActivateInterstitialWindow.Subscribe(
        [&](GameDev::InterstitialManager::InterstitialWindow* w, bool status) {
            if (status) opened.push_back(w->id);
        });
    GameObject* go = GameObject::Create("Cross");
    go->AddComponent<CrossClickedOffer>()->interstitialWindow = window;
    int clicks = 0;
    go->AddComponent<CustomBottomCrossHandler>()->onCrossClicked = [&] { ++clicks; };
    // Gives the new components a frame to start before the click is sent.
    Frame();
    RovaEvents::Ad::OnCrossClicked();
    EXPECT_EQ(opened, std::vector<std::string>{"sale"});
    EXPECT_EQ(clicks, 1);
    GameObject::Destroy(go);
    // Destruction is completed by this frame. The second click must then reach neither component,
    // so both counts stay at one.
    Frame();
    RovaEvents::Ad::OnCrossClicked();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
