/*
 * Opens the OpenAL device and hands it to the game's audio only once it opened; a failed backend
 * is discarded.
 */
#include "app/FrontEnd.h"
#include "platform/audio/Audio.h"
#include "platform/backends/openal/OpenALAudioBackend.h"

namespace app {

bool OpenSound() {
    auto audio = std::make_unique<platform::OpenALAudioBackend>();
    if (!audio->Open()) return false;
    platform::Audio::UseBackend(std::move(audio));
    return true;
}

void CloseSound() {
    platform::Audio::Reset();
}

}  // namespace app
