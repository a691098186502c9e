#pragma once
// Localization tests: a small known table in place of the shipped one, the log captured.
#include <string>
#include <vector>

#include "localization/CSVReader.h"
#include "localization/Localization.h"
#include "platform/device/SystemInfo.h"
#include "tests/template/TemplateFixture.h"

class LocalizationTest : public Template::TemplateTest {
  protected:
    void SetUp() override {
        TemplateTest::SetUp();
        Localization::SetDictionary(
            CSVReader::Parse("KEY\tRU\tEN\tIT\tES\tPT\tJA\tZH\tDE\n"
                             "play\tИграть\tPlay\tGioca\tJugar\tJogar\tプレイ\t开始\tSpielen\n"
                             "short\tКоротко\n"
                             "blank\t\t\n"
                             "hint\tСтрока\\nдве\tLine\\ntwo"));
        Localization::ResetLanguage(Localization::EN, false);
    }
    void TearDown() override {
        platform::SystemInfo::Reset();
        TemplateTest::TearDown();
    }
};
