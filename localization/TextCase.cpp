/*
 * Changes the case of UTF-8 text by decoding each character, mapping its code point through fixed
 * ranges and encoding it again. MapCase() runs that loop for the three public functions, which
 * differ in the map they pass, Upper() or Lower(), and in how many characters it may touch. No
 * state is kept between calls, and bytes that do not form a character are copied through one by
 * one.
 */
#include "localization/TextCase.h"

namespace {

char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0xB5) return c;
    if (c == 0xB5) return 0x039C;                                      // micro sign
    // 0xF7, the division sign, sits among the letters but has no case. Sharp s, 0xDF, lies just
    // below the range and stays as it is.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;        // Latin-1 letters
    if (c == 0xFF) return 0x0178;                                      // y with diaeresis
    // Has to come before the pairs: 0x0131 is odd and would otherwise become 0x0130, the dotted
    // capital.
    if (c == 0x0131) return U'I';                                      // dotless i
    if ((c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177))  // pairs, even upper
        return (c & 1) ? c - 1 : c;
    // Here the capital is the odd one: 0x013A becomes 0x0139, and 0x0139 stays.
    if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E))  // pairs, odd upper
        return (c & 1) ? c : c - 1;
    if (c == 0x017F) return U'S';                     // long s
    // Tested before the Greek range, where subtracting 0x20 would give 0x03A2, which is not a
    // letter.
    if (c == 0x03C2) return 0x03A3;                   // final sigma
    if (c >= 0x03B1 && c <= 0x03CB) return c - 0x20;  // Greek
    if (c == 0x03AC) return 0x0386;
    if (c >= 0x03AD && c <= 0x03AF) return c - 0x25;
    if (c == 0x03CC) return 0x038C;
    if (c == 0x03CD || c == 0x03CE) return c - 0x3F;
    if (c >= 0x0430 && c <= 0x044F) return c - 0x20;  // Cyrillic
    if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
    if ((c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) ||
        (c >= 0x04D0 && c <= 0x04FF))  // pairs, even upper
        return (c & 1) ? c - 1 : c;
    if (c >= 0x04C1 && c <= 0x04CE) return (c & 1) ? c : c - 1;  // pairs, odd upper
    if (c == 0x04CF) return 0x04C0;
    return c;
}

char32_t Lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c < 0xC0) return c;
    if (c <= 0xDE && c != 0xD7) return c + 0x20;                       // Latin-1 letters
    if (c == 0x0178) return 0xFF;                                      // Y with diaeresis
    if ((c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177))  // pairs, even upper
        return (c & 1) ? c : c + 1;
    if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E))  // pairs, odd upper
        return (c & 1) ? c + 1 : c;
    if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return c + 0x20;  // Greek
    if (c == 0x0386) return 0x03AC;
    if (c >= 0x0388 && c <= 0x038A) return c + 0x25;
    if (c == 0x038C) return 0x03CC;
    if (c == 0x038E || c == 0x038F) return c + 0x3F;
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;  // Cyrillic
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
    if ((c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) ||
        (c >= 0x04D0 && c <= 0x04FF))  // pairs, even upper
        return (c & 1) ? c : c + 1;
    if (c >= 0x04C1 && c <= 0x04CE) return (c & 1) ? c + 1 : c;  // pairs, odd upper
    if (c == 0x04C0) return 0x04CF;
    return c;
}

// The leading byte carries the length and the top bits, the others six bits each: 0x0416 is
// written as 0xD0 0x96.
void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The text with every well-formed character passed through map; at most `limit` characters
// are mapped, the rest are copied.
template <typename Map>
std::string MapCase(std::string_view text, Map map, std::size_t limit = std::string_view::npos) {
    std::string out;
    // No mapping makes a character longer in UTF-8, so this one reservation is enough.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        // Keeps the loop below from reading past the end when the text stops in the middle of a
        // character.
        bool valid = length > 0 && i + length <= text.size();
        char32_t c = length == 1   ? lead
                     : length == 2 ? (lead & 0x1F)
                     : length == 3 ? (lead & 0x0F)
                                   : (lead & 0x07);
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            // Only one byte is passed over, so a good character right after a broken one is still
            // found: 0xD0 followed by "a" copies 0xD0 and then maps the "a".
            out += text[i];
            ++i;
            continue;
        }
        if (limit > 0) {
            Append(out, map(c));
            if (limit != std::string_view::npos) --limit;
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

}  // namespace

std::string ToUpperInvariant(std::string_view text) {
    return MapCase(text, Upper);
}

std::string ToLowerInvariant(std::string_view text) {
    return MapCase(text, Lower);
}

// The limit counts characters, not letters, so a leading digit uses it up: "1ABC" gives "1abc".
std::string FirstToUpperInvariant(std::string_view text) {
    return MapCase(ToLowerInvariant(text), Upper, 1);
}
