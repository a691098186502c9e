/*
 * Turns the host's ad messages into events and forwards ad commands and queries to the bridge. A
 * message enters at HandleAdEvent, which reads the unit type and the event name and hands them to
 * that unit's helper; the helper raises the matching event and then writes a debug line. Messages
 * that fit no unit or no event end in one of three separate Unknown events. Clicks on the cross
 * take their own path through OnCrossClicked, where an optional lock drops repeats until
 * UnlockCross is called.
 */
#include "sdk/events/units/Ad.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/base/ClassState.h"
#include "sdk/core/RovaJSON.h"
#include "sdk/events/EventsLogger.h"
#include "sdk/events/MessageFields.h"
#include "sdk/events/RovaEvents.h"
#include "sdk/events/bridges/NativeBridge.h"

namespace RovaEvents {

namespace {

using RovaUtils::JsonValue;

// Stands for a field that was not read. It matches no unit type and no event name, so it leads to
// an Unknown event.
const std::string kNone = "none";

// A reward as a 32-bit integer: a number rounds to the nearest integer (halves to even), a
// numeric text is parsed, null is 0; anything else, or a value out of range, fails.
std::int32_t ToInt32(const JsonValue& value) {
    double number = 0;
    if (value.IsNone()) return 0;
    // A boolean is accepted as well: true gives 1 and false gives 0.
    if (value.IsBool()) return value.AsBool() ? 1 : 0;
    if (value.IsNumber()) {
        // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
        number = std::nearbyint(value.AsNumber());
    } else if (value.IsString()) {
        const std::string& text = value.AsString();
        std::size_t used = 0;
        long long parsed = 0;
        try {
            parsed = std::stoll(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        while (used < text.size() && std::isspace(static_cast<unsigned char>(text[used]))) ++used;
        // The whole text has to be used up. "12 " passes as 12 because trailing spaces were
        // skipped above, while "12abc" stops after 2 of 5 characters and "7.5" stops at the point,
        // so both are refused.
        if (used == 0 || used != text.size())
            throw std::runtime_error("the reward \"" + text + "\" is not an integer");
        number = static_cast<double>(parsed);
    } else {
        throw std::runtime_error("the reward is not a number");
    }
    // Written as a negated "inside the range" test so that NaN, which fails both comparisons, is
    // refused too. It has to come before the cast, since converting a double outside the range of
    // the integer type is undefined behaviour.
    if (!(number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max()))
        throw std::runtime_error("the reward is outside the 32-bit range");
    return static_cast<std::int32_t>(number);
}

// The reward of a rewarded video's "success": "data" / "reward" of the message.
std::int32_t ReadReward(const std::string& events) {
    bool success = false;
    std::string error;
    // Decodes the message a second time, because the caller passes on only the raw text. Failures
    // leave this function as exceptions, which HandleRewardedVideo catches.
    const JsonValue message = RovaUtils::RovaJSON::JsonDecode(events, success, error);
    if (!success) throw std::runtime_error(error.empty() ? "the text is not JSON" : error);
    const JsonValue& data = RequiredMember(message, "data");
    if (!data.IsTable()) throw std::runtime_error("the value of \"data\" is not an object");
    return ToInt32(RequiredMember(data, "reward"));
}

void HandleInterstitial(const std::string& event) {
    if (event == "ready") {
        Ad::Interstitial::OnReadyEvent();
        RovaEvents::DebugLine("Interstitial ready event handled");
    } else if (event == "commercialReady") {
        Ad::Interstitial::OnCommercialReady();
        RovaEvents::DebugLine("Interstitial commercial ready event handled");
    } else if (event == "imp") {
        // PauseController, once initialised, listens to this event and to Closed: this one freezes
        // the game and the "closed" branch lets it run again.
        Ad::Interstitial::OnImpressionEvent();
        RovaEvents::DebugLine("Interstitial impression event handled");
    } else if (event == "closed") {
        Ad::Interstitial::OnClosedEvent();
        RovaEvents::DebugLine("Interstitial closed event handled");
    } else {
        Ad::Interstitial::OnUnknownEvent();
    }
}

void HandleRewardedVideo(const std::string& event, const std::string& events) {
    if (event == "ready") {
        Ad::RewardedVideo::OnReadyEvent();
        RovaEvents::DebugLine("Rewarded video ready event handled");
    } else if (event == "imp") {
        Ad::RewardedVideo::OnImpressionEvent();
        RovaEvents::DebugLine("Rewarded video impression event handled");
    } else if (event == "success") {
        // Stays 0 when the reward cannot be read. The error is logged and Success is still raised,
        // so a reward of "abc" reaches subscribers as 0, just like a real reward of 0.
        std::int32_t reward = 0;
        try {
            reward = ReadReward(events);
        } catch (const std::exception& e) {
            Logger().LogError("Error Parse Event. json : " + events + "\n" + e.what());
        }
        Ad::RewardedVideo::OnSuccessEvent(reward);
        RovaEvents::DebugLine("Rewarded video success event handled with value: " +
                              std::to_string(reward));
    } else if (event == "closed") {
        Ad::RewardedVideo::OnClosedEvent();
        RovaEvents::DebugLine("Rewarded video closed event handled");
    } else {
        Ad::RewardedVideo::OnUnknownEvent();
    }
}

}  // namespace

void Ad::HandleAdEvent(const std::string& events) {
    std::string bannerType = kNone;
    std::string event = kNone;
    try {
        bool success = false;
        std::string error;
        const JsonValue message = RovaUtils::RovaJSON::JsonDecode(events, success, error);
        if (!success) throw std::runtime_error(error);
        bannerType = RequiredText(message, "bannerType");
        // The unit type is read first, so when only this read throws, the message still goes to
        // its unit: an interstitial without a readable event raises Interstitial::Unknown. When
        // neither field was read, Ad's own Unknown is raised.
        event = RequiredText(message, "event");
    } catch (const std::exception&) {
        Logger().LogError("Error Parse Event. json : " + events);
    }
    if (bannerType == "interstitial")
        HandleInterstitial(event);
    else if (bannerType == "rewardedVideo")
        HandleRewardedVideo(event, events);
    else
        OnAdUnknownEvent();
}

// This also drops PauseController's handlers on the interstitial. Its Init returns early while its
// own flag is set, so PauseController::Reset has to run too before it can listen again.
void Ad::Reset() {
    for (platform::Event<>* event :
         {&Unknown, &CrossClicked, &Interstitial::Ready, &Interstitial::CommercialReady,
          &Interstitial::Impression, &Interstitial::Closed, &Interstitial::Unknown,
          &RewardedVideo::Ready, &RewardedVideo::Impression, &RewardedVideo::Closed,
          &RewardedVideo::Unknown})
        event->Clear();
    // Cleared apart from the others because it carries the reward and so has a different type from
    // the Event<> pointers in the list.
    RewardedVideo::Success.Clear();
    enableCrossRequired = false;
    crossLockRequired = false;
    crossIsLocked = false;
}
[[maybe_unused]] const bool kAdStateRegistered = platform::ClassState::Register("Ad", &Ad::Reset);

void Ad::EnableCross(bool lockRequired) {
    crossLockRequired = lockRequired;
    // The bridge call needs the name of the listening object. While that is still empty, the
    // request is only noted in enableCrossRequired; the lock choice is stored in both cases.
    if (!RovaEvents::currentObjectName.empty())
        NativeBridge::EnableCross(RovaEvents::currentObjectName);
    else
        enableCrossRequired = true;
}

void Ad::UnlockCross() {
    crossIsLocked = false;
}

void Ad::OnCrossClicked() {
    if (crossLockRequired) {
        // With the lock required, the first click passes and later ones stop here, without a debug
        // line or an event, until UnlockCross.
        if (crossIsLocked) return;
        // Set before the event is raised, so a handler may call UnlockCross itself and the cross
        // stays unlocked afterwards.
        crossIsLocked = true;
    }
    RovaEvents::DebugLine("Cross clicked event handled");
    CrossClicked.Invoke();
}

void Ad::OnAdUnknownEvent() {
    Unknown.Invoke();
}

void Ad::Banner::SetBannerVisible(bool value) {
    NativeBridge::SetBannerVisible(value);
}
int Ad::Banner::GetBannerWidth() {
    const int width = NativeBridge::GetBannerWidth();
    return width != 0 ? width : NativeBridge::GetBannerHeight();
}
int Ad::Banner::GetBannerHeight() {
    return NativeBridge::GetBannerHeight();
}

// Does not check readiness; a caller that cares asks IsReady first.
void Ad::Interstitial::Show() {
    NativeBridge::ShowInterstitial();
}
bool Ad::Interstitial::IsReady() {
    return NativeBridge::IsInterstitialReady();
}
bool Ad::Interstitial::IsCommercialReady() {
    return NativeBridge::IsCommercialReady();
}
bool Ad::Interstitial::setInterstitialDelay(int seconds) {
    return NativeBridge::setInterstitialDelay(seconds);
}
int Ad::Interstitial::getCurrentInterstitialDelay() {
    return NativeBridge::getCurrentInterstitialDelay();
}
int Ad::Interstitial::TimeAfterInterstitial() {
    return NativeBridge::TimeAfterInterstitial();
}
void Ad::Interstitial::OnReadyEvent() {
    Ready.Invoke();
}
void Ad::Interstitial::OnCommercialReady() {
    CommercialReady.Invoke();
}
void Ad::Interstitial::OnImpressionEvent() {
    Impression.Invoke();
}
void Ad::Interstitial::OnClosedEvent() {
    Closed.Invoke();
}
void Ad::Interstitial::OnUnknownEvent() {
    // This is the interstitial's own Unknown, which hides Ad's event of the same name.
    Unknown.Invoke();
}

void Ad::RewardedVideo::Show() {
    NativeBridge::ShowRewardedVideo();
}
bool Ad::RewardedVideo::IsReady() {
    return NativeBridge::IsRewardedVideoReady();
}
void Ad::RewardedVideo::OnReadyEvent() {
    Ready.Invoke();
}
void Ad::RewardedVideo::OnImpressionEvent() {
    Impression.Invoke();
}
void Ad::RewardedVideo::OnSuccessEvent(std::int32_t reward) {
    Success.Invoke(reward);
}
void Ad::RewardedVideo::OnClosedEvent() {
    Closed.Invoke();
}
// Also reached by names that only the other unit knows: "commercialReady" sent for a rewarded
// video ends here.
void Ad::RewardedVideo::OnUnknownEvent() {
    Unknown.Invoke();
}

}  // namespace RovaEvents
