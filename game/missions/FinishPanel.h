#pragma once
// The finish panel of a delivery: shows fare, tip and a star score, then pays, raises the
// rating while the comfort level allows, counts the passengers and saves the drone's data.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "template/panels/PopupPanel.h"
#include "template/sound/Sound.h"

namespace DronData {
class IDronData;
}

namespace Dron {

class IPassenger;

class FinishPanel : public platform::Component {
  public:
    // Seconds before the first star lights, and between the stars.
    static constexpr float FirstStarDelay = 0.7f;
    static constexpr float NextStarDelay = 0.2f;
    // Rating added per delivery while it stays within half the comfort level.
    static constexpr float RatingStep = 0.2f;

    // Counts the group, works out fare, tip and stars, plays the "Finish" sound and opens the
    // panel. Ignored while the panel is open.
    void ShowFinish(DronData::IDronData* data, IPassenger* pass, std::function<void()> callback);
    // Bound to the panel's button: pays fare and tip, moves the rating, saves, closes and
    // calls the callback. Ignored while closed.
    void CloseFinish();
    // Stops pending star steps when the panel goes away.
    void OnDestroy() override;

    // Tip at comfort level c: 2 × trunc(c × 0.05 × fare), in 32-bit floats.
    static int Tip(int comfort, int fare);
    // Unrounded score: c div 2 above comfort 3, else 1 or 2 (first > 0.49 gives 1), less 0.2
    // unless second > 0.49.
    static float StarRating(int comfort, float first, float second);
    // Whole stars shown for an unrounded score: tenths of 5 or more round up, 1–4 round down.
    static int CountStars(float rating);

    platform::Ref<Template::PopupPanel> Panel;
    platform::Ref<platform::Text> MoneyText;
    platform::Ref<platform::Text> TipsText;
    platform::Ref<Template::Sound> SndFinish;
    platform::Ref<Template::Sound> SndMoney;
    std::vector<platform::Ref<platform::Toggle>> FinishStars;
    DronData::IDronData* Data = nullptr;
    std::function<void()> Callback;
    platform::TweenHandle StarTween;
    int FinishStarsCount = 0;
    int CurrentStar = 0;
    int Payment = 0;
    float Rating = 0;
    bool IsFinishShow = false;

  private:
    // Lights the next star and schedules the one after it.
    void LightStar();
};

}  // namespace Dron
