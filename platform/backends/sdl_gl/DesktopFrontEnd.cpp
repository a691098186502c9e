/*
 * Ties the window, the scene, the retained UI and the overlays into one frame loop by forwarding
 * to the objects held in Parts. Open brings up the window first, because the drawing parts need
 * its GL context, and Close frees those parts before the window goes. Present has Draw fill the
 * back buffer, saves a pending screenshot from it and then shows it. With the window closed, Pump
 * returns false, and Draw and Present do nothing.
 */
#include "platform/backends/sdl_gl/DesktopFrontEnd.h"

#include "platform/backends/sdl_gl/ImGuiGuiBackend.h"
#include "platform/backends/sdl_gl/ImGuiLayer.h"
#include "platform/backends/sdl_gl/InputPump.h"
#include "platform/backends/sdl_gl/SceneRenderer.h"
#include "platform/backends/sdl_gl/Screenshot.h"
#include "platform/backends/sdl_gl/UiRenderer.h"
#include "platform/backends/sdl_gl/Window.h"
#include "platform/core/Debug.h"
#include "platform/gui/GUI.h"

namespace platform {

// Members are destroyed in reverse order, so window must stay first: the destructors of the
// drawing parts may still release GL objects and need its context. gui is shared because
// GUI::SetBackend is handed the same pointer.
struct DesktopFrontEnd::Parts {
    Window window;
    ImGuiLayer layer;
    SceneRenderer scene;
    UiRenderer ui;
    std::shared_ptr<ImGuiGuiBackend> gui = std::make_shared<ImGuiGuiBackend>();
    InputPump input;
};

DesktopFrontEnd::DesktopFrontEnd() : parts_(std::make_unique<Parts>()) {}

bool DesktopFrontEnd::isOpen() const {
    return parts_->window.isOpen();
}
Window& DesktopFrontEnd::window() {
    return parts_->window;
}
SceneRenderer& DesktopFrontEnd::scene() {
    return parts_->scene;
}
UiRenderer& DesktopFrontEnd::ui() {
    return parts_->ui;
}
ImGuiLayer& DesktopFrontEnd::layer() {
    return parts_->layer;
}
ImGuiGuiBackend& DesktopFrontEnd::gui() {
    return *parts_->gui;
}
InputPump& DesktopFrontEnd::input() {
    return parts_->input;
}

DesktopFrontEnd::~DesktopFrontEnd() {
    Close();
}

// A second call on an open window succeeds without applying the new options. If the drawing setup
// fails, Close undoes the half-finished start, so isOpen does not report a window that cannot
// draw.
std::string DesktopFrontEnd::Open(const WindowOptions& options) {
    if (parts_->window.isOpen()) return "";
    std::string error = parts_->window.Open(options);
    if (!error.empty()) return error;
    parts_->layer.Init();
    if (!parts_->layer.InitGl(error) || !parts_->scene.Init(error)) {
        Close();
        return "cannot set up drawing: " + error;
    }
    parts_->input.SetWindow(&parts_->window);
    parts_->input.SetGui(parts_->gui.get());
    GUI::SetBackend(parts_->gui);
    Debug::Log("Window " + std::to_string(parts_->window.pixelWidth()) + "x" +
               std::to_string(parts_->window.pixelHeight()) + " on " + parts_->window.renderer());
    return "";
}

void DesktopFrontEnd::Close() {
    // Another backend may have been installed since Open; only our own is taken out.
    if (&GUI::backend() == parts_->gui.get()) GUI::SetBackend(nullptr);
    if (parts_->window.isOpen()) {
        parts_->scene.Shutdown();
        parts_->layer.Shutdown();
    }
    parts_->input.SetWindow(nullptr);
    parts_->input.SetGui(nullptr);
    parts_->window.Close();
}

bool DesktopFrontEnd::Pump() {
    if (!parts_->window.isOpen()) return false;
    return parts_->input.Pump();
}

void DesktopFrontEnd::Draw() {
    if (!parts_->window.isOpen()) return;
    const int w = parts_->window.pixelWidth(), h = parts_->window.pixelHeight();
    const std::uint64_t now = SDL_GetTicks64();
    // Measured from the previous Draw: 16 ms gives 0.016. The first call passes 0, which
    // ImGuiLayer::NewFrame replaces with 1/60.
    const float dt = lastPresent_ ? static_cast<float>(now - lastPresent_) / 1000.0f : 0.0f;
    lastPresent_ = now;
    parts_->scene.Draw(w, h);
    parts_->layer.NewFrame(w, h, dt);
    parts_->ui.Draw(parts_->layer);
    parts_->gui->Draw(parts_->layer.foreground(), parts_->layer);
    parts_->layer.Render();
}

void DesktopFrontEnd::Present() {
    if (!parts_->window.isOpen()) return;
    Draw();
    // Has to run before the window's Present, since the back buffer's contents are undefined after
    // a swap. The path is cleared whether or not the save worked, so a failed request is not
    // retried each frame.
    if (!screenshotPath_.empty()) {
        const int w = parts_->window.pixelWidth(), h = parts_->window.pixelHeight();
        screenshotError_ = Screenshot::Save(screenshotPath_, w, h);
        screenshotTaken_ = screenshotError_.empty();
        if (screenshotTaken_)
            Debug::Log("Screenshot saved to " + screenshotPath_);
        else
            Debug::LogError("Screenshot not saved: " + screenshotError_);
        screenshotPath_.clear();
    }
    parts_->window.Present();
}

// A second request before the next Present replaces the first, and an empty path requests nothing.
void DesktopFrontEnd::RequestScreenshot(const std::string& path) {
    screenshotPath_ = path;
    screenshotTaken_ = false;
    screenshotError_.clear();
}

}  // namespace platform
