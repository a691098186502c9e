#pragma once
// A loaded content bundle: a zip archive of the content that builds scenes (layouts and data in
// the assets folder's form). Its scenes are the entries "scenes/<name>.json"; every other entry
// is data a scene reads by its path inside the bundle. Loaded bundles stay on one process-wide
// list until they are unloaded, so a scene opened after its downloader has gone still finds
// its content. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AssetBundle {
  public:
    // Folder of the scene entries inside a bundle, and their extension.
    static constexpr const char* SCENES_FOLDER = "scenes/";
    static constexpr const char* SCENE_EXTENSION = ".json";

    // Opens the archive at path (not yet on the loaded list); null with the reason in error when
    // the file is no readable, consistent zip archive.
    static std::unique_ptr<AssetBundle> Open(const std::string& path, std::string& error);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // The address the bundle was loaded for (or its file when opened directly).
    const std::string& name() const { return name_; }
    // Paths of its scene entries, in archive order ("scenes/city.json").
    std::vector<std::string> GetAllScenePaths() const;
    // True when it holds the scene of that name.
    bool HasScene(const std::string& sceneName) const;
    bool Contains(const std::string& entry) const;
    // Largest entry LoadText reads: an archive's sizes are outside input, and a claimed size
    // must not decide how much memory is taken.
    static constexpr std::uint64_t MAX_ENTRY_BYTES = std::uint64_t{256} << 20;

    // The entry's bytes; nothing, with the reason in error, when it is missing, larger than
    // MAX_ENTRY_BYTES or does not read back whole (the archive checks each entry's own
    // checksum as it is read).
    std::optional<std::string> LoadText(const std::string& entry, std::string& error) const;

    // ---- the loaded list ----
    // Puts the bundle on the loaded list, named after its address as logs may show it
    // (without a user:password part or a query); returns it.
    static AssetBundle* Load(std::unique_ptr<AssetBundle> bundle, const std::string& address);
    // The newest loaded bundle that holds the scene, or null.
    static AssetBundle* FindScene(const std::string& sceneName);
    static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
    // Unloads every bundle (process end, in-process tests).
    static void UnloadAllAssetBundles();

  private:
    AssetBundle() = default;
    struct Archive;
    std::unique_ptr<Archive> archive_;
    std::string name_;
    std::vector<std::string> entries_;
};

}  // namespace platform
