/*
 * Enabling a light puts it at the end of the active list and so makes it main; when it is disabled
 * or destroyed, the one before it takes over.
 */
#include "platform/render/Light.h"

#include <algorithm>
#include <vector>

#include "platform/render/ActiveList.h"

namespace platform {

Light* Light::main() {
    return ActiveList<Light>::Items().empty() ? nullptr : ActiveList<Light>::Items().back();
}
void Light::OnEnable() {
    ActiveList<Light>::Add(this);
}
void Light::OnDisable() {
    ActiveList<Light>::Remove(this);
}
Light::~Light() {
    ActiveList<Light>::Remove(this);
}

}  // namespace platform
