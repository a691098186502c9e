/*
 * Scales the listed sources by one global volume: Start takes each source's own volume as its
 * base, and Update writes new volumes only in a frame where the global value has moved.
 */
#include "game/scenery/NonTemplateSounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/AudioSource.h"
#include "template/sound/Sound.h"

namespace Dron {

namespace {

// Equal up to the rounding of a few float operations.
bool Approximately(float a, float b) {
    const float scale = std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}

}  // namespace

void NonTemplateSounds::Start() {
    Volume = OldVolume = Template::Sound::GlobalVolume();
    Volumes.clear();
    // An empty slot still records 0, so index i means the same source in both lists.
    for (const auto& source : Sounds) Volumes.push_back(source ? source->volume() : 0.0f);
    IsReady = true;
}

void NonTemplateSounds::Update() {
    if (!IsReady) return;
    Volume = Template::Sound::KostylGlobalVolume;
    if (Approximately(Volume, OldVolume)) return;
    OldVolume = Volume;
    // With a global volume of 0.5, a source whose base is 0.8 plays at 0.4.
    for (std::size_t i = 0; i < Sounds.size() && i < Volumes.size(); ++i)
        if (Sounds[i]) Sounds[i]->volume(Volume * Volumes[i]);
}

}  // namespace Dron
