/*
 * Creates and deletes text files, logs the outcome, and keeps a single instance among scene
 * objects. Create reports failure by throwing, Delete by logging alone, so a caller of Delete gets
 * no sign of whether the file went away.
 */
#include "sdk/core/RovaFiles.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "sdk/core/SingleInstance.h"

namespace RovaUtils {

namespace fs = std::filesystem;

RovaLogging::RovaLogger& RovaFiles::Logger() {
    static auto logger = RovaLogging::RovaLogger::GetInstance("RovaFiles: ");
    return *logger;
}

void RovaFiles::Create(const std::string& filePath, const std::string& fileName,
                       const std::string& fileContent) {
    if (filePath.empty()) throw std::invalid_argument("RovaFiles.Create: the folder path is empty");
    fs::create_directories(filePath);
    const std::string fullPath = filePath + "/" + fileName;
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Could not create file \"" + fullPath + "\"");
    out << "\xEF\xBB\xBF" << fileContent;
    // Closing flushes the buffered text, so a write that fails late, as on a full disk, shows in
    // the check below.
    out.close();
    if (!out) throw std::runtime_error("Could not write file \"" + fullPath + "\"");
    Logger().Log("Created file: " + fullPath);
}

void RovaFiles::Delete(const std::string& path) {
    std::error_code ec;
    // The error_code forms report failure without throwing. A folder is not a regular file, so it
    // counts as not found and is left alone.
    if (!fs::is_regular_file(path, ec)) {
        Logger().LogWarning(path + " not found!");
        return;
    }
    if (!fs::remove(path, ec)) {
        Logger().LogError("Could not delete " + path + ": " + ec.message());
        return;
    }
    Logger().Log(path + " deleted successfully!");
}

void RovaFiles::Awake() {
    KeepFirstInstance(this, instance);
}

}  // namespace RovaUtils
