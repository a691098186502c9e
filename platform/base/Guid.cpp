/*
 * Creates, reads and writes 16-byte identifiers, with the bytes held in the order their digits
 * appear in text. Parsing trims blanks, picks the layout by length and hands the digits to one
 * reader, while formatting walks the same bytes and places hyphens at the same positions.
 */
#include "platform/base/Guid.h"

#include <cctype>
#include <stdexcept>

#include "platform/base/RandomSource.h"

namespace platform {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Reads 32 hex digits, with hyphens after the 8th, 12th, 16th and 20th when hyphens is set.
bool ReadDigits(std::string_view s, bool hyphens, std::array<std::uint8_t, 16>& out) {
    // This length check is what makes the unchecked indexing below stay inside s.
    if (s.size() != (hyphens ? 36u : 32u)) return false;
    std::size_t p = 0;
    for (int i = 0; i < 16; ++i) {
        // Two digits make a byte, so hyphens after digits 8, 12, 16 and 20 fall before bytes 4, 6,
        // 8 and 10.
        if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) {
            if (s[p] != '-') return false;
            ++p;
        }
        int hi = HexValue(s[p]), lo = HexValue(s[p + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
        p += 2;
    }
    return true;
}

}  // namespace

Guid Guid::NewGuid() {
    // A fresh entropy-seeded generator per call: identifiers must not follow from one another.
    RandomSource source;
    std::array<std::uint8_t, 16> b{};
    std::uint64_t a = source.NextUInt64() ^ EntropySeed(), c = source.NextUInt64();
    for (int i = 0; i < 8; ++i) {
        b[i] = static_cast<std::uint8_t>(a >> (8 * i));
        b[8 + i] = static_cast<std::uint8_t>(c >> (8 * i));
    }
    // Keeps the low four bits and sets the high four to 4: 0xAB becomes 0x4B, so the 13th digit is
    // 4.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    // Sets the top two bits to 10, so 0xFF becomes 0xBF and the 17th digit is 8, 9, a or b. With
    // the version bits, 122 of 128 bits stay random.
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(b);
}

bool Guid::TryParse(std::string_view text, Guid& out) {
    std::string_view s = Trim(text);
    std::array<std::uint8_t, 16> b{};
    bool ok = false;
    // 38 characters are the hyphenated 36 plus a matching pair of braces or parentheses; a mixed
    // pair is refused.
    if (s.size() == 38 &&
        ((s.front() == '{' && s.back() == '}') || (s.front() == '(' && s.back() == ')')))
        ok = ReadDigits(s.substr(1, 36), true, b);
    else if (s.size() == 36)
        ok = ReadDigits(s, true, b);
    else if (s.size() == 32)
        ok = ReadDigits(s, false, b);
    // Digits are read into a local array first, so a failed parse leaves the caller's out
    // untouched even if some bytes were already read.
    if (ok) out = Guid(b);
    return ok;
}

Guid Guid::Parse(std::string_view text) {
    Guid g;
    if (!TryParse(text, g))
        throw std::invalid_argument("Unrecognized Guid format: '" + std::string(text) + "'");
    return g;
}

std::string Guid::ToString() const {
    return ToString("D");
}

std::string Guid::ToString(std::string_view format) const {
    // An empty format means "D".
    char kind = format.empty() ? 'D' : static_cast<char>(std::toupper(format[0]));
    if (format.size() > 1 || (kind != 'D' && kind != 'N' && kind != 'B' && kind != 'P'))
        throw std::invalid_argument("Guid format must be one of D, N, B, P: '" +
                                    std::string(format) + "'");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    if (kind == 'B') out += '{';
    if (kind == 'P') out += '(';
    for (int i = 0; i < 16; ++i) {
        if (kind != 'N' && (i == 4 || i == 6 || i == 8 || i == 10)) out += '-';
        out += kHex[bytes_[i] >> 4];
        out += kHex[bytes_[i] & 0x0F];
    }
    if (kind == 'B') out += '}';
    if (kind == 'P') out += ')';
    return out;
}

}  // namespace platform
