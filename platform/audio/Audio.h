#pragma once
// The process-wide audio backend and its place in the frame loop. Headless until a front end
// installs a device backend; voices advance at the start of every frame by unscaled time.
#include <memory>

#include "platform/audio/IAudioBackend.h"

namespace platform {

class HeadlessAudioBackend;

class Audio {
  public:
    // The current backend (a headless one is made on first use); hooks the frame loop.
    static IAudioBackend& Backend();
    // The current backend when it is the headless one, else null (tests, headless runs).
    static HeadlessAudioBackend* Headless();
    // Replaces the backend; voices of the old one are gone, the listener's pause and volume
    // carry over.
    static void UseBackend(std::unique_ptr<IAudioBackend> backend);
    // Changes with every new backend, so that voice ids of an old one are never mistaken for
    // voices of the new one.
    static int Generation();
    // Advances the backend by this frame's unscaled time; the frame loop's hook calls it.
    static void Update();
    // Drops the backend (a fresh headless one comes with the next use) and the listener state.
    static void Reset();
};

}  // namespace platform
