#pragma once
// A timed bonus as data: when it is next released, how long is left, and the two signals its
// views listen to. Base of the periodic and the dated bonus.
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/core/Event.h"

class AbstractBonusItem {
  public:
    virtual ~AbstractBonusItem() = default;

    // The moment the bonus is (next) due, in UTC.
    virtual platform::DateTime ReleaseDate() const = 0;
    virtual void ReleaseDate(const platform::DateTime& value) = 0;

    // Raises onChangeReleaseDate.
    void ChangeReleaseDate() { onChangeReleaseDate.Invoke(); }
    // Raises onTimerCheck.
    void TimeCheck() { onTimerCheck.Invoke(); }

    // Raised when the release date changed (or was set again).
    platform::Event<> onChangeReleaseDate;
    // Raised at every check of a handler, once remainingTime is fresh.
    platform::Event<> onTimerCheck;
    // Time left until the release at the last check; negative once it has passed.
    platform::TimeSpan remainingTime;
};
