/*
 * Counts frame time down and, at each expiry, flips the flag and restarts the particle effect.
 */
#include "game/scenery/blink.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

namespace Dron {

void blink::Update() {
    timer -= platform::Time::deltaTime();
    if (timer >= 0) return;
    timer = 4;
    white = !white;
    // The flag has flipped by now, even when the effect is missing.
    if (transform().childCount() < 2) return;
    auto* flash = transform().GetChild(1)->gameObject().GetComponent<platform::ParticleSystem>();
    if (!flash) return;
    flash->Stop();
    flash->Play();
}

}  // namespace Dron
