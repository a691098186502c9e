#pragma once
// Clips the elements below it to its own rectangle: they are drawn, and take the pointer, only
// inside it. A map or a scrolling list shows a window onto content larger than itself.
#include "platform/core/Component.h"

namespace platform {

class RectMask : public Behaviour {};

}  // namespace platform
