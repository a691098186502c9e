#pragma once
// A throw-away assets folder (streaming/ and resources/) set as the application's assets path,
// and a record of the error lines logged while a test runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "tests/support/ApplicationPaths.h"

namespace skyfare_test {

class FilesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        root =
            std::filesystem::temp_directory_path() / ("skyfare-files-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "streaming");
        std::filesystem::create_directories(root / "resources");
        platform::Application::SetAssetsPath(root.string());
        logToken = platform::Debug::logMessageReceived().Subscribe(
            [this](const std::string& m, const std::string&, platform::LogType t) {
                if (t == platform::LogType::Error) errors.push_back(m);
            });
    }
    void TearDown() override {
        // The handler holds this fixture, which dies with the test.
        platform::Debug::logMessageReceived().Unsubscribe(logToken);
        std::filesystem::remove_all(root);
    }

    // Writes content to root/relative, creating folders on the way.
    void Write(const std::string& relative, const std::string& content) {
        auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

    platform::KeepApplicationPaths paths;
    std::filesystem::path root;
    std::vector<std::string> errors;
    platform::EventToken logToken = 0;
};

}  // namespace skyfare_test
