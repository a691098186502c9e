#pragma once
// A recording of a player who presses Return on the session's welcome window at frame `at` and
// lets the run go on until frame `end`.
#include <filesystem>
#include <fstream>

#include "platform/input/KeyCode.h"

inline void WriteCloseWelcome(const std::filesystem::path& file, int at = 40, int end = 70) {
    const int key = static_cast<int>(platform::KeyCode::Return);
    std::ofstream(file) << "skyfare-recording 1\n"
                        << at << " key " << key << " 1\n"
                        << at + 1 << " key " << key << " 0\nend " << end << "\n";
}
