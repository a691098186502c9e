/*
 * Asks Application for the assets root at each call, keeping no copy.
 */
#include "platform/files/AssetsFolder.h"

#include "platform/core/Application.h"

namespace platform {

std::string AssetsFolder::Path() { return Application::assetsPath(); }

}  // namespace platform
