/*
 * Plays clips through the OpenAL backend and checks the result as numbers, mostly by mixing into
 * memory instead of a sound device. The fixture writes small WAV files to a scratch folder, points
 * the assets path at it and collects logged errors and warnings. A test opens the loopback output,
 * starts voices by clip name, pulls samples with Render and measures their loudness or zero
 * crossings. Update is called separately with elapsed seconds, so that the backend notices voices
 * that have ended. The last test leaves the fixture aside and opens a real device while stderr is
 * captured.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/backends/openal/OpenALAudioBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "tests/support/ApplicationPaths.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Both the generated clips and the loopback output use this rate, so at pitch 1 one clip sample
// matches one mixed frame and a second is 22050 frames.
constexpr int kRate = 22050;

// Writes a mono 16-bit PCM file by hand: a 44-byte header, then a sine wave. Integers go out in
// the machine's own byte order, which matches the format only on a little-endian host.
void WriteWav(const fs::path& path, float seconds, float frequency) {
    // The cast drops a partial frame: 0.05 s gives 1102.5, so Blip has 1102 frames.
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<std::int16_t> s(frames);
    for (int i = 0; i < frames; ++i)
        s[i] = static_cast<std::int16_t>(9000 * std::sin(6.2831853 * frequency * i / kRate));
    auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own tag and size field: 36 bytes of remaining header plus two
    // bytes a frame.
    u32(o, 36 + frames * 2);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, kRate);
    u32(o, kRate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, frames * 2);
    o.write(reinterpret_cast<const char*>(s.data()), frames * 2);
}

VoiceSettings Clip(const std::string& name, bool loop = false, float volume = 1, float pitch = 1) {
    VoiceSettings v;
    v.clip = name;
    v.loop = loop;
    v.volume = volume;
    v.pitch = pitch;
    return v;
}

// Clips in a scratch assets folder: "Tone" (440 Hz, 1 s), "Blip" (0.05 s), "Broken" (not a WAV).
class OpenALTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEchoToStderr(false);
        // The subscriber captures this and fills errors and warnings, so it must be gone before
        // the fixture is destroyed; TearDown clears it.
        Debug::logMessageReceived().Subscribe(
            [this](const std::string& message, const std::string&, LogType type) {
                if (type == LogType::Error) errors.push_back(message);
                if (type == LogType::Warning) warnings.push_back(message);
            });
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root = fs::temp_directory_path() /
               ("openal_test_" + std::to_string(static_cast<long>(::getpid())));
        fs::create_directories(root / "resources/Sound");
        WriteWav(root / "resources/Sound/Tone.wav", 1.0f, 440);
        WriteWav(root / "resources/Sound/Blip.wav", 0.05f, 440);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test can load it.
        std::ofstream(root / "resources/Sound/Broken.wav") << "RIFF but nothing more";
        Application::SetAssetsPath(root.string());
    }
    // Undoes SetUp and whatever the test installed. The backend closes first, while the scratch
    // folder and the log subscriber still exist.
    void TearDown() override {
        backend.Close();
        Audio::Reset();
        Application::Reset();
        fs::remove_all(root);
        Debug::logMessageReceived().Clear();
        Debug::SetEchoToStderr(true);
    }
    // Opens the in-memory output, or skips the test where the library cannot mix into memory.
    bool OpenLoopback() { return backend.OpenLoopback(kRate); }
    // Mixes frames and returns the left channel.
    std::vector<float> Mix(int frames) {
        // Render fills interleaved stereo, two floats a frame, so the left channel sits at the
        // even indices.
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        backend.Render(out.data(), frames);
        std::vector<float> left(frames);
        for (int i = 0; i < frames; ++i) left[i] = out[2 * i];
        return left;
    }
    // Loudest sample of the next block, after a short block that lets level ramps settle.
    float Peak(int frames = 2048) {
        // These 512 frames are thrown away, so a call to Peak also moves the voices forward by 512
        // + frames.
        Mix(512);
        float peak = 0;
        for (float v : Mix(frames)) peak = std::max(peak, std::fabs(v));
        return peak;
    }
    // Counts sign changes between neighbours. Zero counts as positive, so a sample of exactly zero
    // is not counted twice: -1, 0, 1 gives one crossing.
    static int Crossings(const std::vector<float>& s) {
        int n = 0;
        for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
        return n;
    }

    // Declared first, so it is constructed before SetUp changes the assets path and destroyed
    // after the backend.
    platform::KeepApplicationPaths paths;
    fs::path root;
    OpenALAudioBackend backend;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// A macro because GTEST_SKIP returns from the function it stands in. Inside a helper it would
// leave only the helper, and the test would go on without an output.
#define OPEN_OR_SKIP() \
    if (!OpenLoopback()) GTEST_SKIP() << "no in-memory OpenAL output on this machine"

constexpr float kSilence = 1e-4f;

TEST_F(OpenALTest, PlayingClipIsHeardAndStoppedClipIsNot) {
    OPEN_OR_SKIP();
    EXPECT_LT(Peak(), kSilence);
    const VoiceId id = backend.Play(Clip("Tone", true), false);
    EXPECT_TRUE(backend.IsPlaying(id));
    EXPECT_GT(Peak(), 0.05f);
    backend.Stop(id);
    EXPECT_FALSE(backend.IsPlaying(id));
    EXPECT_LT(Peak(), kSilence);
}

TEST_F(OpenALTest, GlobalPauseHoldsEveryVoiceAndResumes) {
    OPEN_OR_SKIP();
    const VoiceId before = backend.Play(Clip("Tone", true), false);
    backend.SetPaused(true);
    const VoiceId during = backend.Play(Clip("Tone", true), false);
    EXPECT_LT(Peak(), kSilence);
    // Half a second passes in the bookkeeping, yet neither held voice may be dropped.
    backend.Update(0.5f);
    EXPECT_TRUE(backend.IsPlaying(before));
    EXPECT_TRUE(backend.IsPlaying(during));
    backend.SetPaused(false);
    EXPECT_GT(Peak(), 0.05f);
    // With the first voice gone, any sound left must come from the one started during the pause.
    backend.Stop(before);
    EXPECT_GT(Peak(), 0.05f);  // the voice started while held plays too
}

TEST_F(OpenALTest, VolumeAndMasterVolumeScaleTheOutput) {
    OPEN_OR_SKIP();
    const VoiceId id = backend.Play(Clip("Tone", true), false);
    // The later checks compare against this measured peak rather than a fixed level, so they do
    // not depend on the gain of the output.
    const float full = Peak();
    backend.UpdateVoice(id, Clip("Tone", true, 0.5f));
    EXPECT_NEAR(Peak(), full * 0.5f, full * 0.05f);
    // Volume 0 must mute the voice without ending it, since the same id is turned up again two
    // lines below.
    backend.UpdateVoice(id, Clip("Tone", true, 0));
    EXPECT_LT(Peak(), kSilence);
    backend.UpdateVoice(id, Clip("Tone", true, 1));
    backend.SetMasterVolume(0);
    EXPECT_LT(Peak(), kSilence);
    backend.SetMasterVolume(1);
    EXPECT_NEAR(Peak(), full, full * 0.05f);
}

TEST_F(OpenALTest, PitchChangesPlaybackSpeed) {
    OPEN_OR_SKIP();
    const VoiceId id = backend.Play(Clip("Tone", true), false);
    Mix(512);
    // A quarter of a second at 440 Hz is 110 cycles, hence about 220 crossings; pitch 2 should
    // give about 440.
    const int normal = Crossings(Mix(kRate / 4));
    backend.UpdateVoice(id, Clip("Tone", true, 1, 2));
    Mix(512);
    const int doubled = Crossings(Mix(kRate / 4));
    EXPECT_NEAR(normal, 220, 10);  // 440 Hz crosses zero twice a cycle
    EXPECT_NEAR(doubled, 2 * normal, normal / 10);
}

TEST_F(OpenALTest, OneShotsOverlapAndEndWithTheirClip) {
    OPEN_OR_SKIP();
    // At volume 0.4 one voice peaks near 0.11, so two together stay near 0.22 and cannot clip,
    // which would spoil the sum below.
    const VoiceId single = backend.Play(Clip("Tone", false, 0.4f), true);
    const float one = Peak(1024);
    backend.Stop(single);
    // Nothing is rendered between the two calls, so both copies start on the same frame and their
    // peaks add up in phase.
    const VoiceId a = backend.Play(Clip("Blip", false, 0.4f), true);
    const VoiceId b = backend.Play(Clip("Blip", false, 0.4f), true);
    EXPECT_NE(a, b);
    // A shorter settling block than Peak uses: 64 + 256 frames stay well inside the 1102 frames of
    // Blip.
    Mix(64);
    float both = 0;
    for (float v : Mix(256)) both = std::max(both, std::fabs(v));
    EXPECT_NEAR(both, 2 * one, one * 0.15f);
    Mix(kRate / 10);  // past the 0.05 s clip
    // The mixing above ran the clip to its end; Update then lets the backend retire the voices
    // before they are counted.
    backend.Update(0.1f);
    EXPECT_FALSE(backend.IsPlaying(a));
    EXPECT_FALSE(backend.IsPlaying(b));
    EXPECT_EQ(backend.VoiceCount(), 0);
    EXPECT_LT(Peak(), kSilence);
}

TEST_F(OpenALTest, LoopingClipKeepsPlayingPastItsEnd) {
    OPEN_OR_SKIP();
    const VoiceId id = backend.Play(Clip("Blip", true), false);
    // About 5512 frames, or five passes of Blip, so a voice that did not loop would have ended by
    // now.
    Mix(kRate / 4);
    backend.Update(0.25f);
    EXPECT_TRUE(backend.IsPlaying(id));
    EXPECT_GT(Peak(512), 0.05f);
    // Turning looping off lets the current pass finish.
    backend.UpdateVoice(id, Clip("Blip", false));
    Mix(kRate / 10);
    backend.Update(0.1f);
    EXPECT_FALSE(backend.IsPlaying(id));
}

TEST_F(OpenALTest, NewOneShotTakesTheOldestOneShotsSourceWhenAllAreBusy) {
    OPEN_OR_SKIP();
    std::vector<VoiceId> ids;
    // Three more one-shots than there are sources, so the three started first must give theirs up.
    // No audio is mixed and no Update runs, so none of them can end by itself.
    for (int i = 0; i < OpenALAudioBackend::kMaxSources + 3; ++i)
        ids.push_back(backend.Play(Clip("Tone", false, 0.01f), true));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(backend.IsPlaying(ids[i])) << i;
    for (std::size_t i = 3; i < ids.size(); ++i) EXPECT_TRUE(backend.IsPlaying(ids[i])) << i;
    EXPECT_EQ(backend.VoiceCount(), OpenALAudioBackend::kMaxSources);
}

TEST_F(OpenALTest, VoiceBeyondBusyLoopsPlaysSilentlyWithAWarning) {
    OPEN_OR_SKIP();
    // Looping voices that are not one-shots fill every source, and unlike old one-shots they are
    // not displaced by a new voice.
    for (int i = 0; i < OpenALAudioBackend::kMaxSources; ++i)
        backend.Play(Clip("Tone", true, 0.01f), false);
    const VoiceId extra = backend.Play(Clip("Blip", false), true);
    EXPECT_TRUE(backend.IsPlaying(extra));
    ASSERT_EQ(warnings.size(), 1u);
    // Its bookkeeping still follows the clip's length.
    backend.Update(0.04f);
    // Blip lasts about 0.05 s: still playing at 0.04 s, finished once the updates add up to 0.06
    // s.
    EXPECT_TRUE(backend.IsPlaying(extra));
    backend.Update(0.02f);
    EXPECT_FALSE(backend.IsPlaying(extra));
}

// Works with or without a device: an unplayable clip is reported once and never sounds.
TEST_F(OpenALTest, MissingOrBrokenClipLogsOnceAndPlaysSilently) {
    const bool open = OpenLoopback();
    const VoiceId missing = backend.Play(Clip("Missing"), true);
    backend.Play(Clip("Missing"), true);
    const VoiceId broken = backend.Play(Clip("Broken", true), false);
    backend.Play(Clip("Broken"), true);
    // This path leads back to the real Tone.wav, so the error comes from the name leaving the
    // sound folder and not from a file that is absent.
    const VoiceId escape = backend.Play(Clip("../Sound/Tone"), true);
    // Five Play calls but three distinct bad names, so each name is reported once.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("\"Missing\""), std::string::npos);
    EXPECT_NE(errors[1].find("\"Broken\""), std::string::npos);
    EXPECT_EQ(backend.ClipLength("Missing"), 0.0f);
    if (open) {
        EXPECT_LT(Peak(), kSilence);
    }
    EXPECT_TRUE(backend.IsPlaying(missing));
    // A one-shot without a usable clip has no length to wait for, so the first Update ends it.
    backend.Update(0.02f);
    EXPECT_FALSE(backend.IsPlaying(missing));
    EXPECT_FALSE(backend.IsPlaying(escape));
    EXPECT_TRUE(backend.IsPlaying(broken));  // a silent loop lasts until stopped
    EXPECT_EQ(errors.size(), 3u);
}

// Needs no open output: the length is known from the file alone.
TEST_F(OpenALTest, ClipLengthComesFromTheFile) {
    EXPECT_NEAR(backend.ClipLength("Tone"), 1.0f, 1e-3f);
    EXPECT_NEAR(backend.ClipLength("Blip"), 0.05f, 1e-3f);
}

TEST_F(OpenALTest, InstalledBackendFollowsTheListenersPause) {
    auto owned = std::make_unique<OpenALAudioBackend>();
    // Moving the unique_ptr hands over ownership but leaves the object in place, so this reference
    // stays valid after UseBackend.
    OpenALAudioBackend& installed = *owned;
    if (!installed.OpenLoopback(kRate)) GTEST_SKIP() << "no in-memory OpenAL output";
    // Paused before the backend is installed, so the backend has to pick up the listener's current
    // state and not just later changes.
    AudioListener::pause(true);
    Audio::UseBackend(std::move(owned));
    const VoiceId id = Audio::Backend().Play(Clip("Tone", true), false);
    std::vector<float> out(4096);
    installed.Render(out.data(), 2048);
    for (float v : out) ASSERT_LT(std::fabs(v), kSilence);
    AudioListener::pause(false);
    EXPECT_TRUE(Audio::Backend().IsPlaying(id));
    // The first block may still contain the ramp up from silence; the second overwrites it, and
    // only that one is measured.
    installed.Render(out.data(), 2048);
    installed.Render(out.data(), 2048);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.05f);
}

// What a test wrote to the process's stderr (fd 2) while it ran, libraries included.
class StderrCapture {
  public:
    // Keeps a duplicate of the real stderr for restoring later. Text already buffered is flushed
    // before the switch, so it does not end up in the capture.
    StderrCapture() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        dup2(fileno(file_), STDERR_FILENO);
    }
    // Puts stderr back even when the test leaves early.
    ~StderrCapture() { Stop(); }
    // Restores stderr and returns the captured text. A negative saved_ marks that this was done,
    // so later calls, the destructor's included, just return the same text.
    std::string Stop() {
        if (saved_ < 0) return text_;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
        // The redirected descriptor shares its file position with file_, so reading has to start
        // again from the beginning.
        std::rewind(file_);
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text_.append(buffer, n);
        std::fclose(file_);
        return text_;
    }

  private:
    std::FILE* file_;
    int saved_;
    std::string text_;
};

TEST(OpenALDevice, WithoutASoundCardOneLineSaysTheGamePlaysSilent) {
    // The ALSA driver pointed at a card that is not there, as on a machine without one: the
    // sound libraries would fill stderr with their attempts.
    const fs::path conf = fs::path(::testing::TempDir()) / "no-card-asound.conf";
    std::ofstream(conf) << "pcm.!default { type hw card 99 }\nctl.!default { type hw card 99 }\n";
    // Set before Open, so that the libraries find these values when they look for a device.
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
    // A log level set in the developer's shell would put OpenAL Soft's own messages into the
    // capture.
    unsetenv("ALSOFT_LOGLEVEL");
    std::vector<std::pair<LogType, std::string>> lines;
    // With echo on, the backend's own log line could reach stderr and be mistaken for library
    // output.
    Debug::SetEchoToStderr(false);
    Debug::logMessageReceived().Subscribe(
        [&](const std::string& m, const std::string&, LogType t) { lines.emplace_back(t, m); });
    OpenALAudioBackend backend;
    StderrCapture stderrText;
    const bool opened = backend.Open();
    const std::string libraries = stderrText.Stop();
    Debug::logMessageReceived().Clear();
    if (opened) GTEST_SKIP() << "this OpenAL opened a device without a card";
    EXPECT_FALSE(backend.isOpen());
    EXPECT_EQ(libraries, "");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, LogType::Log);
    EXPECT_EQ(lines[0].second, "Audio: no sound device; the game plays silent");
    // The closed backend still keeps the bookkeeping.
    const VoiceId id = backend.Play(Clip("Anything", true), false);
    EXPECT_TRUE(backend.IsPlaying(id));
}

}  // namespace
}  // namespace platform
