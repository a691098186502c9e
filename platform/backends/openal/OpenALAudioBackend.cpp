/*
 * Plays WAV clips through OpenAL, either on a sound device or, with the loopback extension, into
 * memory for Render(). Open() and OpenLoopback() both hand their device to Start(), which makes
 * the context and clears earlier voices and clips. Play() loads the clip through a cache, borrows
 * a source from a limited pool and records a voice; Release() gives the source back. A voice
 * without a source is still tracked and runs on a clock in Update(), so callers get an id even
 * with no device, an unreadable clip or a full pool.
 */
#include "platform/backends/openal/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/backends/openal/WavReader.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"

namespace platform {

namespace {

LPALCLOOPBACKOPENDEVICESOFT gLoopbackOpen = nullptr;
LPALCISRENDERFORMATSUPPORTEDSOFT gFormatSupported = nullptr;
LPALCRENDERSAMPLESSOFT gRenderSamples = nullptr;

ALCdevice* Device(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Context(void* p) {
    return static_cast<ALCcontext*>(p);
}

// Infinity and NaN both become 0, so a broken level is silent rather than loud; std::clamp alone
// would let NaN through.
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// AL plays forwards only; the speed is what matters to the sound, as in the headless backend.
float Speed(float pitch) {
    return std::isfinite(pitch) ? std::fabs(pitch) : 1.0f;
}

// Clip names come from scene data and only ever name files inside the sound folder.
bool SafeClipName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    // The <= lets a trailing slash show up as an empty last part: for "ui/" the second pass starts
    // at 3, the length of the name, finds "" and rejects it, while "ui/click" passes as two parts.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

ALenum FormatOf(const WavClip& clip) {
    if (clip.channels == 1) return clip.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return clip.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

// The sound libraries report each driver and card they try on stderr: a page of lines on a
// machine without a sound card, where one line of ours says all that matters. While a device
// opens their output is held in a file, then passed on if a device opened (it may matter then)
// or dropped if none did. ALSOFT_LOGLEVEL asks for the libraries' own account: nothing is held.
class HeldStderr {
  public:
    HeldStderr() {
        if (std::getenv("ALSOFT_LOGLEVEL")) return;
        // Text buffered before the switch is flushed first, or it would land in the file and could
        // be dropped with the rest.
        std::cerr.flush();
        std::fflush(stderr);
        file_ = std::tmpfile();
        if (!file_) return;
        // The switch is made on the descriptor, not the stream, so it also catches libraries that
        // write past stdio. saved_ keeps the real stderr for Release().
        saved_ = dup(STDERR_FILENO);
        if (saved_ < 0 || dup2(fileno(file_), STDERR_FILENO) < 0) {
            if (saved_ >= 0) close(saved_);
            std::fclose(file_);
            file_ = nullptr;
        }
    }
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;
    ~HeldStderr() { Release(true); }

    // Gives stderr back; what was held goes to it when pass is true.
    void Release(bool pass) {
        if (!file_) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        if (pass) {
            std::rewind(file_);
            char buffer[4096];
            std::size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0)
                std::fwrite(buffer, 1, n, stderr);
            std::fflush(stderr);
        }
        std::fclose(file_);
        file_ = nullptr;
    }

  private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

}  // namespace

OpenALAudioBackend::~OpenALAudioBackend() {
    Close();
}

// Returns at once when a device is open already, a loopback one included; OpenLoopback() instead
// closes what is open and starts afresh.
bool OpenALAudioBackend::Open() {
    if (isOpen()) return true;
    HeldStderr libraries;
    ALCdevice* device = alcOpenDevice(nullptr);
    const bool started = device != nullptr && Start(device, nullptr);
    libraries.Release(started);
    if (!started) {
        // No sound card is an ordinary desktop, not a fault: the game plays on without sound.
        Debug::Log("Audio: no sound device; the game plays silent");
        return false;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Debug::Log(std::string("Audio: playing through \"") + (name ? name : "") + "\"");
    return true;
}

bool OpenALAudioBackend::OpenLoopback(int sampleRate) {
    if (isOpen()) Close();
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_TRUE) {
        gLoopbackOpen = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        gFormatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        gRenderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
            alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    }
    if (!gLoopbackOpen || !gFormatSupported || !gRenderSamples) {
        Debug::LogWarning("Audio: this OpenAL cannot mix into memory");
        return false;
    }
    ALCdevice* device = gLoopbackOpen(nullptr);
    if (device != nullptr &&
        gFormatSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
        alcCloseDevice(device);
        device = nullptr;
    }
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            sampleRate,
                            0};
    if (device == nullptr || !Start(device, attrs)) {
        Debug::LogWarning("Audio: no in-memory output at " + std::to_string(sampleRate) + " Hz");
        return false;
    }
    // Set after Start(), which clears the flag for both kinds of device.
    loopback_ = true;
    return true;
}

// Takes ownership of the device: on failure it is closed here, so callers must not close it again,
// and on success Close() does it.
bool OpenALAudioBackend::Start(void* device, const int* attrs) {
    ALCcontext* context = alcCreateContext(Device(device), attrs);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(Device(device));
        return false;
    }
    device_ = device;
    context_ = context;
    loopback_ = false;
    // Every voice is 2D: sources sit on the listener, so distance must not change their level.
    alDistanceModel(AL_NONE);
    alListener3f(AL_POSITION, 0, 0, 0);
    alListenerf(AL_GAIN, masterVolume_);
    // Voices and clips from before have no sources or buffers on this device.
    DropClips();
    voices_.clear();
    return true;
}

// out must have room for frames * 2 floats, as the output is stereo: 512 frames need 1024. Without
// a loopback device it is filled with silence rather than left as it was.
void OpenALAudioBackend::Render(float* out, int frames) {
    if (out == nullptr || frames <= 0) return;
    if (!isOpen() || !loopback_ || gRenderSamples == nullptr) {
        std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
        return;
    }
    MakeCurrent();
    gRenderSamples(Device(device_), out, frames);
}

// Tears down from the inside out, since OpenAL refuses to delete a buffer still attached to a
// source or to close a device that still has a context. The pause state, the volume and lastId_
// are kept for the next opening.
void OpenALAudioBackend::Close() {
    if (!isOpen()) {
        voices_.clear();
        clips_.clear();
        return;
    }
    MakeCurrent();
    for (auto& [id, voice] : voices_) Release(voice);
    voices_.clear();
    if (!freeSources_.empty())
        alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
    freeSources_.clear();
    madeSources_ = 0;
    DropClips();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context(context_));
    alcCloseDevice(Device(device_));
    context_ = nullptr;
    device_ = nullptr;
    loopback_ = false;
}

