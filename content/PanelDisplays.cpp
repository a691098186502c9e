/*
 * Polls the game's values each frame and mirrors them into texts, stars and a group's opacity, so
 * the sources need not announce a change. The count, the stars and the model name each remember
 * the last value they saw, and only a difference restarts the count, relights the row or looks up
 * another name. Where a reference is empty, the work that depends on it is skipped.
 */
#include "content/PanelDisplays.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "content/ScreenParts.h"
#include "game/drone/DronData.h"
#include "game/garage/DroneModelSelector.h"
#include "game/missions/AskPanel.h"
#include "game/missions/FinishPanel.h"
#include "localization/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace content {

std::string CountUp::Shown() const {
    const auto* own = gameObject().GetComponent<platform::Text>();
    return own ? own->text() : std::string();
}

void CountUp::LateUpdate() {
    auto* own = gameObject().GetComponent<platform::Text>();
    if (!own || !Source) return;
    const std::string& now = Source->text();
    if (now != seen_) {
        seen_ = now;
        // A leading whole number counts; anything else is shown as it is.
        std::size_t digits = 0;
        while (digits < now.size() && std::isdigit(static_cast<unsigned char>(now[digits])))
            ++digits;
        // The cap of 15 digits keeps std::stoll from overflowing and the value exact as a double.
        // With no leading digit, as in an empty text, this also breaks off a count still running.
        counting_ = digits > 0 && digits <= 15;
        if (counting_) {
            target_ = std::stoll(now.substr(0, digits));
            suffix_ = now.substr(digits);
            elapsed_ = 0;
        }
    }
    if (!counting_) {
        if (own->text() != now) own->text(now);
        return;
    }
    elapsed_ += platform::Time::unscaledDeltaTime();
    const float t = Duration > 0 ? std::min(1.0f, elapsed_ / Duration) : 1.0f;
    // Eases out: quick at first, settling on the value.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // Halfway through, t = 0.5 eases to 0.75, so "120 G" shows "90 G". The last step writes
    // target_ itself, so rounding cannot leave it one short.
    const auto value = static_cast<long long>(std::floor(static_cast<double>(target_) * eased));
    own->text(std::to_string(t >= 1.0f ? target_ : value) + suffix_);
    if (t >= 1.0f) counting_ = false;
}

RatingStars* RatingStars::Build(platform::GameObject* parent, const DronData::DronData* data) {
    auto* self = parent->AddComponent<RatingStars>();
    self->data_ = data;
    // Update tests this reference before it reads through the raw data_ pointer to the same
    // object.
    self->dataRef_ = const_cast<DronData::DronData*>(data);
    const float side = 54;
    for (int i = 0; i < 5; ++i) {
        platform::GameObject* star =
            Element("Star" + std::to_string(i + 1), parent, {0.5f, 0.5f},
                    {(static_cast<float>(i) - 2.0f) * (side + 6), 0}, {side, side});
        auto* t = star->AddComponent<platform::Toggle>();
        t->interactable = false;
        t->look = platform::Toggle::Look::Star;
        self->Stars.push_back(t);
    }
    return self;
}

void RatingStars::Show(float rating) {
    // Counts lit halves: 1.8 gives floor(3.601) = 3, so the first star has 3 left and is full, the
    // second has 1 and is half, the third has -1 and is off. The small addend keeps a rating a
    // hair under a half step from losing it.
    const int halves = static_cast<int>(std::floor(std::clamp(rating, 0.0f, 5.0f) * 2 + 1e-3f));
    for (int i = 0; i < static_cast<int>(Stars.size()); ++i) {
        platform::Toggle* t = Stars[static_cast<std::size_t>(i)].get();
        if (!t) continue;
        const int left = halves - 2 * i;
        t->fill = left >= 2 ? 1.0f : 0.5f;
        t->SetIsOnWithoutNotify(left >= 1);
    }
}

void RatingStars::Update() {
    if (!dataRef_ || !data_) return;
    const float rating = data_->stats.StarRating();
    if (rating == shown_) return;
    shown_ = rating;
    Show(rating);
}

void ModelName::LateUpdate() {
    if (!Selector || !Label) return;
    const int index = Selector->selectedIndex;
    if (index != shown_) {
        shown_ = index;
        const bool known = index >= 0 && index < static_cast<int>(Marks.size());
        Label->text(known ? Localization::GetText("model_" + Marks[static_cast<std::size_t>(index)])
                          : std::string());
    }
    // Follows the buttons, which the garage's layouts move with the window's shape.
    platform::RectTransform* own = Box.get();
    if (!own || !Previous || !Next) return;
    // Both corners take Previous's anchor, so the midpoint below holds only while the two buttons
    // share it.
    own->anchorMin = own->anchorMax = Previous->anchorMin;
    own->anchoredPosition =
        (Previous->anchoredPosition + Next->anchoredPosition) * 0.5f - platform::Vector2(0, -170);
}

void QuietUnderPanels::Update() {
    auto* group = gameObject().GetComponent<platform::CanvasGroup>();
    if (!group) return;
    const bool panelUp = (Ask && Ask->IsAskShow) || (Finish && Finish->IsFinishShow);
    // Only the opacity changes, and it is rewritten every frame; an unset panel counts as closed.
    group->alpha = panelUp ? 0.0f : 1.0f;
}

}  // namespace content
