/*
 * Looks colours up without adding them, so HasProperty stays false after a read.
 */
#include "platform/render/Material.h"

namespace platform {

Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color{1, 1, 1, 1} : it->second;
}

}  // namespace platform
