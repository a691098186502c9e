#pragma once
// Every platform log line written while it lives, for tests that need no headless engine; the
// handler goes with it, so nothing writes to a capture that is gone.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Debug.h"

namespace skyfare_test {

class LogCapture {
  public:
    LogCapture() {
        token_ = platform::Debug::logMessageReceived().Subscribe(
            [this](const std::string& m, const std::string&, platform::LogType t) {
                lines_.push_back({t, m});
            });
    }
    ~LogCapture() { platform::Debug::logMessageReceived().Unsubscribe(token_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> Of(platform::LogType type) const {
        std::vector<std::string> out;
        for (const auto& [t, m] : lines_)
            if (t == type) out.push_back(m);
        return out;
    }
    std::vector<std::string> Errors() const { return Of(platform::LogType::Error); }
    std::vector<std::string> Warnings() const { return Of(platform::LogType::Warning); }

  private:
    platform::EventToken token_ = 0;
    std::vector<std::pair<platform::LogType, std::string>> lines_;
};

}  // namespace skyfare_test
