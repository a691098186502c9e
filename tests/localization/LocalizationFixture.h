#pragma once
// Localization tests: a small known table in place of the shipped one, the log captured.
#include <string>
#include <vector>

#include "localization/CSVReader.h"
#include "localization/Localization.h"
#include "platform/device/SystemInfo.h"
#include "tests/template/TemplateFixture.h"

#if SKYFARE_HAS_SDK_CORE
#include "sdk/core/config/RovaConfigRecords.h"
#endif

// Forgets the table, the chosen language and the build's languages, so that the next use of
// the class is its first again.
inline void ResetLocalizationState() {
    Localization::Reset();
    platform::SystemInfo::Reset();
#if SKYFARE_HAS_SDK_CORE
    RovaConfigsParser::RovaBuildParamsInside::Reset();
#endif
}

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
        ResetLocalizationState();
        TemplateTest::TearDown();
    }
};
