#include "platform/backends/sdl_gl/DesktopFrontEnd.h"

#include "platform/backends/sdl_gl/ImGuiGuiBackend.h"
#include "platform/backends/sdl_gl/Screenshot.h"
#include "platform/core/Debug.h"
#include "platform/gui/GUI.h"

namespace platform {

DesktopFrontEnd::DesktopFrontEnd() : gui_(std::make_shared<ImGuiGuiBackend>()) {}

DesktopFrontEnd::~DesktopFrontEnd() {
    Close();
}

std::string DesktopFrontEnd::Open(const WindowOptions& options) {
    if (window_.isOpen()) return "";
    std::string error = window_.Open(options);
    if (!error.empty()) return error;
    layer_.Init();
    if (!layer_.InitGl(error) || !scene_.Init(error)) {
        Close();
        return "cannot set up drawing: " + error;
    }
    input_.SetWindow(&window_);
    input_.SetGui(gui_.get());
    GUI::SetBackend(gui_);
    Debug::Log("Window " + std::to_string(window_.pixelWidth()) + "x" +
               std::to_string(window_.pixelHeight()) + " on " + window_.renderer());
    return "";
}

void DesktopFrontEnd::Close() {
    if (&GUI::backend() == gui_.get()) GUI::SetBackend(nullptr);
    if (window_.isOpen()) {
        scene_.Shutdown();
        layer_.Shutdown();
    }
    input_.SetWindow(nullptr);
    input_.SetGui(nullptr);
    window_.Close();
}

bool DesktopFrontEnd::Pump() {
    if (!window_.isOpen()) return false;
    return input_.Pump();
}

void DesktopFrontEnd::Draw() {
    if (!window_.isOpen()) return;
    const int w = window_.pixelWidth(), h = window_.pixelHeight();
    const std::uint64_t now = SDL_GetTicks64();
    const float dt = lastPresent_ ? static_cast<float>(now - lastPresent_) / 1000.0f : 0.0f;
    lastPresent_ = now;
    scene_.Draw(w, h);
    layer_.NewFrame(w, h, dt);
    ui_.Draw(layer_.background(), layer_);
    gui_->Draw(layer_.foreground(), layer_);
    layer_.Render();
}

void DesktopFrontEnd::Present() {
    if (!window_.isOpen()) return;
    Draw();
    if (!screenshotPath_.empty()) {
        const int w = window_.pixelWidth(), h = window_.pixelHeight();
        screenshotError_ = Screenshot::Save(screenshotPath_, w, h);
        screenshotTaken_ = screenshotError_.empty();
        if (screenshotTaken_)
            Debug::Log("Screenshot saved to " + screenshotPath_);
        else
            Debug::LogError("Screenshot not saved: " + screenshotError_);
        screenshotPath_.clear();
    }
    window_.Present();
}

void DesktopFrontEnd::RequestScreenshot(const std::string& path) {
    screenshotPath_ = path;
    screenshotTaken_ = false;
    screenshotError_.clear();
}

}  // namespace platform
