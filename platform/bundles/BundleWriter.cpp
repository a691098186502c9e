/*
 * Builds a zip under a ".part" name beside the target and renames it over the target once the
 * archive has closed without error. Entries are only queued in the loop; libzip reads, compresses
 * and writes them in zip_close. A fixed time and mode on each entry keep the machine's clock and
 * file system out of the bytes.
 */
#include "platform/bundles/BundleWriter.h"

#include <zip.h>

#include <filesystem>
#include <system_error>

namespace platform {

namespace {

// 2020-01-01 00:00 UTC: any fixed moment keeps the archive's bytes reproducible.
constexpr time_t kFixedTime = 1577836800;

}  // namespace

std::string BundleWriter::Write(const std::string& path, const std::vector<Entry>& entries) {
    const std::string temp = path + ".part";
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    int code = 0;
    zip_t* zip = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string why = "Cannot create " + temp + ": " + zip_error_strerror(&error);
        zip_error_fini(&error);
        return why;
    }
    for (const auto& [name, bytes] : entries) {
        // The last argument 0 leaves the bytes with the caller, so entries must stay alive and
        // unchanged until zip_close.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        const zip_int64_t index =
            source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        // A source belongs to the archive only once it is added; a repeated name is refused here,
        // as no overwrite flag is given.
        if (index < 0) {
            if (source) zip_source_free(source);
            std::string why = "Cannot add " + name + " to " + path + ": " + zip_strerror(zip);
            zip_discard(zip);
            return why;
        }
        const auto i = static_cast<zip_uint64_t>(index);
        zip_set_file_compression(zip, i, ZIP_CM_DEFLATE, 9);
        zip_file_set_mtime(zip, i, kFixedTime, 0);
        zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16);
    }
    if (zip_close(zip) != 0) {
        std::string why = "Cannot write " + path + ": " + zip_strerror(zip);
        zip_discard(zip);
        return why;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) return "Cannot write " + path + ": " + ec.message();
    return "";
}

}  // namespace platform
