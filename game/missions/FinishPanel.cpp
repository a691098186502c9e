/*
 * Runs the end of a delivery in two steps. ShowFinish works out fare, tip and a partly random star
 * score, keeps the sum in Payment and opens the panel, while a chain of delayed LightStar calls
 * lights the stars. CloseFinish then pays that sum, adjusts the stored rating and saves, so
 * nothing is paid until the panel is closed.
 */
#include "game/missions/FinishPanel.h"

#include <cmath>
#include <string>

#include "game/drone/DronData.h"
#include "game/drone/Questers.h"
#include "game/passengers/IPassenger.h"
#include "platform/base/Random.h"

namespace Dron {

// Truncation comes before doubling, so a tip is always even: comfort 3 and fare 50 give 7.5, then
// 7, then 14.
int FinishPanel::Tip(int comfort, int fare) {
    float share = static_cast<float>(comfort) * 0.05f;
    float tip = share * static_cast<float>(fare);
    return 2 * static_cast<int>(tip);
}

float FinishPanel::StarRating(int comfort, float first, float second) {
    // The halving is in integers, so comfort 5 gives 2; up to comfort 3, chance picks 1 or 2.
    float base = comfort > 3 ? static_cast<float>(comfort / 2) : (first > 0.49f ? 1.0f : 2.0f);
    float adjustment = second > 0.49f ? 0.0f : -0.2f;
    return base + adjustment;
}

int FinishPanel::CountStars(float rating) {
    float tenths = 10 * rating;
    // The first decimal digit decides: 1.8 has digit 8 and rounds up to 2, so the 0.2 deduction
    // costs no star.
    int d = static_cast<int>(tenths) % 10;
    float r = rating;
    if (d >= 5)
        r = std::ceil(rating);
    else if (d >= 1)
        r = std::floor(rating);
    return static_cast<int>(r);
}

void FinishPanel::ShowFinish(DronData::IDronData* data, IPassenger* pass,
                             std::function<void()> callback) {
    if (IsFinishShow) return;
    IsFinishShow = true;
    Data = data;
    Callback = std::move(callback);
    CurrentStar = 0;

    int comfort = 1;
    if (Data) {
        Data->Achievments().totalPassengers += 1;
        comfort = Data->IStats().GetStats().Comfort();
    }
    int fare = pass ? pass->TransitPayment() : 0;
    int tip = Tip(comfort, fare);
    Payment = fare + tip;
    if (MoneyText) MoneyText->text(std::to_string(fare) + " G");
    if (TipsText) TipsText->text(std::to_string(tip) + " G");

    float first = platform::Random::value();
    float second = platform::Random::value();
    Rating = StarRating(comfort, first, second);
    FinishStarsCount = CountStars(Rating);

    if (!SndFinish) SndFinish = Template::Sound::Get("Finish");
    if (SndFinish) SndFinish->PlayOneShot();
    if (Panel) Panel->OpenPanel();

    // Star steps run on unscaled time, so they play while a popup holds game time still.
    StarTween.Kill();
    StarTween = platform::Tween::DelayedCall(
        FirstStarDelay, [this] { LightStar(); }, true);
    // The target lets OnDestroy cancel the step through Tween::Kill(this).
    StarTween.SetTarget(this);
}

void FinishPanel::LightStar() {
    if (FinishStarsCount <= 0) {
        CurrentStar = 0;
        return;
    }
    if (CurrentStar >= 0 && CurrentStar < static_cast<int>(FinishStars.size()) &&
        FinishStars[CurrentStar])
        FinishStars[CurrentStar]->isOn(true);
    ++CurrentStar;
    --FinishStarsCount;
    StarTween = platform::Tween::DelayedCall(
        NextStarDelay, [this] { LightStar(); }, true);
    StarTween.SetTarget(this);
}

void FinishPanel::CloseFinish() {
    // A second tap while the panel closes must not pay or report twice.
    if (!IsFinishShow) return;
    // A pending step would otherwise light a star again after the reset below.
    StarTween.Kill();
    if (!SndMoney) SndMoney = Template::Sound::Get("Money");
    if (SndMoney) SndMoney->PlayOneShot();

    if (Data) {
        DronData::IDronStats& stats = Data->IStats();
        stats.ChangeCoinsFor(Payment, std::make_shared<DronData::FinishQuester>());
        Payment = 0;
        DronData::DronStatsChangedArgs now = stats.GetStats();
        // The rating moves only while it stays within the cap: at comfort 4 the cap is 2, so 1.7
        // rises to 1.9, but 1.9 stays.
        float raised = now.StarRating() + RatingStep;
        float amount = raised <= static_cast<float>(now.Comfort() / 2) ? RatingStep : 0.0f;
        stats.ChangeRatingFor(amount);
        Data->SaveData();
    }
    Payment = 0;

    for (auto& star : FinishStars)
        if (star) star->isOn(false);
    if (Panel) Panel->ClosePanel();

    if (Callback) Callback();
    // Cleared last, so a ShowFinish call made from inside the callback is ignored.
    IsFinishShow = false;
}

void FinishPanel::OnDestroy() {
    platform::Tween::Kill(this);
}

}  // namespace Dron
