/*
 * Checks a finished city by walking the references its components hold and naming the first one
 * that is unset. FirstUnwired starts at the CityHandle, goes on to the ContentManager it points
 * to, and then to the screens and the list of controllers. One Wiring object is passed along the
 * whole way and keeps the single result. Its chained calls go on after a failure, so the walk must
 * stop by itself wherever the next step would follow a pointer that has just been tested.
 * CheckCityWiring turns the result into a logged error and a bool.
 */
#include "content/CityWiring.h"

#include <vector>

#include "content/Autopilot.h"
#include "content/CityHandle.h"
#include "game/UIController.h"
#include "game/core/ContentManager.h"
#include "game/flight/OnScreenJoystick.h"
#include "game/garage/ColorlPanel.h"
#include "game/garage/NotificationController.h"
#include "game/garage/UIStatsController.h"
#include "game/missions/AskPanel.h"
#include "game/missions/FinishPanel.h"
#include "game/missions/MissionController.h"
#include "game/passengers/PassengersController.h"
#include "platform/core/Debug.h"

namespace content {

namespace {

// Walks the references in a fixed order and keeps the first one unset; once one is missing,
// nothing behind it is looked into (it may be what is missing).
class Wiring {
  public:
    // The name is kept as a pointer and not copied, so it must outlive its use here; every caller
    // passes a string literal.
    explicit Wiring(const char* component) : component_(component) {}
    // Names the component whose fields come next.
    void Of(const char* component) { component_ = component; }
    template <typename R>
    Wiring& Need(const char* field, const R& ref) {
        // Only the first failure is written, and later calls leave it as it is. The field name is
        // copied into missing_, which lets callers pass the c_str() of a temporary string.
        if (missing_.empty() && !ref) missing_ = std::string(component_) + "." + field;
        return *this;
    }
    template <typename R>
    Wiring& NeedAll(const char* field, const std::vector<R>& refs) {
        // An empty list counts as unset and is reported without an index, as in
        // "FinishPanel.FinishStars". A null second entry of a filled list gives
        // "FinishPanel.FinishStars[1]".
        if (missing_.empty() && refs.empty()) missing_ = std::string(component_) + "." + field;
        for (std::size_t i = 0; i < refs.size(); ++i)
            Need((std::string(field) + "[" + std::to_string(i) + "]").c_str(), refs[i]);
        return *this;
    }
    bool ok() const { return missing_.empty(); }
    const std::string& missing() const { return missing_; }

  private:
    const char* component_;
    std::string missing_;
};

// Expects UIStats, UIController, missionController and NotifyController to be set, since it
// follows all four without a test; FirstUnwired has checked them by then.
void CheckScreens(Wiring& w, const Dron::ContentManager& cm) {
    const Dron::UIStatsController& stats = *cm.UIStats;
    w.Of("UIStatsController");
    w.Need("colorPanel", stats.colorPanel)
        .Need("GmCoinText", stats.GmCoinText)
        .Need("GmPassengersText", stats.GmPassengersText)
        .Need("GgCoinText", stats.GgCoinText)
        .Need("GgPassengersText", stats.GgPassengersText)
        .Need("GgStarRating", stats.GgStarRating)
        .Need("GgSpeedSlider", stats.GgSpeedSlider)
        .Need("GgCapacitySlider", stats.GgCapacitySlider)
        .Need("GgComfortSlider", stats.GgComfortSlider)
        .Need("PriceSpeedText", stats.PriceSpeedText)
        .Need("PriceCapacityText", stats.PriceCapacityText)
        .Need("PriceComfortText", stats.PriceComfortText);
    // The next checks read through colorPanel, which may be the reference just found missing.
    if (!w.ok()) return;
    w.Of("ColorlPanel");
    w.Need("ButtonApply", stats.colorPanel->ButtonApply)
        .Need("ButtonText", stats.colorPanel->ButtonText);

    w.Of("UIController");
    const auto& modes = cm.UIController->ModeUI;
    // An empty list has no element to test, so a constant false records "UIController.ModeUI" as
    // the missing reference.
    if (modes.empty()) w.Need("ModeUI", false);
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const std::string at = "ModeUI[" + std::to_string(i) + "]";
        w.Need((at + ".UICanvas").c_str(), modes[i].UICanvas)
            .Need((at + ".ObjectCamera").c_str(), modes[i].ObjectCamera);
    }

