/*
 * Counts the city's deliveries, fires the offer marks at their moments and writes the game's state
 * as text. Start hooks the passenger and mission events, whose handlers change deliveries_ and
 * deliveryAwaitsPay_; LateUpdate does the one-time opening. StateLine and StateLineWithoutCity
 * build one JSON object with the same two helpers: WriteSceneAndMode opens the brace and
 * WriteRunState closes it, so they must run first and last, and each member between them brings
 * its own leading comma. DemoLine prints a shorter plain line from the same sources.
 */
#include "content/CityHandle.h"

#include <cmath>
#include <sstream>

#include "content/AdOverlay.h"
#include "content/CityBonuses.h"
#include "content/EconomyReport.h"
#include "content/OfferWindows.h"
#include "content/Scenes.h"
#include "game/core/ContentManager.h"
#include "game/drone/DronData.h"
#include "game/flight/JetView.h"
#include "game/garage/DroneId.h"
#include "game/missions/FinishPanel.h"
#include "game/missions/MissionController.h"
#include "game/passengers/PassengersController.h"
#include "platform/audio/AudioListener.h"
#include "platform/base/NumberText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "remote/interstitial/InterstitialManager.h"
#include "remote/interstitial/Mark.h"
#include "sdk/core/RovaJSON.h"
#include "startup/CustomResourcesManagerAssetBundles.h"
#include "template/panels/DefaultPanel.h"
#include "template/panels/PopupPanel.h"
#include "template/sound/Music.h"
#include "template/sound/Sound.h"

