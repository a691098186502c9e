/*
 * Estimates a control's size from its text and image by counting code points and lines, without
 * measuring real glyphs.
 */
#include "platform/gui/GUIStyle.h"

#include <algorithm>

namespace platform {

namespace {

// Code points of a UTF-8 text, so a caption's width does not depend on its encoding.
int CodePoints(const std::string& text, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from; i < to; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
    const float size = static_cast<float>(EffectiveFontSize());
    int longest = 0, lines = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= content.text.size(); ++i) {
        // Running up to and including size() closes the last line too. At font size 14,
        // "OK\nCancel" has 2 lines, the longest 6 code points: 42 wide and 35 high before padding.
        if (i == content.text.size() || content.text[i] == '\n') {
            longest = std::max(longest, CodePoints(content.text, start, i));
            if (i < content.text.size()) ++lines;
            start = i + 1;
        }
    }
    float w = longest * size * 0.5f;
    // An image alone has no text line; empty text without an image still takes one line.
    float h = content.text.empty() && content.image ? 0 : lines * size * 1.25f;
    if (content.image) {
        w += size * 1.25f;
        h = std::max(h, size * 1.25f);
    }
    w += padding.left + padding.right;
    h += padding.top + padding.bottom;
    w = std::max(w, minWidth);
    h = std::max(h, minHeight);
    if (fixedWidth > 0) w = fixedWidth;
    if (fixedHeight > 0) h = fixedHeight;
    return {w, h};
}

}  // namespace platform
