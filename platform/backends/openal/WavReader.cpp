/*
 * Turns a RIFF/WAVE image into a WavClip. Load checks the file's length, reads it whole and hands
 * the bytes to Parse, which walks the chunk list, has ReadFormat check the format chunk and
 * remembers the first data chunk. Samples are copied only after the walk, once both chunks are
 * known. Both entry points reset the clip first, so a failure leaves it empty with the reason in
 * error.
 */
#include "platform/backends/openal/WavReader.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Anything larger than this is not one of our clips; refusing it keeps a bad file from
// exhausting memory.
constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

// Built byte by byte, so host byte order and alignment don't matter: 0x44 0xAC gives 0xAC44, or
// 44100.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is widened to unsigned before its shift; a top byte of 0x80 or more would not fit a
// signed int.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool Tag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// Expects p just past the 8-byte chunk header. f is filled before the checks, so after a false
// return it may hold rejected values.
bool ReadFormat(const std::uint8_t* p, std::uint32_t size, Format& f, std::string& error) {
    if (size < 16) {
        error = "format chunk is too short";
        return false;
    }
    f.tag = U16(p);
    f.channels = U16(p + 2);
    // Rates of 2^31 and up turn negative here and fail the range check below.
    f.sampleRate = static_cast<int>(U32(p + 4));
    f.bits = U16(p + 14);
    // The extensible header carries the real format in the first two bytes of its sub-format.
    if (f.tag == kFormatExtensible) {
        if (size < 40) {
            error = "extensible format chunk is too short";
            return false;
        }
        f.tag = U16(p + 24);
    }
    if (f.tag != kFormatPcm) {
        error = "unsupported sample format " + std::to_string(f.tag) + " (only PCM)";
        return false;
    }
    if (f.channels != 1 && f.channels != 2) {
        error = "unsupported channel count " + std::to_string(f.channels);
        return false;
    }
    if (f.bits != 8 && f.bits != 16) {
        error = "unsupported sample size " + std::to_string(f.bits) + " bits";
        return false;
    }
    if (f.sampleRate <= 0 || f.sampleRate > 384000) {
        error = "unsupported sample rate " + std::to_string(f.sampleRate);
        return false;
    }
    return true;
}

}  // namespace

// 16-bit stereo has 2 * (16 / 8) = 4 bytes a frame, so 400 bytes are 100 frames. An empty clip has
// frameBytes 0 and must not reach the division.
std::size_t WavClip::frames() const {
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bitsPerSample / 8);
    return frameBytes == 0 ? 0 : samples.size() / frameBytes;
}

float WavClip::seconds() const {
    return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f;
}

bool WavReader::Parse(const std::uint8_t* bytes, std::size_t size, WavClip& clip,
                      std::string& error) {
    clip = WavClip{};
    if (bytes == nullptr || size < 12) {
        error = "file is too short for a RIFF header";
        return false;
    }
    if (!Tag(bytes, "RIFF") || !Tag(bytes + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    // Fewer than 8 trailing bytes cannot hold a chunk header and are ignored.
    while (at + 8 <= size) {
        const std::uint8_t* chunk = bytes + at;
        const std::uint32_t chunkSize = U32(chunk + 4);
        // Cannot wrap, thanks to the loop condition. Comparing chunkSize with what is left also
        // avoids an overflowing sum.
        const std::size_t left = size - at - 8;
        if (chunkSize > left) {
            error = "chunk \"" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                    "\" runs past the end of the file";
            return false;
        }
        if (Tag(chunk, "fmt ")) {
            if (!ReadFormat(chunk + 8, chunkSize, format, error)) return false;
            haveFormat = true;
        } else if (Tag(chunk, "data") && data == nullptr) {
            // Points into the caller's bytes; the copy waits until the format is known, so the two
            // chunks may come in either order.
            data = chunk + 8;
            dataSize = chunkSize;
        }
        // Chunks are padded to an even length.
        at += 8 + static_cast<std::size_t>(chunkSize) + (chunkSize & 1u);
    }
    if (!haveFormat) {
        error = "no format chunk";
        return false;
    }
    if (data == nullptr) {
        error = "no data chunk";
        return false;
    }
    const std::size_t frameBytes = static_cast<std::size_t>(format.channels) * (format.bits / 8);
    // Drops a partial last frame: 1003 bytes of 4-byte frames keep 1000. frameBytes is not zero,
    // since ReadFormat accepts only 1 or 2 channels and 8 or 16 bits.
    const std::size_t usable = dataSize - dataSize % frameBytes;
    if (usable == 0) {
        error = "no samples";
        return false;
    }
    clip.channels = format.channels;
    clip.sampleRate = format.sampleRate;
    clip.bitsPerSample = format.bits;
    if (format.bits == 8) {
        clip.samples.assign(data, data + usable);
    } else {
        // Files are little-endian; the mixer takes samples in the machine's order.
        clip.samples.resize(usable);
        for (std::size_t i = 0; i + 1 < usable; i += 2) {
            const auto value = static_cast<std::int16_t>(U16(data + i));
            // memcpy because the byte vector promises no alignment for 16-bit access.
            std::memcpy(clip.samples.data() + i, &value, 2);
        }
    }
    return true;
}

bool WavReader::Load(const std::string& path, WavClip& clip, std::string& error) {
    clip = WavClip{};
    // Opening at the end makes tellg return the file's length.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    const std::streamoff length = in.tellg();
    // The sign is tested first, as a failed tellg gives -1, which would become a huge unsigned
    // number.
    if (length < 0 || static_cast<std::size_t>(length) > kMaxFileBytes) {
        error = "file is too large or unreadable";
        return false;
    }
    in.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    if (length > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), length)) {
        error = "cannot read the file";
        return false;
    }
    return Parse(bytes.data(), bytes.size(), clip, error);
}

}  // namespace platform
