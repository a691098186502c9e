#include "platform/bundles/AssetBundle.h"

#include <zip.h>

#include <algorithm>

#include "platform/base/ClassState.h"
#include "platform/net/HttpRequest.h"

namespace platform {

namespace {

std::vector<std::unique_ptr<AssetBundle>>& Loaded() {
    static std::vector<std::unique_ptr<AssetBundle>> loaded;
    return loaded;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string ZipError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

struct AssetBundle::Archive {
    zip_t* zip = nullptr;
    ~Archive() {
        if (zip) zip_discard(zip);
    }
};

AssetBundle::~AssetBundle() = default;

std::unique_ptr<AssetBundle> AssetBundle::Open(const std::string& path, std::string& error) {
    int code = 0;
    // The consistency check compares the central directory with the local headers, so a file
    // cut short or patched together is refused here rather than half-read later.
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip) {
        error = path + " is no content bundle: " + ZipError(code);
        return nullptr;
    }
    std::unique_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->archive_ = std::make_unique<Archive>();
    bundle->archive_->zip = zip;
    bundle->name_ = path;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0))
            bundle->entries_.emplace_back(name);
    return bundle;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> scenes;
    const std::string folder = SCENES_FOLDER;
    for (const std::string& entry : entries_)
        if (entry.size() > folder.size() + 5 && entry.compare(0, folder.size(), folder) == 0 &&
            entry.find('/', folder.size()) == std::string::npos && EndsWith(entry, SCENE_EXTENSION))
            scenes.push_back(entry);
    return scenes;
}

bool AssetBundle::HasScene(const std::string& sceneName) const {
    return Contains(std::string(SCENES_FOLDER) + sceneName + SCENE_EXTENSION);
}

bool AssetBundle::Contains(const std::string& entry) const {
    return std::find(entries_.begin(), entries_.end(), entry) != entries_.end();
}

std::optional<std::string> AssetBundle::LoadText(const std::string& entry,
                                                 std::string& error) const {
    zip_t* zip = archive_->zip;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(zip, entry.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        error = name_ + " holds no " + entry;
        return std::nullopt;
    }
    if (stat.size > MAX_ENTRY_BYTES) {
        error =
            name_ + ": " + entry + " is larger than " + std::to_string(MAX_ENTRY_BYTES) + " bytes";
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen(zip, entry.c_str(), 0);
    if (!file) {
        error = name_ + ": cannot open " + entry + ": " + zip_strerror(zip);
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(stat.size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const zip_int64_t n = zip_fread(file, text.data() + got, text.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    // Reading to the end is what makes the archive compare the entry's checksum.
    char probe = 0;
    const zip_int64_t tail = got == text.size() ? zip_fread(file, &probe, 1) : -1;
    std::string why = tail < 0 ? zip_file_strerror(file) : std::string();
    zip_fclose(file);
    if (got != text.size() || tail != 0) {
        error =
            name_ + ": " + entry + " does not read back whole" + (why.empty() ? "" : ": " + why);
        return std::nullopt;
    }
    return text;
}

AssetBundle* AssetBundle::Load(std::unique_ptr<AssetBundle> bundle, const std::string& address) {
    bundle->name_ = HttpRequest::AddressForLog(address);
    Loaded().push_back(std::move(bundle));
    return Loaded().back().get();
}

AssetBundle* AssetBundle::FindScene(const std::string& sceneName) {
    auto& loaded = Loaded();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
        if ((*it)->HasScene(sceneName)) return it->get();
    return nullptr;
}

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<AssetBundle*> out;
    for (auto& bundle : Loaded()) out.push_back(bundle.get());
    return out;
}

void AssetBundle::UnloadAllAssetBundles() {
    Loaded().clear();
}
[[maybe_unused]] const bool kAssetBundleStateRegistered =
    platform::ClassState::Register("AssetBundle", &AssetBundle::UnloadAllAssetBundles);

}  // namespace platform
