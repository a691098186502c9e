#pragma once
// A simple particle effect: while playing it emits billboards of its start colour that rise,
// fade and die; the window backend draws the live particles. Lower quality levels emit fewer
// (platform/render/QualitySettings.h).
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vector.h"
#include "platform/core/Component.h"

namespace platform {

class ParticleSystem : public Behaviour {
  public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
    };

    Color startColor() const { return startColor_; }
    void startColor(const Color& c) { startColor_ = c; }
    // Most live particles of one effect at the highest quality level.
    static constexpr std::size_t kMaxParticles = 500;

    // Particles per second while playing (times the quality level's particle share); their life in
    // seconds; their size in world units.
    float emissionRate = 20.0f;
    float startLifetime = 1.0f;
    float startSize = 0.3f;
    float startSpeed = 1.0f;
    bool loop = true;
    // Seconds of emission of one play when not looping.
    float duration = 1.0f;

    // Starts emitting; with withChildren the effects below this object start too.
    void Play(bool withChildren = true);
    // Stops emitting (live particles finish their life); likewise for children.
    void Stop(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Every effect that is active and enabled.
    static const std::vector<ParticleSystem*>& All();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    ~ParticleSystem() override;

  private:
    Color startColor_{1, 1, 1, 1};
    bool playing_ = false;
    float elapsed_ = 0;
    float pending_ = 0;
    std::uint32_t seed_ = 1;
    std::vector<Particle> particles_;
};

}  // namespace platform
