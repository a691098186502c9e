#pragma once
// Reads the sound clips we ship: RIFF/WAVE files with 8- or 16-bit PCM, mono or stereo.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One decoded clip, ready to hand to the mixer.
struct WavClip {
    int channels = 0;                   // 1 or 2
    int sampleRate = 0;                 // frames per second
    int bitsPerSample = 0;              // 8 (unsigned) or 16 (signed, native byte order)
    std::vector<std::uint8_t> samples;  // interleaved frames

    // Whole frames in samples.
    std::size_t frames() const;
    // Length in seconds.
    float seconds() const;
};

class WavReader {
  public:
    // Decodes a whole file image; on failure returns false and says why in error.
    static bool Parse(const std::uint8_t* bytes, std::size_t size, WavClip& clip,
                      std::string& error);
    // Reads and decodes the file at path; false with the reason in error.
    static bool Load(const std::string& path, WavClip& clip, std::string& error);
};

}  // namespace platform
