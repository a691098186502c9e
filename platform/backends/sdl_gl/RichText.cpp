/*
 * Splits a tagged string into consecutive runs of text, each of one colour. ParseRichText scans
 * left to right, gathers characters in a pending buffer and keeps a stack of colours whose top
 * applies to them. A recognised tag flushes the buffer through Append before the stack changes, so
 * text keeps the colour that was in force when it was read.
 */
#include "platform/backends/sdl_gl/RichText.h"

#include <cctype>
#include <optional>

namespace platform {

namespace {

// Strips one pair of matching quotes, then reads hex digits or looks up the lower-cased name.
// Spaces are not trimmed, and nullopt makes the caller keep the tag as text.
std::optional<Color> ParseColor(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        const std::string hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        float channel[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int hi = platform::HexDigitValue(hex[i]),
                      lo = platform::HexDigitValue(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // Two digits make one channel: "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about
            // 0.5. With six digits alpha keeps its initial 1.
            channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color(channel[0], channel[1], channel[2], channel[3]);
    }
    for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"white", Color::white()},       {"black", Color::black()},
        {"red", Color::red()},           {"green", {0, 0.5f, 0, 1}},
        {"lime", Color::green()},        {"blue", Color::blue()},
        {"yellow", {1, 1, 0, 1}},        {"orange", {1, 0.65f, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
    };
    for (const Named& n : kNames)
        if (value == n.name) return n.color;
    return std::nullopt;
}

// Joins text to the last run when the colours match, so a dropped bold tag does not split a run.
void Append(std::vector<TextRun>& runs, const std::string& text, const Color& color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += text;
    else
        runs.push_back({text, color});
}

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text, const Color& base) {
    std::vector<TextRun> runs;
    // The base colour is never popped, which keeps stack.back() valid.
    std::vector<Color> stack{base};
    std::size_t i = 0;
    std::string pending;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending += text[i++];
            continue;
        }
        const std::size_t close = text.find('>', i);
        if (close == std::string::npos) {
            pending += text.substr(i);
            break;
        }
        const std::string tag = text.substr(i + 1, close - i - 1);
        bool handled = true;
        Color next = stack.back();
        bool push = false, pop = false;
        if (tag.rfind("color=", 0) == 0) {
            if (auto c = ParseColor(tag.substr(6))) {
                next = *c;
                push = true;
            } else {
                handled = false;
            }
        } else if (tag == "/color") {
            // A closing tag with no open colour stays in the text.
            pop = stack.size() > 1;
            handled = pop;
        } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
        } else {
            handled = false;
        }
        if (!handled) {
            pending += text.substr(i, close - i + 1);
            i = close + 1;
            continue;
        }
        Append(runs, pending, stack.back());
        pending.clear();
        if (push) stack.push_back(next);
        if (pop) stack.pop_back();
        i = close + 1;
    }
    Append(runs, pending, stack.back());
    return runs;
}

}  // namespace platform