namespace content {

namespace {

namespace IM = GameDev::InterstitialManager;

// Returns the text already quoted and escaped, so callers add no quotes. If encoding fails it
// falls back to a bare pair of quotes, which keeps the line parseable.
std::string JsonText(const std::string& s) {
    return RovaUtils::RovaJSON::JsonEncode(RovaUtils::JsonValue(s)).value_or("\"\"");
}

// JSON has no NaN or infinity: such a value is written as null rather than breaking the line.
std::string JsonNumber(float v, std::string (*form)(float)) {
    return std::isfinite(v) ? form(v) : "null";
}

// A popup that stops the game's clock while it is open (the question and finish panels).
bool StoppedClockPanelOpen() {
    // The list holds panels of several kinds; the cast gives null for one that is not a popup, and
    // that one is passed over.
    for (const auto& panel : Template::DefaultPanel::OpenedPanels())
        if (const auto* popup = dynamic_cast<const Template::PopupPanel*>(panel.get()))
            if (popup->IsTimeScaleZero) return true;
    return false;
}

}  // namespace

void CityHandle::Start() {
    // Without passengers neither event is hooked, so the delivery count stays at 0.
    if (!passengers) return;
    // The handlers hold this Ref instead of a plain this and test it first, because nothing here
    // unsubscribes them when the component goes.
    platform::Ref<CityHandle> self(this);
    // The window after a delivery waits for the finish panel: it would cover the pay.
    Dron::MissionController* missions = manager ? manager->missionController.get() : nullptr;
    // Read once and captured by value, so both handlers agree for the whole run. True also implies
    // that missions is not null, which the OnModal subscription relies on.
    const bool finishPanel = missions && missions->Finish;
    passengers->OnPassengerDelivered.Subscribe(
        [self, finishPanel](const void*, const Dron::PassengerDeliveredArgs&) {
            if (!self) return;
            ++self->deliveries_;
            // A flag and not a count: two deliveries before the next panel closes send one mark.
            if (finishPanel)
                self->deliveryAwaitsPay_ = true;
            else if (self->deliveryMark)
                self->deliveryMark->SendCustomMark();
        });
    if (!finishPanel) return;
    missions->OnModal.Subscribe([self](const void*, const Dron::ModalShowArgs& e) {
        // OnModal reports openings as well as closings, and closings with no delivery behind them;
        // only a closing that a delivery waits for goes on.
        if (!self || e.IsShow() || !self->deliveryAwaitsPay_) return;
        // Cleared before the mark is sent, so a modal event raised while the mark is handled
        // cannot send it twice.
        self->deliveryAwaitsPay_ = false;
        if (self->deliveryMark) self->deliveryMark->SendCustomMark();
    });
}

EconomyReport* CityHandle::Report() const {
    return gameObject().GetComponent<EconomyReport>();
}

void CityHandle::LateUpdate() {
    if (opened_) return;
    // Set ahead of the calls below, so the opening happens once whatever they set off.
    opened_ = true;
    if (startMark) startMark->SendCustomMark();
    if (groupAtStart && passengers) passengers->SetActive();
}

namespace {

// The members every state line starts with: the scene and the manager's mode ("" without one).
void WriteSceneAndMode(std::ostringstream& o, const Dron::ContentManager* cm) {
    o << "{\"scene\": " << JsonText(platform::SceneManager::GetActiveScene().name());
    o << ", \"mode\": " << JsonText(cm ? Dron::ModeClassName(cm->GameMode()) : "");
}

// The members that hold with or without a city, and the line's end.
void WriteRunState(std::ostringstream& o, const AdOverlay* ads, const CityBonuses* bonuses) {
    o << ", \"timeScale\": " << JsonNumber(platform::Time::timeScale(), platform::FloatToString)
      << ", \"soundPaused\": " << (platform::AudioListener::pause() ? "true" : "false")
      << ", \"panelOpen\": " << (StoppedClockPanelOpen() ? "true" : "false");
    // The launch count and the volumes as the settings store holds them (0 while a window has
    // muted them), and the offer window on screen.
    o << ", \"session\": " << platform::Prefs::GetInt(IM::InterstitialManager::sessionKey)
      << ", \"volumes\": {\"sound\": "
      << JsonNumber(Template::Sound::GlobalVolume(), platform::FloatToString)
      << ", \"music\": " << JsonNumber(Template::Music::GlobalVolume(), platform::FloatToString)
      << "}";
    // No offer screen and no open window both come out as a bare null. A window whose name is
    // "null" stays distinct, since JsonText puts it in quotes.
    const platform::GameObject* offer =
        OfferScreen::Instance ? OfferScreen::Instance->OpenWindow() : nullptr;
    o << ", \"offer\": " << (offer ? JsonText(offer->name()) : std::string("null"));
    // The pointer is null when StateLineWithoutCity is the caller, so StateJson has to accept
    // that.
    o << ", \"bonus\": " << CityBonuses::StateJson(bonuses);
    if (ads)
        o << ", \"adOpen\": " << (ads->adOpen() ? "true" : "false")
          << ", \"ads\": {\"impressions\": " << ads->impressions()
          << ", \"closed\": " << ads->closed() << ", \"rewards\": " << ads->rewards() << "}";
    // With bundles on: the launch's bundle version, and whether the cache held it at start.
    using Downloader = CustomCode::CustomResourcesManagerAssetBundles;
    if (Downloader::launchVersion)
        o << ", \"bundle\": {\"version\": " << *Downloader::launchVersion
          << ", \"cached\": " << (Downloader::launchCached ? "true" : "false") << "}";
    o << "}";
}

}  // namespace

std::string CityHandle::StateLine(const AdOverlay* ads) const {
    std::ostringstream o;
    const Dron::ContentManager* cm = manager.get();
    WriteSceneAndMode(o, cm);
    // Null if the manager, its view or the view's data is absent. The members in the block below
    // are then left out altogether, so a reader of the line must treat them as optional.
    DronData::DronData* data = cm && cm->JView ? cm->JView->dronData.get() : nullptr;
    if (data) {
        auto& s = data->stats;
        o << ", \"coins\": " << s.Coins()
          << ", \"rating\": " << JsonNumber(s.starRating, platform::FloatToString)
          << ", \"comfort\": " << s.comfort << ", \"capacity\": " << s.capacity
          << ", \"speed\": " << data->physics.jetMaxVelocity << ", \"color\": " << s.color->ID()
          << ", \"purchased\": [";
        // The separator goes before every entry but the first: three colours with only the first
        // bought give true, false, false.
        for (std::size_t i = 0; i < data->garageColors.size(); ++i)
            o << (i ? ", " : "") << (data->garageColors[i].Purchased ? "true" : "false");
        o << "], \"passengers\": " << data->Achievments().totalPassengers;
        // Speed, capacity and comfort appear twice, flat above and grouped here, from the same
        // fields; a change to one form needs the other changed too.
        o << ", \"levels\": {\"speed\": " << data->physics.jetMaxVelocity
          << ", \"capacity\": " << s.capacity << ", \"comfort\": " << s.comfort << "}";
    }
    o << ", \"model\": " << JsonText(Dron::DroneMarkName(Dron::CurrentDronParam::Mark));
    o << ", \"deliveries\": " << deliveries_;
    if (passengers) o << ", \"waiting\": " << passengers->TotalAwait();
    if (cm && cm->JView) {
        // Full precision: a replay is compared with its run by this position.
        const platform::Vector3 p = cm->JView->Position();
        o << ", \"position\": [" << JsonNumber(p.x, platform::FloatToRoundTripString) << ", "
          << JsonNumber(p.y, platform::FloatToRoundTripString) << ", "
          << JsonNumber(p.z, platform::FloatToRoundTripString) << "]";
    }
    WriteRunState(o, ads, bonuses.get());
    return o.str();
}

std::string CityHandle::StateLineWithoutCity(const AdOverlay* ads) {
    std::ostringstream o;
    WriteSceneAndMode(o, nullptr);
    WriteRunState(o, ads, nullptr);
    return o.str();
}

std::string CityHandle::DemoLine(std::int64_t frames) const {
    std::ostringstream o;
    // Whole seconds, with the remainder dropped. 125 seconds print as 2:05, the extra zero being
    // added when the seconds part is below 10.
    const std::int64_t seconds = frames / SIMULATED_FRAME_RATE;
    o << "demo " << seconds / 60 << ":" << (seconds % 60 < 10 ? "0" : "") << seconds % 60;
    const Dron::ContentManager* cm = manager.get();
    if (cm && cm->JView && cm->JView->dronData)
        o << "  coins " << cm->JView->dronData->stats.Coins();
    o << "  deliveries " << deliveries_;
    if (passengers) o << "  waiting " << passengers->TotalAwait();
    if (cm && cm->JView) {
        const platform::Vector3 p = cm->JView->Position();
        o << "  drone at (" << std::lround(p.x) << ", " << std::lround(p.y) << ", "
          << std::lround(p.z) << ")";
    }
    return o.str();
}

}  // namespace content
