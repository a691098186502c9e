#pragma once
// A headless engine with a fresh offer-window library, an in-memory settings store and an
// assets folder of its own (the MarkData asset and the shipped configuration document).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "remote/interstitial/AcsInfoManager.h"
#include "remote/interstitial/InterstitialCyclesData.h"
#include "remote/interstitial/InterstitialManager.h"
#include "remote/interstitial/InterstitialWindow.h"
#include "tests/support/HeadlessEngine.h"

namespace GameDev::InterstitialManager {

class InterstitialTest : public platform::HeadlessEngineTest {
  protected:
    // Frames of a tenth of a second, so waits of whole seconds are a handful of frames.
    InterstitialTest() : HeadlessEngineTest(0.1) {}
    void SetUp() override;
    void TearDown() override;

    // The MarkData asset's text.
    void WriteMarkData(const std::string& text);
    // The shipped configuration document, with this "offers" member (raw JSON text).
    void WriteShippedOffers(const std::string& offers);
    void WriteShipped(const std::string& document);

    // A window whose template builds an empty object, and its data.
    static InterstitialWindowPtr Window(const std::string& id);
    static InterstitialDataPtr Data(const std::string& id, int interval = 60);

    // An inactive object; Activate() wakes it and runs a frame so Start has run.
    static platform::GameObject* Inactive(const std::string& name);
    void Activate(platform::GameObject* obj);

    // A manager reading the shipped document (local mode) with these known data.
    InterstitialManager* StartManager(std::vector<InterstitialDataPtr> known,
                                      AcsInfoManager** acsOut = nullptr);

    // Ids of the windows the hub was asked to show, in order.
    std::vector<std::string> shown;

  private:
    std::filesystem::path work_;
};

}  // namespace GameDev::InterstitialManager
