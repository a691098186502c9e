#pragma once
// The scene's own audio sources (ambience, traffic) that the template's sound system does not
// manage: they follow its global sound volume, each at its own base volume, so muting the game
// mutes them too.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioSource;
}

namespace Dron {

class NonTemplateSounds : public platform::Component {
  public:
    // Reads the global volume and records each source's volume as its base; changes nothing yet.
    void Start() override;
    // Every frame, once started: a changed global volume sets every source to it × its base.
    void Update() override;

    std::vector<platform::Ref<platform::AudioSource>> Sounds;
    std::vector<float> Volumes;
    bool IsReady = false;
    float Volume = 0;
    float OldVolume = 0;
};

}  // namespace Dron
