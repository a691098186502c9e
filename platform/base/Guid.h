#pragma once
// A 128-bit identifier in the usual 8-4-4-4-12 hexadecimal text form.
#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Guid {
  public:
    // The all-zero identifier.
    Guid() = default;
    explicit Guid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    // A fresh random (version 4) identifier from the operating system's entropy source.
    static Guid NewGuid();
    static Guid Empty() { return Guid(); }

    // Reads "D" (with hyphens), "N" (32 digits), "B" ({...}) or "P" ((...)), either case,
    // surrounding blanks allowed. Parse throws std::invalid_argument on anything else.
    static Guid Parse(std::string_view text);
    static bool TryParse(std::string_view text, Guid& out);

    // Lowercase "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
    std::string ToString() const;
    // "D", "N", "B" or "P" (either case); std::invalid_argument for any other format.
    std::string ToString(std::string_view format) const;

    // The 16 bytes in text order.
    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
    bool IsEmpty() const { return *this == Guid(); }

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;

  private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace platform
