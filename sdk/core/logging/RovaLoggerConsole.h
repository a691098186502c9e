#pragma once
// Hidden on-screen log console: collects log entries in memory and shows them in a draggable
// window over the game. Testers open it with six taps on an invisible button (ButtonLogger)
// and the console password, a setting of the build; once unlocked it stays open across
// launches until it is closed. The start-up manager creates the one console object and pushes
// its settings (the cc fields) into it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/gui/GUIStyle.h"
#include "platform/gui/GuiTypes.h"
#include "platform/gui/Texture2D.h"

namespace RovaLogging {

// One entry of the console's lists.
struct Log {
    // "[" + local date-time + "] ", or empty.
    std::string timestamp;
    std::string message;
    // Empty for entries the logger adds directly.
    std::string stackTrace;
    platform::LogType type = platform::LogType::Log;
    // Identical entries (same message and stack trace) in the collapsed list.
    std::int32_t logCount = 1;
};

enum class WindowSize { FullScreen = 0, HalfSize = 1 };

class RovaLoggerConsole : public platform::Behaviour {
  public:
    // Settings-store key present while the console is unlocked (value "true").
    static constexpr const char* kUnlockedKey = "RovaLogger";
    // Most characters the password prompt takes.
    static constexpr int kPasswordLength = 25;
    // Gap kept between the window and each screen edge.
    static constexpr int margin = 20;

    RovaLoggerConsole();

    // --- Class-wide state, shared by all code and outliving the console object ---

    // The single live console object, or none.
    static inline platform::Ref<RovaLoggerConsole> Instance;
    // Capacity of each list.
    static inline std::atomic<int> lineSize{300};
    // Set by the start-up manager while it runs, and once its start-up has finished.
    static inline std::atomic<bool> customCodeEnable{false};
    static inline std::atomic<bool> customCodeIsInit{false};
    // Console settings pushed by the start-up manager.
    static inline bool ccEnableConsole = true;
    static inline int ccFontSize = 25;
    static inline int ccLineSize = 300;
    // The open request raised by ButtonLogger, handled at the next overlay draw.
    static inline bool rovaLoggerEnable = false;
    // Check marks of the collapse toggle (200 x 200; blank when the image is missing).
    static inline std::shared_ptr<platform::Texture2D> checkboxTrueImage;
    static inline std::shared_ptr<platform::Texture2D> checkboxFalseImage;
    // Captions and tooltips of the window's buttons.
    static inline const platform::GUIContent clearButtonGUIContent{
        "Clear", "Clear the contents of the console."};
    static inline const platform::GUIContent stackTraceButtonGUIContent{"StackTrace",
                                                                        "Show log stack traces."};
    static inline const platform::GUIContent collapseButtonGUIContent{"Collapse",
                                                                      "Hide repeated messages."};
    static inline const platform::GUIContent closeButtonGUIContent{"Close",
                                                                   "Close console window."};

    // Empties both lists (those that exist).
    static void ClearLogs();
    // Copies of the entry lists in arrival order, and with one entry per distinct message and
    // stack trace; none until the first entry and while the console is disabled.
    static std::optional<std::vector<Log>> logs();
    static std::optional<std::vector<Log>> collapsedLogs();
    // True while the shared logger's HandleLog is on the platform log notification.
    static bool HandlerAttached();
    // Back to the start-up state: no console, no lists, no log handler, the settings and the
    // open request as they start (in-process tests).
    static void Reset();

    // --- The console object ---

    bool enableConsole = true;
    int fontSize = 25;
    // Window shown; password prompt shown; view toggles.
    bool visible = false;
    bool password = false;
    bool isCollapsed = false;
    bool showStackTrace = false;
    WindowSize windowSize = WindowSize::FullScreen;
    // The text typed into the prompt.
    std::string passwordForConsole;
    // Drag handle of the window: the top strip, screen width / 20 high.
    platform::Rect titleBarRect;
    // The window; all zero until first drawn. bannerSpace is the strip kept free below it.
    platform::Rect windowRect;
    float bannerSpace = 0;
    platform::Vector2 scrollPosition{0, 0};
    // The encoded check-mark images as loaded from the resources.
    std::vector<std::uint8_t> checkboxTrueAsset;
    std::vector<std::uint8_t> checkboxFalseAsset;

    // Set-up when the object is made: one console per process, settings, saved unlock, images.
    void Awake() override;
    // Every frame: follows the pushed settings; a disabled console shows and keeps nothing.
    void Update() override;
    // The overlay: the open request, then the password prompt or the window.
    void OnGUI() override;
    // The console object is gone: Instance reads none.
    void OnDestroy() override;

  private:
    friend class RovaLogger;

    void Init();
    void LoadImages();
    void Enable();
    void DrawPasswordPrompt();
    void DrawWindow();
    void DrawWindowContents(int id);
    void Close();
    // The shared logger's HandleLog on the platform log notification (at most once).
    static void AttachHandler();
    static void DetachHandler();
    // HandleLog's work on the lists.
    static void AddEntry(const std::string& logString, const std::string& stackTrace,
                         platform::LogType type);
    static void DropLogs();

    bool duplicate_ = false;
    std::optional<platform::GUIStyle> labelStyle_;
    std::optional<platform::GUIStyle> smallButtonStyle_;
    std::optional<platform::GUIStyle> bigButtonStyle_;
};

}  // namespace RovaLogging
