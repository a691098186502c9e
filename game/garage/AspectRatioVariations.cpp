/*
 * Remembers the last screen size and compares it on each frame, so the layouts are searched only
 * after a change. The search picks one panel by ratio, then sets the active state of all the
 * panels to match.
 */
#include "game/garage/AspectRatioVariations.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"

namespace Dron {

void AspectRatioVariations::Update() {
    if (platform::Screen::width() != width_ || platform::Screen::height() != height_)
        UpdateAspectRatio();
}

void AspectRatioVariations::UpdateAspectRatio() {
    // The size is stored before the early return, so an unusable size is not tried again on each
    // frame.
    width_ = platform::Screen::width();
    height_ = platform::Screen::height();
    // A window minimised to nothing has no shape to match; keep what is shown.
    if (Configs.empty() || width_ <= 0 || height_ <= 0) return;
    const float ratio = static_cast<float>(width_) / static_cast<float>(height_);
    std::size_t chosen = 0;
    // At 1920 x 1080 the ratio is about 1.78, so a config of 1.6 (0.18 away) beats one of 1.33
    // (0.45 away).
    for (std::size_t i = 1; i < Configs.size(); ++i)
        if (std::abs(Configs[i].aspectRatio - ratio) <
            std::abs(Configs[chosen].aspectRatio - ratio))
            chosen = i;
    platform::GameObject* shown = Configs[chosen].panel.get();
    for (const AspectRatioConfig& config : Configs) {
        platform::GameObject* panel = config.panel.get();
        if (!panel) continue;
        // Panels are compared, not indices, so a panel shared by two configs is not hidden by the
        // one that lost.
        const bool active = panel == shown;
        if (panel->activeSelf() != active) panel->SetActive(active);
    }
}

}  // namespace Dron