// OpenAL calls act on whichever context is current, so methods that touch sources or buffers call
// this first in case something else has switched it. With no context it does nothing.
void OpenALAudioBackend::MakeCurrent() const {
    if (context_ != nullptr && alcGetCurrentContext() != Context(context_))
        alcMakeContextCurrent(Context(context_));
}

void OpenALAudioBackend::DropClips() {
    for (auto& [name, clip] : clips_)
        if (clip.buffer != 0) alDeleteBuffers(1, &clip.buffer);
    clips_.clear();
}

float OpenALAudioBackend::ClipLength(const std::string& name) {
    return Load(name).seconds;
}

const OpenALAudioBackend::Clip& OpenALAudioBackend::Load(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    Clip& clip = clips_[name];  // a failure is remembered too, so it is reported only once
    if (!SafeClipName(name)) {
        Debug::LogError("Audio: \"" + name + "\" is not a clip name; it plays silently");
        return clip;
    }
    const std::string path = Application::assetsPath() + "/resources/Sound/" + name + ".wav";
    WavClip wav;
    std::string error;
    if (!WavReader::Load(path, wav, error)) {
        Debug::LogError("Audio: the clip \"" + name + "\" (" + path + ") cannot be read: " + error +
                        "; it plays silently");
        return clip;
    }
    // Stored before the steps that can still fail, so a clip without a buffer gives its silent
    // voice the right length.
    clip.seconds = wav.seconds();
    if (!isOpen()) return clip;
    MakeCurrent();
    // OpenAL keeps an error until it is read, so an older one is cleared here to keep it from
    // being blamed on the next call.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() == AL_NO_ERROR) {
        alBufferData(buffer, FormatOf(wav), wav.samples.data(),
                     static_cast<ALsizei>(wav.samples.size()), wav.sampleRate);
        if (alGetError() == AL_NO_ERROR) {
            clip.buffer = buffer;
            return clip;
        }
        alDeleteBuffers(1, &buffer);
    }
    Debug::LogError("Audio: the clip \"" + name + "\" could not be handed to the mixer; it plays " +
                    "silently");
    return clip;
}

// Tries a source given back earlier, then a new one up to kMaxSources, then one taken from a
// sounding one-shot. False means there was no such one-shot either, and source is left untouched.
bool OpenALAudioBackend::TakeSource(unsigned& source) {
    if (!freeSources_.empty()) {
        source = freeSources_.back();
        freeSources_.pop_back();
        return true;
    }
    if (madeSources_ < kMaxSources) {
        alGetError();
        ALuint made = 0;
        alGenSources(1, &made);
        if (alGetError() == AL_NO_ERROR) {
            ++madeSources_;
            source = made;
            return true;
        }
        madeSources_ = kMaxSources;  // the library has no more; stop asking
    }
    // A fresh sound matters more than the tail of an old one-shot.
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
        if (!it->second.oneShot || !it->second.sounding) continue;
        // Release() puts the source at the back of the free list, where it is picked up again
        // below; the voice is erased, so its id no longer counts as playing.
        Release(it->second);
        voices_.erase(it);
        source = freeSources_.back();
        freeSources_.pop_back();
        return true;
    }
    return false;
}

