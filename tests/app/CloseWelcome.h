#pragma once
// A recording of a player who presses Return on the session's welcome window at frame `at`, does
// what the recording lines `then` say (each "<frame> ...\n", after `at`) and lets the run go on
// until frame `end`.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/input/KeyCode.h"

inline void WriteCloseWelcome(const std::filesystem::path& file, int at = 40, int end = 70,
                              const std::string& then = "") {
    const int key = static_cast<int>(platform::KeyCode::Return);
    std::ofstream(file) << "skyfare-recording 1\n"
                        << at << " key " << key << " 1\n"
                        << at + 1 << " key " << key << " 0\n"
                        << then << "end " << end << "\n";
}
