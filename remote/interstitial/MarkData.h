#pragma once
// The keys marks ask with, and whether each one may show a window now. One asset per process:
// read from the resources text asset "ScriptableObject/Mark/MarkData" on first use and kept, so
// the remote configuration's overrides of isShowing hold for the rest of the process.
//
// File form (JSON):
//   {"InterstitialKeys": [{"key": "level_end", "isShowing": true}, ...]}
// Entries keep their file order (a mark names its key by position). An entry without a text
// "key" is kept with an empty key; a missing "isShowing" reads as false. A missing file, text
// that is not JSON or a root without the "InterstitialKeys" array is logged and gives no keys.
#include <memory>
#include <string>
#include <vector>

namespace GameDev::InterstitialManager {

class InterstitialKey {
  public:
    std::string key;
    bool isShowing = false;
};

class MarkData {
  public:
    // Resources path of the asset.
    static constexpr const char* PATH = "ScriptableObject/Mark/MarkData";

    // The process-wide asset, read on its first use; the same object at every call.
    static MarkData& Load();
    // True when the first key of that exact name is showing.
    bool IsShowing(const std::string& key) const;
    // Forgets the asset read; the next use reads the file again (in-process tests).
    static void Reset();

    std::vector<InterstitialKey> InterstitialKeys;

  private:
    static MarkData Read();
    static inline std::unique_ptr<MarkData> loaded;
};

}  // namespace GameDev::InterstitialManager
