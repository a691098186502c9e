/*
 * Measures and draws coloured text runs inside a box. Split cuts the runs into words, stretches of
 * spaces and line breaks; Layout measures these pieces and gathers them into lines. MeasureText
 * and DrawText both go through Layout, so a measured size matches what is drawn with the same
 * font, size and box. Each line is exactly pixelSize high.
 */
#include "platform/backends/sdl_gl/TextDrawing.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>

namespace platform {

namespace {

// The text and colour refer into the caller's runs, so a piece must not outlive them.
struct Piece {
    enum Kind { Word, Space, Break } kind = Word;
    std::string_view text;
    const Color* color = nullptr;
    float width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    // Width without trailing spaces.
    float width = 0;
};

// A run's end also ends a piece, so a word written in two colours becomes two words here, and
// Layout may wrap between them. "a  b\n" gives a word, one piece of two spaces, a word and a
// break.
std::vector<Piece> Split(const std::vector<TextRun>& runs) {
    std::vector<Piece> pieces;
    for (const TextRun& run : runs) {
        const std::string_view s(run.text);
        std::size_t i = 0;
        while (i < s.size()) {
            Piece p;
            p.color = &run.color;
            if (s[i] == '\n') {
                p.kind = Piece::Break;
                p.text = s.substr(i, 1);
                ++i;
            } else {
                const bool space = s[i] == ' ';
                std::size_t j = i;
                while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
                p.kind = space ? Piece::Space : Piece::Word;
                p.text = s.substr(i, j - i);
                i = j;
            }
            pieces.push_back(p);
        }
    }
    return pieces;
}

std::vector<Line> Layout(const ImFont* font, float size, const std::vector<TextRun>& runs,
                         const TextBox& box) {
    // There is at least one line from the start, so lines.back() is valid, and empty runs still
    // measure one line high.
    std::vector<Line> lines(1);
    const float maxWidth = box.max.x - box.min.x;
    float used = 0;  // width of the current line, spaces included
    bool wrapped = false;
    for (Piece p : Split(runs)) {
        if (p.kind == Piece::Break) {
            lines.emplace_back();
            used = 0;
            // Spaces that open a line after an explicit break are kept as indentation; those after
            // an automatic wrap are dropped below.
            wrapped = false;
            continue;
        }
        p.width =
            font->CalcTextSizeA(size, FLT_MAX, 0.0f, p.text.data(), p.text.data() + p.text.size())
                .x;
        // With a limit of 100, 70 used and a word of 40, the sum of 110 starts a new line.
        // Requiring used > 0 lets a word wider than the box stay on an empty line instead of
        // adding another one before it.
        if (box.wrap && p.kind == Piece::Word && used > 0 && used + p.width > maxWidth) {
            lines.emplace_back();
            used = 0;
            wrapped = true;
        }
        if (p.kind == Piece::Space && used == 0 && wrapped) continue;
        Line& line = lines.back();
        line.pieces.push_back(p);
        used += p.width;
        // Only a word moves the line's width forward, so it takes in the spaces before the word
        // while trailing ones stay out and do not shift centred or right-aligned text.
        if (p.kind == Piece::Word) line.width = used;
    }
    return lines;
}

// Content larger than the room is not held back: centring 140 in 100 starts 20 before the box and
// ends 20 after it.
float Aligned(TextAlign align, float start, float room, float size) {
    switch (align) {
        case TextAlign::Start:
            return start;
        case TextAlign::Center:
            return start + (room - size) * 0.5f;
        case TextAlign::End:
            return start + room - size;
    }
    return start;
}

}  // namespace

ImU32 ToImColor(const Color& c, float alpha) {
    auto byte = [](float v) {
        // Adding a half before the cast rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
        return static_cast<ImU32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha));
}

ImVec2 MeasureText(const ImFont* font, float pixelSize, const std::vector<TextRun>& runs,
                   const TextBox& box) {
    if (!font || pixelSize <= 0) return {0, 0};
    const std::vector<Line> lines = Layout(font, pixelSize, runs, box);
    float width = 0;
    for (const Line& l : lines) width = std::max(width, l.width);
    return {width, pixelSize * static_cast<float>(lines.size())};
}

void DrawText(ImDrawList* list, const ImFont* font, float pixelSize,
              const std::vector<TextRun>& runs, const TextBox& box, float alpha) {
    if (!list || !font || pixelSize <= 0 || runs.empty()) return;
    const std::vector<Line> lines = Layout(font, pixelSize, runs, box);
    const float total = pixelSize * static_cast<float>(lines.size());
    float y = Aligned(box.vertical, box.min.y, box.max.y - box.min.y, total);
    for (const Line& line : lines) {
        float x = Aligned(box.horizontal, box.min.x, box.max.x - box.min.x, line.width);
        for (const Piece& p : line.pieces) {
            // Spaces only advance x. Glyphs start on whole pixels, but x keeps its fraction so
            // that rounding does not add up along the line.
            if (p.kind == Piece::Word)
                list->AddText(font, pixelSize, ImVec2(std::floor(x), std::floor(y)),
                              ToImColor(*p.color, alpha), p.text.data(),
                              p.text.data() + p.text.size());
            x += p.width;
        }
        y += pixelSize;
    }
}

}  // namespace platform
