#pragma once
// The content-bundle downloader the start-up manager adds to its object when bundles are on:
// reads the bundle's description ("info.json" in the bundle folder of the streaming assets),
// takes the bundle from the cache or downloads and caches it (version and checksum decide),
// reports progress, speed and remaining time to whoever listens, then opens the next scene by
// name, which may live inside the bundle, and removes itself. One downloader per process.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/bundles/BundleRequest.h"
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/net/HttpRequest.h"

namespace CustomCode {

enum class SizeUnit { B = 0, KB = 1, MB = 2, GB = 3 };

class CustomResourcesManagerAssetBundles : public platform::Behaviour {
  public:
    static constexpr const char* ASSETBUNDLES_FOLDER_NAME = "AssetBundles";
    static constexpr const char* PACKAGE_NAME = "package";
    static constexpr const char* INFO_FILE_NAME = "info.json";
    // Bytes a frame of a simulated run (the manual clock) lets in; see LoadingSequence.
    static constexpr std::uint64_t SIMULATED_BYTES_PER_FRAME = 256 * 1024;

    // ---- lifecycle ----
    // One downloader per process; works out the bundle folder and runs the loading sequence.
    void Start() override;
    // Drops the running request: the updater stops raising.
    void OnDisable() override;

    // ---- the readouts, public for tests and loading screens ----
    // Scales a size in bytes up the units while a step of 1024 leaves at least 1, rounding to
    // two decimals at each step (5 * 1024 * 1024 B is 5 MB; 512 B stays 512 B).
    static void ScaleSize(double& size, SizeUnit& unit);
    static const char* UnitName(SizeUnit unit);
    // The speed readout for progress p of n packages after t seconds, of a bundle of this
    // scaled size: "2.5 MB/s", or in KB/s when it is 1 MB/s or less.
    static std::string SpeedText(double size, SizeUnit unit, float p, int n, float t);
    // The remaining time as "MM:SS" (65 s is "01:05"); "--:--" before anything has arrived.
    static std::string TimeText(float p, int n, float t);
    // The bundle folder's name for a platform ("Linux" on the desktop build) and the prefix
    // of its address.
    static const char* PlatformFolderName(platform::RuntimePlatform platform);
    static const char* PlatformPrefix(platform::RuntimePlatform platform);

    // Back to the state before any downloader (in-process tests).
    static void Reset();

    // ---- per object ----
    // The running bundle request (the description is read first, through its own request).
    std::unique_ptr<platform::BundleRequest> www;
    int packagesCount = 1;
    int version = 1;
    std::uint32_t checksum = 0;
    // Bundle size scaled to sizeUnit.
    double size = 0;
    SizeUnit sizeUnit = SizeUnit::B;
    // Seconds of game time spent downloading (from 0.01, so nothing divides by 0).
    float currentLoadingTime = 0.01f;
    // The cache already held the bundle.
    bool isCached = false;

    // ---- class-wide ----
    static inline platform::Ref<CustomResourcesManagerAssetBundles> Instance;
    // The bundle folder's address.
    static inline std::string outputPath;
    // The scene opened at the end (the start-up manager keeps it equal to its setting).
    static inline std::string nextSceneName;
    // Raised every frame while the bundle downloads: progress 0..1, speed and time texts.
    static inline platform::Event<float> loadingProgress;
    static inline platform::Event<std::string> loadingSpeed;
    static inline platform::Event<std::string> loadingTime;
    // What this launch's bundle was: its version, and whether the cache held it at the check
    // (nothing before the check).
    static inline std::optional<int> launchVersion;
    static inline bool launchCached = false;

  private:
    // In a simulated run, the bytes the frames so far have let in (0: no such limit).
    std::uint64_t simulatedAllowance_ = 0;

    platform::Routine LoadingSequence();
    void ReadDescription(const platform::HttpRequest& request);
    platform::Routine ProgressUpdater();
    platform::Routine Timer();
    void LogLoaded();
};

}  // namespace CustomCode
