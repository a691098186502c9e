#pragma once
// The framework's three configuration files for tests that run the configuration reader:
// app_config.json, rova_builds.txt and rova_project.txt in <assets>/streaming, small and valid,
// with the parts the tests vary as fields.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace skyfare_test {

struct ConfigFiles {
    // The one entry of "build_params" in rova_builds.txt.
    std::string buildParams =
        R"({"bundle": "com.test", "innerID": "7", "platform": "android", "language": ["en"],)"
        R"( "unlock": false, "has_banner": false, "build_type": "test"})";
    // More members of "project_info", each followed by ", " (e.g. R"("quality_settings": [], )").
    std::string projectMembers;
    // More members of the project file beside "project_info", each after ", ".
    std::string projectFileMembers;

    // Writes the three files into <assetsDir>/streaming, which is made when missing.
    void WriteTo(const std::string& assetsDir) const {
        const std::filesystem::path streaming = std::filesystem::path(assetsDir) / "streaming";
        std::filesystem::create_directories(streaming);
        Write(streaming / "app_config.json",
              R"({"acs": {"main_acs_domain": "main.test", "reserve_acs_domain": "reserve.test",)"
              R"( "options": []}, "build_params": {"build_type": "test", "inner_id": "7",)"
              R"( "available_languages": ["en"]}})");
        Write(streaming / "rova_builds.txt", R"({"build_params": [)" + buildParams + "]}");
        Write(streaming / "rova_project.txt",
              R"({"project_info": {"available_languages": ["en"], "banner_method": "none",)"
              R"( "banner_position": {"x": "center", "y": "bottom"}, "orientation": "ll", )" +
                  projectMembers + R"("resolutions": []})" + projectFileMembers + "}");
    }

    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
};

// A new empty folder in the test's temporary folder, named prefix-XXXXXX; empty when it cannot
// be made.
inline std::string MakeTempDir(const std::string& prefix) {
    std::string pattern = std::filesystem::path(::testing::TempDir()) / (prefix + "-XXXXXX");
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace skyfare_test
