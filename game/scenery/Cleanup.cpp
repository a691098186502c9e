#include "game/scenery/Cleanup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace Dron {

namespace {

// The time is read while waiting, so a scene that sets it right after creating the component
// is heard; the routine ends with the object, so the component outlives every check.
platform::Routine DestroyAfterTime(Cleanup* self, float createdAt) {
    co_await platform::WaitUntil{[self, createdAt] {
        return platform::Time::time() - createdAt >= self->TimeBeforeCleanup;
    }};
    platform::GameObject::Destroy(&self->gameObject());
}

}  // namespace

void Cleanup::Awake() {
    StartCoroutine(DestroyAfterTime(this, platform::Time::time()));
}

}  // namespace Dron
