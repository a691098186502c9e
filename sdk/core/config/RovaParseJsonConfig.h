#pragma once
// The configuration reader: loads "app_config.json", "rova_builds.txt" and "rova_project.txt"
// from the streaming assets once per process into the class-wide records, and quits the
// application when a required field is missing, empty or invalid.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "sdk/core/config/RovaConfigParsing.h"
#include "sdk/core/config/RovaConfigRecords.h"
#include "sdk/core/logging/RovaLogger.h"

namespace RovaConfigsParser {

class RovaParseJsonConfig : public platform::Behaviour {
  public:
    // Name of the scene object the reader lives on.
    static constexpr const char* OBJECT_NAME = "RovaConfigsParser";
    static constexpr const char* APP_CONFIG_FILE = "app_config.json";
    static constexpr const char* BUILD_PARAMS_FILE = "rova_builds.txt";
    static constexpr const char* PROJECT_INFO_FILE = "rova_project.txt";
    // Exit code of the quit that a broken configuration file causes.
    static constexpr int QUIT_EXIT_CODE = 1;

    // Accepted words of the checked fields (exact, case-sensitive).
    static inline const std::vector<std::string> validValuesBannerPositionX{"left", "center",
                                                                            "right"};
    static inline const std::vector<std::string> validValuesBannerPositionY{"top", "center",
                                                                            "bottom"};
    static inline const std::vector<std::string> validValuesBuildType{"release", "test",
                                                                      "screenshot"};
    static inline const std::vector<std::string> validValuesBannerMethod{
        "none", "file", "check", "mapp", "xml", "del", "script"};
    static inline const std::vector<std::string> validValuesOrientation{"ll", "lr", "p", "pud",
                                                                        "ar"};

    // The live reader, or null.
    static inline platform::Ref<RovaParseJsonConfig> instance;
    // Set once the build parameters and the project information are loaded.
    static inline bool isInit = false;
    // Subscribers called when parsing ends.
    static inline std::vector<std::function<void()>> Init;
    // Failure flags of the three files.
    static inline bool projectInfoError = false;
    static inline bool buildParamsError = false;
    static inline bool appParamsError = false;
    // Traces every parsed value.
    static inline bool printDebug = false;

    // Runs callback now when parsing has ended, otherwise when it ends.
    static void isParseEnd(std::function<void()> callback);
    // A copy of the build parameters, or none while they are not loaded.
    static std::optional<RovaBuildParams> GetRovaBuildParams();
    // A copy of the project information, or none while it is not loaded.
    static std::optional<RovaProjectInfo> GetRovaProjectInfo();
    // True when list holds element exactly.
    static bool IsValid(const std::string& element, const std::vector<std::string>& list);
    // The live reader, or a new one on a new root object named OBJECT_NAME.
    static RovaParseJsonConfig* CreateIfMissing();
    // Back to the start-up state: no reader, nothing read, no subscribers, the three records
    // empty (in-process tests).
    static void Reset();

    // Becomes the instance (or destroys a second object) and starts reading the three files.
    void Awake() override;

  private:
    enum class ConfigFile { AppConfig, BuildParams, ProjectInfo };

    static RovaLogging::RovaLogger& Logger();
    static const char* FileName(ConfigFile file);
    // Reads one file, waiting frame by frame when the assets sit behind an address.
    platform::Routine ReadConfig(ConfigFile file);
    // Parses the text of one file and stores its values; a failure quits the application.
    static void Apply(ConfigFile file, std::string_view text);
    static void Fail(ConfigFile file, const ConfigError& error);
    // Calls the subscribers once both gating files are loaded.
    static void EndInit();
};

}  // namespace RovaConfigsParser
