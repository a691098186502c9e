/*
 * Collects log lines into two capped lists, one in arrival order and one merged by message and
 * stack trace, and draws them in an overlay window behind a password prompt. Lines enter through
 * AddEntry, called by the logger's HandleLog either from the platform log notification or
 * directly. The lists, the notification token and the settings are class-wide, so they outlive the
 * console object, while the view state belongs to that object. Init decides at start-up whether
 * the console begins unlocked; later Update applies pushed settings and OnGUI handles the open
 * request before it draws. The mutex covers the lists, and drawing works on copies taken under it.
 */
#include "sdk/core/logging/RovaLoggerConsole.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/base/ClassState.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/files/Resources.h"
#include "platform/gui/GUI.h"
#include "platform/gui/GUILayout.h"
#include "platform/prefs/Prefs.h"
#include "sdk/core/logging/LogDateTime.h"
#include "sdk/core/logging/RovaLogger.h"

#ifndef SKYFARE_CONSOLE_PASSWORD
#define SKYFARE_CONSOLE_PASSWORD ""
#endif

namespace RovaLogging {

using platform::GUI;
using platform::GUILayout;

namespace {

constexpr int kWindowId = 123456;
constexpr const char* kWindowTitle = "RovaLoggerConsole";
constexpr int kCheckboxSide = 200;

// The password of this build. An empty one unlocks nothing: a build without a password set has
// a console that cannot be opened by typing.
const std::string& ConsolePassword() {
    static const std::string password = SKYFARE_CONSOLE_PASSWORD;
    return password;
}

// The entry lists. Lines may be logged from any thread, so the lists are behind one lock; the
// lock is never held while anything is logged.
struct Lists {
    std::mutex mutex;
    std::optional<std::deque<Log>> logs;
    std::optional<std::deque<Log>> collapsed;
    std::optional<platform::EventToken> handler;
    // Mirrors handler for loggers on other threads.
    std::atomic<bool> attached{false};
};
// A function-local static is built on first use, so a line logged during static initialisation
// already finds working lists and a working lock.
Lists& L() {
    static Lists lists;
    return lists;
}

// Must be called with the lock held. The result shares nothing with the list, and an absent list
// stays distinguishable from an empty one.
std::optional<std::vector<Log>> Copy(const std::optional<std::deque<Log>>& list) {
    if (!list) return std::nullopt;
    return std::vector<Log>(list->begin(), list->end());
}

// Drops the oldest entries until there is room for one more. A capacity lowered by the
// settings shrinks the list at once, and a capacity below one still keeps the newest entry.
void MakeRoom(std::deque<Log>& list) {
    // With a capacity of 300 and 300 entries, one is dropped and the caller's push brings the list
    // back to 300. If the capacity has just fallen to 100, 201 entries go and the push makes 100.
    // A capacity of 0 counts as 1, so the list is emptied and then holds the new entry.
    const std::size_t capacity =
        static_cast<std::size_t>(std::max(1, RovaLoggerConsole::lineSize.load()));
    while (list.size() >= capacity) list.pop_front();
}

// Counts characters of UTF-8 text by skipping continuation bytes, whose top two bits are 10. An e
// with an acute accent takes two bytes, C3 A9, and counts as one. Init compares the result with
// the prompt's limit.
int CodePoints(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

platform::Color ColorOf(platform::LogType type) {
    switch (type) {
        case platform::LogType::Error:
        case platform::LogType::Exception:
            return platform::Color::red();
        case platform::LogType::Warning:
            return platform::Color::yellow();
        default:
            return platform::Color::white();
    }
}

// Returns a texture even when the resource is missing or cannot be decoded, so the caller does not
// have to handle a failure. The encoded bytes are stored in asset, which keeps its former content
// when no resource is found.
std::shared_ptr<platform::Texture2D> LoadCheckbox(const std::string& name,
                                                  std::vector<std::uint8_t>& asset) {
    auto texture = std::make_shared<platform::Texture2D>(kCheckboxSide, kCheckboxSide);
    texture->name = name;
    const std::string path = "Image/" + name;
    auto bytes = platform::Resources::LoadImageBytes(path);
    if (!bytes) {
        platform::Debug::LogWarning("RovaLoggerConsole: no image resource \"" + path +
                                    "\"; the check mark stays blank");
        return texture;
    }
    asset = std::move(*bytes);
    if (!texture->LoadImage(asset))
        platform::Debug::LogError("RovaLoggerConsole: image resource \"" + path +
                                  "\" is not a readable PNG; the check mark stays blank");
    return texture;
}

}  // namespace

RovaLoggerConsole::RovaLoggerConsole()
    : titleBarRect(0, 0, 10000, static_cast<float>(platform::Screen::width() / 20)) {}

void RovaLoggerConsole::ClearLogs() {
    auto& l = L();
    std::lock_guard<std::mutex> lock(l.mutex);
    if (l.logs) l.logs->clear();
    if (l.collapsed) l.collapsed->clear();
}

std::optional<std::vector<Log>> RovaLoggerConsole::logs() {
    auto& l = L();
    std::lock_guard<std::mutex> lock(l.mutex);
    return Copy(l.logs);
}

std::optional<std::vector<Log>> RovaLoggerConsole::collapsedLogs() {
    auto& l = L();
    std::lock_guard<std::mutex> lock(l.mutex);
    return Copy(l.collapsed);
}

void RovaLoggerConsole::Reset() {
    // Detaching comes before dropping: a line arriving through the notification between the two
    // steps would otherwise create the lists again.
    DetachHandler();
    DropLogs();
    Instance.reset();
    lineSize = 300;
    customCodeEnable = false;
    customCodeIsInit = false;
    ccEnableConsole = true;
    ccFontSize = 25;
    ccLineSize = 300;
    rovaLoggerEnable = false;
    checkboxTrueImage.reset();
    checkboxFalseImage.reset();
}
// The constant exists for the side effect of its initialiser, which registers Reset during static
// initialisation.
[[maybe_unused]] const bool kRovaLoggerConsoleStateRegistered =
    platform::ClassState::Register("RovaLoggerConsole", &RovaLoggerConsole::Reset);

// Splits off a leading time, then updates both lists under one lock, so a reader taking the lock
// sees no half-finished entry. The lists come into being here, with the first line.
void RovaLoggerConsole::AddEntry(const std::string& logString, const std::string& stackTrace,
                                 platform::LogType type) {
    Log entry;
    entry.message = logString;
    entry.stackTrace = stackTrace;
    entry.type = type;
    // A line that starts with a bracketed date-time keeps it apart from the message.
    if (logString.size() >= 22) {
        if (auto when = LogDateTime::Parse(logString.substr(1, 19))) {
            entry.timestamp = "[" + when->ToString() + "] ";
            entry.message = logString.substr(22);
        }
    }

    auto& l = L();
    std::lock_guard<std::mutex> lock(l.mutex);
    if (!l.logs) l.logs.emplace();
    if (!l.collapsed) l.collapsed.emplace();
    MakeRoom(*l.logs);
    MakeRoom(*l.collapsed);
    l.logs->push_back(entry);
    const auto same = [&](const Log& other) {
        return other.message == entry.message && other.stackTrace == entry.stackTrace;
    };
    // Counted after the push, so the new entry is included and the result is at least 1. It covers
    // the entries still held in the full list, not those already dropped: a line seen five times
    // with two of them pushed out shows 3 when it is next counted.
    const auto count =
        static_cast<std::int32_t>(std::count_if(l.logs->begin(), l.logs->end(), same));
    auto found = std::find_if(l.collapsed->begin(), l.collapsed->end(), same);
    if (found == l.collapsed->end()) {
        entry.logCount = count;
        // The comparison refers to entry itself, so moving it has to wait until both searches are
        // done. The collapsed list keeps the place and timestamp of the first occurrence, as a
        // repeat changes nothing but the count.
        l.collapsed->push_back(std::move(entry));
    } else {
        found->logCount = count;
    }
}

// Removes the lists themselves, so the getters return none, whereas ClearLogs leaves existing
// lists empty.
void RovaLoggerConsole::DropLogs() {
    auto& l = L();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.logs.reset();
    l.collapsed.reset();
}

void RovaLoggerConsole::AttachHandler() {
    auto& l = L();
    // A second subscription would enter each notified line twice.
    if (l.handler) return;
    l.handler = platform::Debug::logMessageReceived().Subscribe(
        [](const std::string& message, const std::string& stackTrace, platform::LogType type) {
            RovaLogger::HandleLog(message, stackTrace, type);
        });
    l.attached = true;
}

void RovaLoggerConsole::DetachHandler() {
    auto& l = L();
    if (!l.handler) return;
    platform::Debug::logMessageReceived().Unsubscribe(*l.handler);
    l.handler.reset();
    l.attached = false;
}

bool RovaLoggerConsole::HandlerAttached() {
    return L().attached;
}

void RovaLoggerConsole::Awake() {
    Init();
}

void RovaLoggerConsole::Init() {
    // The first object wins. The mark makes Update and OnGUI do nothing on the second one should
    // they still be called before it is gone.
    if (Instance && Instance.get() != this) {
        duplicate_ = true;
        platform::GameObject::Destroy(&gameObject());
        return;
    }
    Instance = this;
    platform::GameObject::DontDestroyOnLoad(&gameObject());

    // Pushed settings replace the object's own before enableConsole is tested, so the start-up
    // manager can switch the console off from the start.
    if (customCodeEnable) {
        enableConsole = ccEnableConsole;
        lineSize = ccLineSize;
        fontSize = ccFontSize;
    }
    if (!enableConsole) {
        DetachHandler();
        return;
    }
    const std::string& secret = ConsolePassword();
    if (secret.empty())
        platform::Debug::LogWarning(
            "RovaLoggerConsole: this build has no console password; the console cannot be "
            "unlocked");
    else if (CodePoints(secret) > kPasswordLength)
        platform::Debug::LogWarning(
            "RovaLoggerConsole: the console password is longer than the prompt takes; the "
            "console cannot be unlocked");
    // A stored key means an earlier unlock was not closed, so the window opens without the prompt.
    // Attaching here also stops the logger's direct entries, which are meant for the time without
    // a handler.
    if (platform::Prefs::HasKey(kUnlockedKey)) {
        visible = true;
        password = false;
        AttachHandler();
    } else {
        visible = false;
        password = false;
    }
    LoadImages();
}

void RovaLoggerConsole::LoadImages() {
    checkboxFalseImage = LoadCheckbox("checkbox_false", checkboxFalseAsset);
    checkboxTrueImage = LoadCheckbox("checkbox_true", checkboxTrueAsset);
}

void RovaLoggerConsole::Update() {
    if (duplicate_) return;
    if (customCodeEnable) {
        if (enableConsole != ccEnableConsole) enableConsole = ccEnableConsole;
        if (fontSize != ccFontSize) fontSize = ccFontSize;
        if (lineSize != ccLineSize) lineSize = ccLineSize;
    }
    // Runs on each frame while disabled, so lines that arrive in between last until the next
    // Update at most. Enabling the console again does not reopen the window; that takes a new open
    // request.
    if (!enableConsole) {
        visible = false;
        password = false;
        DropLogs();
    }
}

void RovaLoggerConsole::OnGUI() {
    if (duplicate_) return;
    // The request is handled first so that its effect shows in the same call. Likewise a correct
    // password sets visible before the window is tested, and the window appears at once.
    if (rovaLoggerEnable) Enable();
    if (password) DrawPasswordPrompt();
    if (visible) DrawWindow();
}

void RovaLoggerConsole::OnDestroy() {
    // A destroyed duplicate must not clear the reference to the live console. The lists and the
    // subscription are left as they are.
    if (Instance.get() == this) Instance.reset();
}

// Toggles the window when the unlocked key is stored, otherwise the prompt. The handler is taken
// off first and put back just when the window becomes visible, so hiding the window this way also
// ends collection through the notification. While the console is disabled the request stays
// pending, because the flag is cleared after that test.
void RovaLoggerConsole::Enable() {
    if (!enableConsole) return;
    DetachHandler();
    rovaLoggerEnable = false;
    if (platform::Prefs::HasKey(kUnlockedKey)) {
        visible = !visible;
        if (visible) AttachHandler();
    } else {
        password = !password;
    }
}

void RovaLoggerConsole::DrawPasswordPrompt() {
    const int w = platform::Screen::width(), h = platform::Screen::height();
    platform::GUIStyle style(GUI::skin().button);
    style.fontSize = 40;
    const platform::Rect field(static_cast<float>(w / 150), static_cast<float>(h / 100),
                               static_cast<float>(w / 7), static_cast<float>(h / 20));
    // The typed text is masked on screen so the password cannot be read over a shoulder.
    passwordForConsole = GUI::PasswordField(field, passwordForConsole, '*', kPasswordLength, style);
    const std::string& secret = ConsolePassword();
    // Compared on each draw, so there is no confirm step: the prompt closes as soon as the text
    // matches exactly. The empty test comes first because an untouched field would equal an empty
    // password.
    if (secret.empty() || passwordForConsole != secret) return;
    password = false;
    passwordForConsole.clear();
    visible = true;
    platform::Prefs::SetString(kUnlockedKey, "true");
    // Writes the key out now, so the unlock is still there at the next launch.
    platform::Prefs::Save();
    AttachHandler();
}

void RovaLoggerConsole::DrawWindow() {
    const int w = platform::Screen::width(), h = platform::Screen::height();
    // A zero height marks a window not yet drawn. Later draws keep the position GUI::Window
    // returned, so dragging lasts, while the size is worked out again below.
    if (windowRect.height == 0)
        windowRect = platform::Rect(margin, margin, static_cast<float>(w - 2 * margin),
                                    static_cast<float>(h - 2 * margin));
    // Half size halves the longer screen side. On a 1920 x 1080 screen the full window is 1920 -
    // 40 = 1880 wide, the strip is 1880 / 15, about 125, and the height is 1080 - 40 - 125, about
    // 915. In half size the width becomes 960 - 40 = 920.
    const bool half = windowSize == WindowSize::HalfSize;
    if (h > w) {
        bannerSpace = windowRect.height / 15;
        windowRect.height = half ? static_cast<float>(h / 2 - 2 * margin)
                                 : static_cast<float>(h - 2 * margin) - bannerSpace;
    } else {
        bannerSpace = windowRect.width / 15;
        windowRect.width = static_cast<float>((half ? w / 2 : w) - 2 * margin);
        windowRect.height = static_cast<float>(h - 2 * margin) - bannerSpace;
    }
    windowRect = GUI::Window(
        kWindowId, windowRect, [this](int id) { DrawWindowContents(id); }, kWindowTitle);
}

void RovaLoggerConsole::DrawWindowContents(int) {
    if (!labelStyle_) {
        labelStyle_ = GUI::skin().GetStyle("label");
        labelStyle_->fontSize = fontSize;
    }
    // Both button styles are made together, so testing one is enough.
    if (!smallButtonStyle_) {
        smallButtonStyle_ = GUI::skin().button;
        smallButtonStyle_->stretchWidth = false;
        bigButtonStyle_ = GUI::skin().button;
        bigButtonStyle_->stretchWidth = true;
    }

    // A copy, so the lock is free while drawing and other threads can go on logging.
    const auto entries = isCollapsed ? collapsedLogs() : logs();
    scrollPosition = GUILayout::BeginScrollView(scrollPosition);
    if (entries) {
        const float side = windowRect.width / 20;
        for (const Log& entry : *entries) {
            GUI::contentColor(ColorOf(entry.type));
            const std::string text = showStackTrace ? entry.stackTrace
                                     : isCollapsed  ? entry.message
                                                    : entry.timestamp + entry.message;
            if (isCollapsed) {
                GUILayout::BeginHorizontal();
                GUILayout::Label(text, *labelStyle_);
                GUILayout::Box(std::to_string(entry.logCount),
                               {GUILayout::ExpandWidth(false), GUILayout::MinWidth(side),
                                GUILayout::MinHeight(side)});
                GUILayout::EndHorizontal();
            } else {
                GUILayout::Label(text, *labelStyle_);
            }
        }
    }
    // The content colour is shared GUI state; without this the buttons below would take the colour
    // of the last entry.
    GUI::contentColor(platform::Color::white());
    GUILayout::EndScrollView();

    const float s = windowRect.width / 15;
    smallButtonStyle_->fontSize = static_cast<int>(s * 0.5f);
    bigButtonStyle_->fontSize = static_cast<int>(s * 0.5f);
    GUILayout::BeginHorizontal();
    const bool fullScreen = windowSize == WindowSize::FullScreen;
    // Toggle returns the opposite of the value passed in when clicked, so the size changes on a
    // click and otherwise stays. The caption names the current size.
    if (GUILayout::Toggle(fullScreen, fullScreen ? "FS" : "1/2", *smallButtonStyle_,
                          {GUILayout::Width(s), GUILayout::Height(s)}) != fullScreen)
        windowSize = fullScreen ? WindowSize::HalfSize : WindowSize::FullScreen;
    const platform::GUIContent collapse(" " + collapseButtonGUIContent.text,
                                        isCollapsed ? checkboxTrueImage : checkboxFalseImage,
                                        collapseButtonGUIContent.tooltip);
    isCollapsed = GUILayout::Toggle(isCollapsed, collapse, *smallButtonStyle_,
                                    {GUILayout::MinWidth(s), GUILayout::Height(s)});
    showStackTrace = GUILayout::Toggle(showStackTrace, stackTraceButtonGUIContent,
                                       *smallButtonStyle_, {GUILayout::Height(s)});
    if (GUILayout::Button(clearButtonGUIContent, *bigButtonStyle_, {GUILayout::Height(s)}))
        ClearLogs();
    // Close changes stored state and a flag but leaves the layout alone, so the open horizontal
    // group is still ended properly below. The window is gone from the next overlay draw.
    if (GUILayout::Button(closeButtonGUIContent, *bigButtonStyle_, {GUILayout::Height(s)})) Close();
    GUILayout::EndHorizontal();
    GUI::DragWindow(titleBarRect);
}

// Deleting the key means the next open request leads to the password prompt again, unlike hiding
// the window through Enable, which keeps the unlock.
void RovaLoggerConsole::Close() {
    platform::Prefs::DeleteKey(kUnlockedKey);
    visible = false;
}

}  // namespace RovaLogging
