/*
 * Ages, moves and emits particles once per Update, whose order matters: old particles are advanced
 * and the dead removed before new ones are added, so there is room under the cap and a new
 * particle starts at the origin with age 0. Play and Stop only switch emission, and particles
 * already alive go on moving after a stop.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ActiveList.h"
#include "platform/render/QualitySettings.h"

namespace platform {

const std::vector<ParticleSystem*>& ParticleSystem::All() {
    return ActiveList<ParticleSystem>::Items();
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        // The list can include this effect itself, hence the check; passing false stops each child
        // from walking its own children again.
        for (auto* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
            if (p != this) p->Play(false);
    }
    playing_ = true;
    elapsed_ = 0;
}

void ParticleSystem::Stop(bool withChildren) {
    if (withChildren) {
        for (auto* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
            if (p != this) p->Stop(false);
    }
    playing_ = false;
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    elapsed_ += dt;
    if (!loop && elapsed_ >= duration) {
        playing_ = false;
        return;
    }
    // Lower quality levels thin every effect out rather than dropping some effects whole.
    const float share = QualitySettings::current().particleShare;
    // Fractions carry over between frames: 20 a second at a share of 0.25 and a dt of 0.1 adds
    // 0.5, so one particle appears every second frame.
    pending_ += emissionRate * share * dt;
    const Vector3 origin = gameObject().transform().position();
    // A cheap deterministic spread; the look matters, not the distribution.
    auto next = [this] {
        seed_ = seed_ * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and give a value from -0.5 up to, but not
        // including, 0.5.
        return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24) - 0.5f;
    };
    const auto cap = static_cast<std::size_t>(static_cast<float>(kMaxParticles) * share);
    while (pending_ >= 1.0f && particles_.size() < cap) {
        pending_ -= 1.0f;
        const Vector3 dir = glm::normalize(Vector3(next(), 1.0f, next()));
        particles_.push_back({origin, dir * startSpeed, 0.0f, startLifetime});
    }
    // What the cap held back is dropped, or it would burst out as soon as particles die.
    if (pending_ >= 1.0f) pending_ = 0;
}

void ParticleSystem::OnEnable() {
    ActiveList<ParticleSystem>::Add(this);
}

void ParticleSystem::OnDisable() {
    ActiveList<ParticleSystem>::Remove(this);
}

ParticleSystem::~ParticleSystem() {
    ActiveList<ParticleSystem>::Remove(this);
}

}  // namespace platform
