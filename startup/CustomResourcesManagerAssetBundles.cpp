#include "startup/CustomResourcesManagerAssetBundles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <stdexcept>

#include "platform/base/ClassState.h"
#include "platform/base/NumberText.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleCache.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/files/StreamingAssets.h"
#include "sdk/core/RovaJSON.h"
#include "startup/CustomResourcesManager.h"

namespace CustomCode {

namespace {

using Self = CustomResourcesManagerAssetBundles;
using RovaUtils::JsonValue;

const std::shared_ptr<RovaLogging::RovaLogger>& Logger() {
    return CustomResourcesManager::logger;
}

double Round(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// A description value as the text it stands for ("5242880" for a number, a text as it is).
std::string TextOf(const JsonValue& table, const char* key) {
    const JsonValue* value = table.Find(key);
    if (!value) throw std::out_of_range("The given key '" + std::string(key) + "' is missing");
    if (value->IsNumber()) return RovaUtils::RovaJSON::FormatNumber(value->AsNumber());
    if (value->IsString()) return value->AsString();
    throw std::invalid_argument("The value of '" + std::string(key) + "' is no number");
}

template <typename T>
T WholeNumber(const std::string& text) {
    T out{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument("'" + text + "' is not a whole number in range");
    return out;
}

double Decimal(const std::string& text) {
    double out = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
        !std::isfinite(out))
        throw std::invalid_argument("'" + text + "' is not a number");
    return out;
}

// Runs on the manual clock (headless, a set number of frames, replays) must give one result
// for one seed and input, however fast a transfer really is.
bool SimulatedRun() {
    return dynamic_cast<platform::ManualClock*>(&platform::Time::Clock()) != nullptr;
}

}  // namespace

void CustomResourcesManagerAssetBundles::Reset() {
    Instance.reset();
    outputPath.clear();
    nextSceneName.clear();
    loadingProgress.Clear();
    loadingSpeed.Clear();
    loadingTime.Clear();
    launchVersion.reset();
    launchCached = false;
}
[[maybe_unused]] const bool kCustomResourcesManagerAssetBundlesStateRegistered =
    platform::ClassState::Register("CustomResourcesManagerAssetBundles",
                                   &CustomResourcesManagerAssetBundles::Reset);

const char* CustomResourcesManagerAssetBundles::PlatformFolderName(platform::RuntimePlatform p) {
    using platform::RuntimePlatform;
    switch (p) {
        case RuntimePlatform::OSXPlayer:
            return "OSX";
        case RuntimePlatform::IPhonePlayer:
            return "iOS";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::WSAPlayer:
            return "WSA";
        case RuntimePlatform::tvOS:
            return "tvOS";
        case RuntimePlatform::LinuxPlayer:
            break;
    }
    return "Linux";
}

const char* CustomResourcesManagerAssetBundles::PlatformPrefix(platform::RuntimePlatform p) {
    using platform::RuntimePlatform;
    switch (p) {
        case RuntimePlatform::OSXPlayer:
        case RuntimePlatform::IPhonePlayer:
        case RuntimePlatform::WSAPlayer:
        case RuntimePlatform::tvOS:
            return "file://";
        case RuntimePlatform::Android:
        case RuntimePlatform::LinuxPlayer:
            break;
    }
    return "";
}

const char* CustomResourcesManagerAssetBundles::UnitName(SizeUnit unit) {
    static const char* const names[] = {"B", "KB", "MB", "GB"};
    return names[static_cast<int>(unit)];
}

void CustomResourcesManagerAssetBundles::ScaleSize(double& size, SizeUnit& unit) {
    while (size / 1024 >= 1 && unit != SizeUnit::GB) {
        unit = static_cast<SizeUnit>(static_cast<int>(unit) + 1);
        size = Round(size / 1024, 2);
    }
}

std::string CustomResourcesManagerAssetBundles::SpeedText(double size, SizeUnit unit, float p,
                                                          int n, float t) {
    // The size is counted in megabytes whatever unit it was scaled to, so a bundle of 500 KB
    // does not read as 500 MB.
    const double megabytes = size * std::pow(1024.0, static_cast<int>(unit) - 2);
    const double perSecond = megabytes * p / (static_cast<double>(t) * n);
    const double mb = Round(perSecond, 1);
    if (mb > 1) return platform::DoubleToString(mb) + " MB/s";
    return platform::DoubleToString(Round(perSecond * 1000, 1)) + " KB/s";
}

std::string CustomResourcesManagerAssetBundles::TimeText(float p, int n, float t) {
    // left / rate = size (1 - p/n) / (size p / (t n)) = t (n - p) / p: the size drops out, so
    // the time is known without a description; before the first byte it is not known at all.
    if (!(p > 0) || n <= 0 || !(t > 0)) return "--:--";
    const double secs = std::round(static_cast<double>(t) * (n - p) / p);
    const long long whole =
        secs > 1e12 ? 1000000000000LL : static_cast<long long>(std::max(0.0, secs));
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
    return text;
}

void CustomResourcesManagerAssetBundles::Start() {
    if (Instance && Instance.get() != this) {
        // Only this component goes: the object it was added to carries the start-up manager.
        platform::GameObject::Destroy(this);
        return;
    }
    Instance = this;
    const platform::RuntimePlatform p = platform::Application::platform();
    outputPath = std::string(PlatformPrefix(p)) + platform::StreamingAssets::Path() + "/" +
                 ASSETBUNDLES_FOLDER_NAME + "/" + PlatformFolderName(p);
    StartCoroutine(LoadingSequence());
}

void CustomResourcesManagerAssetBundles::OnDisable() {
    www.reset();
}

void CustomResourcesManagerAssetBundles::ReadDescription(const platform::HttpRequest& request) {
    bool success = false;
    std::string why;
    const JsonValue info = RovaUtils::RovaJSON::JsonDecode(
        platform::StreamingAssets::StripBom(request.text()), success, why);
    auto read = [&](const char* key, auto&& apply) {
        try {
            if (!success || !info.IsTable())
                throw std::invalid_argument("info.json is no JSON object" +
                                            (why.empty() ? std::string() : ": " + why));
            apply(TextOf(info, key));
        } catch (const std::exception& e) {
            Logger()->LogError(std::string("Key '") + key + "' not found at info.json!\n" +
                               e.what());
        }
    };
    read("size", [this](const std::string& text) {
        size = Decimal(text);
        ScaleSize(size, sizeUnit);
    });
    read("version", [this](const std::string& text) { version = WholeNumber<std::int32_t>(text); });
    read("checksum",
         [this](const std::string& text) { checksum = WholeNumber<std::uint32_t>(text); });
}

platform::Routine CustomResourcesManagerAssetBundles::LoadingSequence() {
    const std::string folder = std::string(ASSETBUNDLES_FOLDER_NAME) + "/" +
                               PlatformFolderName(platform::Application::platform()) + "/";
    // 1. The description.
    {
        std::unique_ptr<platform::HttpRequest> request;
        try {
            request = platform::StreamingAssets::Fetch(folder + INFO_FILE_NAME);
        } catch (const std::exception& e) {
            Logger()->LogError(e.what());
        }
        if (request) {
            platform::HttpRequest* pending = request.get();
            // A simulated run reads it within the frame (see the bundle's wait below).
            if (SimulatedRun())
                while (!pending->Wait(10)) {
                }
            co_await platform::WaitUntil{[pending] { return pending->isDone(); }};
            if (request->result() != platform::HttpResult::Success)
                Logger()->LogError(request->error());
            else
                ReadDescription(*request);
        }
    }
    Logger()->Log("AssetBundle size: " + platform::DoubleToString(size) + " " + UnitName(sizeUnit) +
                  ", version: " + std::to_string(version));

    // 2. The cache check.
    const std::string package = outputPath + "/" + PACKAGE_NAME;
    try {
        isCached = platform::BundleCache::IsVersionCached(package, version);
    } catch (const std::exception& e) {
        Logger()->LogError(std::string("AssetBundle loading error!\n") + e.what());
        isCached = false;
    }
    launchVersion = version;
    launchCached = isCached;

    // 3. The bundle, from the cache or downloaded; a new version clears the cache first.
    if (!isCached && !platform::BundleCache::ClearCache())
        Logger()->LogWarning("The bundle cache could not be cleared completely");
    www = platform::BundleCache::LoadFromCacheOrDownload(package, version, checksum);
    if (!isCached) {
        StartCoroutine(ProgressUpdater());
        StartCoroutine(Timer());
    }
    if (SimulatedRun()) {
        // Each simulated frame lets a fixed number of bytes in, so the scene opens at the same
        // frame and the bar still moves frame by frame.
        for (std::uint64_t frame = 1;; ++frame) {
            const std::uint64_t allowance = frame * SIMULATED_BYTES_PER_FRAME;
            simulatedAllowance_ = allowance;
            www->WaitForBytes(allowance);
            if (www->isDone() && www->downloadedBytes() <= allowance) break;
            co_await platform::NextFrame{};
            if (!www) co_return;
        }
    } else {
        co_await platform::WaitUntil{[this] { return !www || www->isDone(); }};
        // A downloader switched off meanwhile has dropped its request, and goes no further.
        if (!www) co_return;
    }
    if (platform::AssetBundle* bundle = www->assetBundle()) {
        const std::vector<std::string> scenes = bundle->GetAllScenePaths();
        if (scenes.empty()) {
            Logger()->LogError("AssetBundle is empty!");
        } else {
            std::string names;
            for (const std::string& path : scenes) names += path.substr(path.rfind('/')) + "\n";
            Logger()->Log("AssetBundle successfully cached: \n" + names);
        }
    } else {
        Logger()->LogError(www->error());
    }

    // 4. The next scene, whatever the outcome; it must exist outside the bundle when that failed.
    if (!nextSceneName.empty()) {
        try {
            platform::SceneManager::LoadScene(nextSceneName);
        } catch (const std::exception& e) {
            Logger()->LogException(e);
        }
    }
    platform::GameObject::Destroy(this);
}

platform::Routine CustomResourcesManagerAssetBundles::ProgressUpdater() {
    while (www) {
        float p = www->progress();
        // A simulated run shows what its frames have let in, however far the transfer is.
        const std::uint64_t total = www->expectedBytes();
        if (simulatedAllowance_ > 0 && total > 0)
            p = std::min(p, static_cast<float>(static_cast<double>(simulatedAllowance_) /
                                               static_cast<double>(total)));
        const int n = packagesCount;
        const float t = currentLoadingTime;
        loadingProgress.Invoke(p);
        loadingSpeed.Invoke(SpeedText(size, sizeUnit, p, n, t));
        loadingTime.Invoke(TimeText(p, n, t));
        co_await platform::NextFrame{};
    }
}

platform::Routine CustomResourcesManagerAssetBundles::Timer() {
    // Counted frame by frame: whole seconds would leave the readouts a hundred times off in
    // the first second (0.01 s for what took most of one) and up to half off after it.
    while (true) {
        co_await platform::NextFrame{};
        currentLoadingTime += platform::Time::deltaTime();
    }
}

}  // namespace CustomCode
