#include "platform/audio/Audio.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/base/ClassState.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

struct State {
    std::unique_ptr<IAudioBackend> backend;
    int systemId = 0;
    int generation = 1;
};
State& S() {
    static State s;
    return s;
}

// Runtime::Shutdown drops every hook; the next use of audio adds it again.
void EnsureHooked() {
    auto& s = S();
    if (s.systemId != 0 && Runtime::HasSystem(s.systemId)) return;
    s.systemId = Runtime::AddSystem(SystemPhase::Input, [] { Audio::Update(); });
}

}  // namespace

IAudioBackend& Audio::Backend() {
    auto& s = S();
    if (!s.backend) {
        ++s.generation;
        s.backend = std::make_unique<HeadlessAudioBackend>();
        s.backend->SetPaused(AudioListener::pause());
        s.backend->SetMasterVolume(AudioListener::volume());
    }
    EnsureHooked();
    return *s.backend;
}

HeadlessAudioBackend* Audio::Headless() {
    return dynamic_cast<HeadlessAudioBackend*>(&Backend());
}

void Audio::UseBackend(std::unique_ptr<IAudioBackend> backend) {
    auto& s = S();
    s.backend = std::move(backend);
    ++s.generation;
    if (s.backend) {
        s.backend->SetPaused(AudioListener::pause());
        s.backend->SetMasterVolume(AudioListener::volume());
    }
    EnsureHooked();
}

int Audio::Generation() {
    return S().generation;
}

void Audio::Update() {
    // Voices play on while the game's time is scaled or stopped; only the listener pause holds
    // them. The frame's unscaled time is the time they sounded since the previous frame.
    Backend().Update(Time::unscaledDeltaTime());
}

void Audio::Reset() {
    auto& s = S();
    s.backend.reset();
    if (s.systemId != 0) Runtime::RemoveSystem(s.systemId);
    s.systemId = 0;
    AudioListener::Reset();
}
[[maybe_unused]] const bool kAudioStateRegistered =
    platform::ClassState::Register("Audio", &Audio::Reset);

}  // namespace platform
