/*
 * Holds two process-wide settings, the quality level in use and the texture limit, next to a fixed
 * table of levels. Both setters clamp what they are given, so current() can index the table
 * without a check of its own. LimitTexture shrinks an image with LimitedSide giving each new size;
 * both work from the limit passed in and don't read the stored one. Reset is registered with
 * ClassState and puts both settings back to their defaults.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

#include "platform/base/ClassState.h"

namespace platform {

namespace {

// The highest level draws as the renderer always has (fog from a third of the far plane, every
// particle) and smooths edges; the lower ones trade distance, effects, edges, light and shadow
// for speed.
const std::vector<QualityLevel>& Levels() {
    static const std::vector<QualityLevel> levels{
        {"Low", 0.15f, 0.55f, 0.25f, 0, false, 0, 0, 0.0f, 110.0f, false, 0.5f},
        {"Medium", 0.25f, 0.8f, 0.5f, 2, true, 1, 1024, 70.0f, 180.0f, true, 0.7f},
        {"High", 0.35f, 1.0f, 1.0f, 4, true, 2, 2048, 90.0f, 300.0f, true, 0.85f},
    };
    return levels;
}

struct State {
    // Taken from the table's size, so the default stays the last level when levels are added; with
    // three levels it is index 2.
    int level = static_cast<int>(Levels().size()) - 1;
    int textureLimit = 0;
};
State& S() {
    static State s;
    return s;
}

}  // namespace

const std::vector<QualityLevel>& QualitySettings::levels() {
    return Levels();
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (const QualityLevel& level : Levels()) out.push_back(level.name);
    return out;
}

int QualitySettings::GetQualityLevel() {
    return S().level;
}

void QualitySettings::SetQualityLevel(int index, bool) {
    // With three levels, -1 becomes 0 and 7 becomes 2.
    S().level = std::clamp(index, 0, static_cast<int>(Levels().size()) - 1);
}

const QualityLevel& QualitySettings::current() {
    return Levels()[static_cast<std::size_t>(S().level)];
}

int QualitySettings::globalTextureLimit() {
    return S().textureLimit;
}

void QualitySettings::globalTextureLimit(int limit) {
    S().textureLimit = std::clamp(limit, 0, kMaxTextureLimit);
}

int QualitySettings::LimitedSide(int side, int limit) {
    if (side <= 0) return 0;
    // Rounds up, so an odd side keeps its last texel: 5 goes to 3, then 2, then 1.
    for (int i = 0; i < limit && side > 1; ++i) side = (side + 1) / 2;
    return side;
}

std::vector<std::uint8_t> QualitySettings::LimitTexture(const std::vector<std::uint8_t>& rgba,
                                                        int& width, int& height, int limit) {
    if (limit <= 0 || width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return rgba;
    std::vector<std::uint8_t> from = rgba;
    for (int step = 0; step < limit && (width > 1 || height > 1); ++step) {
        const int w = LimitedSide(width, 1), h = LimitedSide(height, 1);
        std::vector<std::uint8_t> to(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                for (int c = 0; c < 4; ++c) {
                    int sum = 0, count = 0;
                    for (int dy = 0; dy < 2; ++dy) {
                        for (int dx = 0; dx < 2; ++dx) {
                            const int sx = 2 * x + dx, sy = 2 * y + dy;
                            // Only an odd side gets here. At width 5 the last block starts at
                            // column 4 and column 5 is left out; a block's first pixel is inside
                            // the image, so count is at least 1.
                            if (sx >= width || sy >= height) continue;
                            sum += from[(static_cast<std::size_t>(sy) * width + sx) * 4 + c];
                            ++count;
                        }
                    }
                    // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives (10
                    // + 2) / 4 = 3.
                    to[(static_cast<std::size_t>(y) * w + x) * 4 + c] =
                        static_cast<std::uint8_t>((sum + count / 2) / count);
                }
            }
        }
        from.swap(to);
        width = w;
        height = h;
    }
    return from;
}

void QualitySettings::Reset() {
    S() = State{};
}
[[maybe_unused]] const bool kQualitySettingsStateRegistered =
    platform::ClassState::Register("QualitySettings", &QualitySettings::Reset);

}  // namespace platform
