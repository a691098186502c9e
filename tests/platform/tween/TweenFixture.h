#pragma once
// Headless engine for tween tests: frames stepped on a manual clock, the log captured.
#include <gtest/gtest.h>

#include "platform/tween/Tween.h"
#include "tests/support/HeadlessEngine.h"

namespace platform {

class TweenTest : public HeadlessEngineTest {
  protected:
};

}  // namespace platform
