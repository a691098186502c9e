#pragma once
// A linear tween of a 64-bit integer over game time, advanced by its owner once per frame.
#include <cstdint>
#include <functional>

namespace Template {

class MasterValueTween {
  public:
    // Starts now (game time); func receives each frame's value.
    MasterValueTween(std::function<void(std::int64_t)> func, std::int64_t from, std::int64_t to,
                     float time);

    // Delivers the value for the current game time; the call that reaches the end stops it.
    void Update();
    // (To - From) x percent + From, in single precision, truncated toward zero.
    std::int64_t Next(float percent) const;

    std::function<void(std::int64_t)> Func;
    std::int64_t From;
    std::int64_t To;
    float Time;       // seconds from From to To
    float StartTime;  // game time at creation
    bool IsStop = false;
};

}  // namespace Template