// The buffer is detached because one still attached cannot be deleted. Clearing sounding makes a
// second call harmless, so no source enters the free list twice.
void OpenALAudioBackend::Release(Voice& voice) {
    if (!voice.sounding) return;
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    freeSources_.push_back(voice.source);
    voice.sounding = false;
}

void OpenALAudioBackend::Apply(const Voice& voice, const VoiceSettings& settings) const {
    if (!voice.sounding) return;
    alSourcef(voice.source, AL_GAIN, Clamp01(settings.volume));
    alSourcef(voice.source, AL_PITCH, Speed(settings.pitch));
    alSourcei(voice.source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

bool OpenALAudioBackend::Ended(const Voice& voice) const {
    if (!voice.sounding) return false;  // silent voices end by their own clock, in Update
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

// Gives back a new id in each case, even when the clip has no buffer or no source is free; such a
// voice stays silent and is timed by Update().
VoiceId OpenALAudioBackend::Play(const VoiceSettings& settings, bool oneShot) {
    Voice voice;
    voice.oneShot = oneShot;
    voice.loop = settings.loop;
    voice.pitch = Speed(settings.pitch);
    const Clip& clip = Load(settings.clip);
    voice.length = clip.seconds;
    if (isOpen() && clip.buffer != 0) {
        MakeCurrent();
        if (TakeSource(voice.source)) {
            voice.sounding = true;
            alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(clip.buffer));
            alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(voice.source, AL_POSITION, 0, 0, 0);
            // A reused source is still in the stopped state, which Ended() reads as finished.
            // Rewinding makes it initial, so a voice started during a pause survives Update() and
            // is picked up by SetPaused(false).
            alSourceRewind(voice.source);
            Apply(voice, settings);
            if (!paused_) alSourcePlay(voice.source);
        } else if (!warnedFull_) {
            warnedFull_ = true;
            Debug::LogWarning("Audio: all " + std::to_string(kMaxSources) + " voices are busy; \"" +
                              settings.clip + "\" plays silently");
        }
    }
    // Ids only count up and Close() does not reset them, so the id of an ended voice does not
    // match a later one.
    const VoiceId id = ++lastId_;
    voices_.emplace(id, voice);
    return id;
}

void OpenALAudioBackend::UpdateVoice(VoiceId id, const VoiceSettings& settings) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // A voice keeps the clip it started with; only how it sounds changes.
    it->second.loop = settings.loop;
    it->second.pitch = Speed(settings.pitch);
    MakeCurrent();
    Apply(it->second, settings);
}

void OpenALAudioBackend::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    MakeCurrent();
    Release(it->second);
    voices_.erase(it);
}

bool OpenALAudioBackend::IsPlaying(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return false;
    MakeCurrent();
    return !Ended(it->second);
}

// The flag is stored even with no device open, because Play() and the silent voices' clock in
// Update() depend on it.
void OpenALAudioBackend::SetPaused(bool paused) {
    paused_ = paused;
    if (!isOpen()) return;
    MakeCurrent();
    // Gathered so that one call pauses or starts them together and they stay in step. Resuming
    // leaves playing sources out, because playing one again would restart it from the beginning.
    std::vector<ALuint> sources;
    for (const auto& [id, voice] : voices_) {
        if (!voice.sounding) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        // Voices started while held have not begun yet and start with the rest.
        if (paused ? state == AL_PLAYING : (state == AL_PAUSED || state == AL_INITIAL))
            sources.push_back(voice.source);
    }
    if (sources.empty()) return;
    if (paused)
        alSourcePausev(static_cast<ALsizei>(sources.size()), sources.data());
    else
        alSourcePlayv(static_cast<ALsizei>(sources.size()), sources.data());
}

void OpenALAudioBackend::SetMasterVolume(float volume) {
    masterVolume_ = Clamp01(volume);
    if (!isOpen()) return;
    MakeCurrent();
    alListenerf(AL_GAIN, masterVolume_);
}

// seconds drives only the silent voices; sounding ones follow OpenAL's own progress and are merely
// checked for their end.
void OpenALAudioBackend::Update(float seconds) {
    MakeCurrent();
    const bool advance = !paused_ && seconds > 0;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        bool ended = false;
        if (voice.sounding) {
            ended = Ended(voice);
            if (ended) Release(voice);
        } else if (advance) {
            // A silent 2 s clip at pitch 2 with 0.5 s frames moves 1 s per call and ends on the
            // second. When looping, a position of 2.5 wraps to 0.5 and the voice runs until
            // stopped.
            voice.position += seconds * voice.pitch;
            if (voice.loop && voice.length > 0)
                voice.position = std::fmod(voice.position, voice.length);
            ended = !voice.loop && voice.position >= voice.length;
        }
        it = ended ? voices_.erase(it) : std::next(it);
    }
}

}  // namespace platform
