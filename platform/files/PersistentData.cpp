/*
 * Reads the data folder from Application at each call and joins names to it through SafePath's
 * containment check.
 */
#include "platform/files/PersistentData.h"

#include "platform/core/Application.h"
#include "platform/files/SafePath.h"

namespace platform {

std::string PersistentData::Path() {
    return Application::persistentDataPath();
}

std::optional<std::string> PersistentData::PathOf(const std::string& name) {
    return SafePath::Join(Path(), name, "PersistentData");
}

}  // namespace platform