    const Dron::MissionController& missions = *cm.missionController;
    w.Of("MissionController");
    w.Need("MissionText", missions.MissionText)
        .Need("Ask", missions.Ask)
        .Need("Finish", missions.Finish);
    // Ask and Finish are followed from here on, so both must have passed.
    if (!w.ok()) return;
    w.Of("AskPanel");
    w.Need("Ask", missions.Ask->Ask).Need("PaymentText", missions.Ask->PaymentText);
    w.Of("FinishPanel");
    w.Need("Panel", missions.Finish->Panel)
        .Need("MoneyText", missions.Finish->MoneyText)
        .Need("TipsText", missions.Finish->TipsText)
        .NeedAll("FinishStars", missions.Finish->FinishStars);

    w.Of("NotificationController");
    w.Need("GarageButton", cm.NotifyController->GarageButton)
        .Need("Upgrade", cm.NotifyController->Upgrade);
}

// Tests each controller by its real type. One that is neither an OnScreenJoystick nor an Autopilot
// needs only to be present in the list.
void CheckControllers(Wiring& w, const Dron::ContentManager& cm) {
    w.Of("ContentManager");
    w.NeedAll("ControllersList", cm.ControllersList);
    if (!w.ok()) return;
    for (const auto& controller : cm.ControllersList) {
        if (const auto* pad = dynamic_cast<const Dron::OnScreenJoystick*>(controller.get())) {
            w.Of("OnScreenJoystick");
            w.Need("Joystik", pad->Joystik)
                .Need("ImpulseAltSlider", pad->ImpulseAltSlider)
                .Need("TouchArea", pad->TouchArea);
        } else if (const auto* pilot = dynamic_cast<const Autopilot*>(controller.get())) {
            w.Of("Autopilot");
            w.Need("City", pilot->City)
                .Need("Passengers", pilot->Passengers)
                .Need("Ask", pilot->Ask)
                .Need("Finish", pilot->Finish)
                .Need("TakeButton", pilot->TakeButton)
                .Need("FinishButton", pilot->FinishButton)
                .Need("Manager", pilot->Manager)
                .Need("GarageButton", pilot->GarageButton);
            // The buttons are tested one by one so that the result carries the index, as in
            // "Autopilot.UpgradeButtons[2]".
            for (int i = 0; i < 3; ++i)
                w.Need(("UpgradeButtons[" + std::to_string(i) + "]").c_str(),
                       pilot->UpgradeButtons[i]);
            w.NeedAll("Swatches", pilot->Swatches)
                .Need("ApplyButton", pilot->ApplyButton)
                .Need("PlayButton", pilot->PlayButton);
        }
    }
}

}  // namespace

std::string FirstUnwired(const CityHandle& city) {
    Wiring w("CityHandle");
    w.Need("manager", city.manager).Need("passengers", city.passengers);
    w.Need("startMark", city.startMark).Need("deliveryMark", city.deliveryMark);
    // The manager is dereferenced on the next line, so a missing one has to end the walk here.
    if (!w.ok()) return w.missing();
    const Dron::ContentManager& cm = *city.manager;
    w.Of("ContentManager");
    w.Need("JView", cm.JView)
        .Need("UIStats", cm.UIStats)
        .Need("UIController", cm.UIController)
        .Need("passController", cm.passController)
        .Need("PassPool", cm.PassPool)
        .Need("missionController", cm.missionController)
        .Need("NotifyController", cm.NotifyController)
        .Need("MiniMap", cm.MiniMap)
        .Need("ToEnable", cm.ToEnable)
        .Need("SndHelix", cm.SndHelix);
    // Everything below reads through these parts: passController at once, the others in
    // CheckScreens.
    if (!w.ok()) return w.missing();
    // A layout may have no spawn points; the ones it has must all be there.
    w.Of("PassengersController");
    const auto& places = cm.passController->SpawnPlaces;
    // Need is called per element here because NeedAll would report an empty list as missing.
    for (std::size_t i = 0; i < places.size(); ++i)
        w.Need(("SpawnPlaces[" + std::to_string(i) + "]").c_str(), places[i]);
    CheckScreens(w, cm);
    // The first failure is already the answer, so the controllers are looked at only when the
    // screens are complete.
    if (w.ok()) CheckControllers(w, cm);
    return w.missing();
}

bool CheckCityWiring(const CityHandle& city) {
    const std::string missing = FirstUnwired(city);
    if (missing.empty()) return true;
    platform::Debug::LogError("City: " + missing + " was not wired by the city's build");
    return false;
}

}  // namespace content
