#pragma once
// Headless engine for template tests: frames stepped on a manual clock, the log captured, the
// template's log threshold at its default.
#include <gtest/gtest.h>

#include "template/utils/Utils.h"
#include "tests/support/HeadlessEngine.h"

namespace Template {

class TemplateTest : public platform::HeadlessEngineTest {
  protected:
    TemplateTest() : HeadlessEngineTest(0.1) {}
    void SetUp() override {
        Utils::ResetDebugLevel();
        HeadlessEngineTest::SetUp();
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        Utils::ResetDebugLevel();
    }
};

}  // namespace Template
