#pragma once
// Headless engine for template tests: frames stepped on a manual clock, the log captured.
#include <gtest/gtest.h>

#include "tests/support/HeadlessEngine.h"

namespace Template {

class TemplateTest : public platform::HeadlessEngineTest {
  protected:
    TemplateTest() : HeadlessEngineTest(0.1) {}
};

}  // namespace Template
