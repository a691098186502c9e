#include "template/utils/MasterValueTween.h"

#include <cmath>
#include <utility>

#include "platform/core/Time.h"

namespace Template {

namespace {
// Float to int64 without the undefined conversion of NaN or out-of-range values.
std::int64_t Truncate(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 9.2233720e18f) return INT64_MAX;
    if (v <= -9.2233720e18f) return INT64_MIN;
    return static_cast<std::int64_t>(v);
}
}  // namespace

MasterValueTween::MasterValueTween(std::function<void(std::int64_t)> func, std::int64_t from,
                                   std::int64_t to, float time)
    : Func(std::move(func)), From(from), To(to), Time(time), StartTime(platform::Time::time()) {}

void MasterValueTween::Update() {
    if (IsStop) return;
    // A zero or negative length has nothing to interpolate: it ends on its first update.
    float t = Time > 0 ? (platform::Time::time() - StartTime) / Time : 1.0f;
    if (t >= 1) IsStop = true;
    if (Func) Func(Next(t));
}

std::int64_t MasterValueTween::Next(float percent) const {
    return Truncate(static_cast<float>(To - From) * percent + static_cast<float>(From));
}

}  // namespace Template
