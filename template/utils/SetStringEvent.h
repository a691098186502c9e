#pragma once
// An event with one text argument, for handlers wired up when a scene is built.
#include <string>

#include "platform/core/Event.h"

namespace Template {

class SetStringEvent : public platform::Event<const std::string&> {};

}  // namespace Template
