#pragma once
// The shipped "app_config.json" pointed at a balancer or a world clock of the test's own:
// everything else in it stays as shipped.
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/TextFile.h"

namespace skyfare_test {

// Writes to `to` (which may be `from`) the file at `from` with its main balancer host replaced
// by host.
inline void CopyAppConfigWithMainHost(const std::filesystem::path& from,
                                      const std::filesystem::path& to, const std::string& host) {
    const std::string text =
        std::regex_replace(ReadFile(from), std::regex(R"("main_acs_domain": "[^"]*")"),
                           "\"main_acs_domain\": \"" + host + "\"");
    std::ofstream(to, std::ios::binary) << text;
}

// The same with the world clock's host ("world_clock" / "host") replaced by host.
inline void CopyAppConfigWithWorldClock(const std::filesystem::path& from,
                                        const std::filesystem::path& to, const std::string& host) {
    const std::string text = std::regex_replace(
        ReadFile(from), std::regex(R"re(("world_clock": \{\s*"host": )"[^"]*")re"),
        "$1\"" + host + "\"");
    std::ofstream(to, std::ios::binary) << text;
}

}  // namespace skyfare_test
