#pragma once
// Headless frames on a manual clock for input tests; the log captured.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "tests/support/HeadlessEngine.h"

namespace platform {

class InputTest : public HeadlessEngineTest {
  protected:
    InputTest() : HeadlessEngineTest(0.1) {}
};

}  // namespace platform
