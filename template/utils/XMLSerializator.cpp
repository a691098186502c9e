/*
 * Does the file work behind the serializer template: picks the folder, writes a document by way of
 * a temporary file and reads one back. Saving reports a failure by throwing, while loading returns
 * it as text, which lets the caller tell a missing file from an unreadable one. The override
 * folder is one static string shared by serializers of every type.
 */
#include "template/utils/XMLSerializator.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/Application.h"
#include "template/utils/Utils.h"

namespace Template {

namespace {
std::string& Folder() {
    // Held inside a function so that it is constructed before its first use, even from another
    // file's static initializer.
    static std::string folder;
    return folder;
}
}  // namespace

const std::string& XMLSerializatorPath() {
    return Folder();
}
void XMLSerializatorPath(const std::string& folder) {
    Folder() = folder;
}

namespace detail {

std::string XmlFolder() {
    return Folder().empty() ? platform::Application::persistentDataPath() : Folder();
}

void SaveXml(const pugi::xml_document& doc, const std::string& path) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw XMLSerializationError("cannot open " + temp + " for writing");
        doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
        // Buffered text may fail only when it is pushed out, for instance on a full disk, so the
        // stream is tested after the flush.
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            throw XMLSerializationError("cannot write " + temp);
        }
    }
    std::error_code ec;
    // The temporary file sits beside the target, so the rename stays inside one folder and the old
    // file is replaced only by a completely written one.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        throw XMLSerializationError("cannot replace " + path + ": " + ec.message());
    }
}

std::optional<std::string> LoadXml(pugi::xml_document& doc, const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // A directory at this path is a failure with a reason, not a missing file.
        if (std::filesystem::exists(path, ec)) return "not a file: " + path;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open " + path;
    pugi::xml_parse_result result = doc.load(in);
    if (!result)
        return std::string(result.description()) + " at offset " + std::to_string(result.offset);
    return std::string();
}

void LogMissingFile(const std::string& fileName) {
    Utils::PrintWarningMessage("У вас нет файла " + fileName + ". Возможно оно так и задумано...",
                               Utils::ImportantEvent);
}

void LogFailure(const char* what, const std::string& reason) {
    Utils::PrintErrorMessage(std::string("Failed to ") + what + ". Reason: " + reason);
}

}  // namespace detail
}  // namespace Template
