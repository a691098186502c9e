#pragma once
// The pool of passenger figures that groups are taken from.
#include "game/IPassengersController.h"
#include "platform/core/Component.h"

namespace Dron {

class PassengersPool : public platform::Component, public IPassengersPool {};

}  // namespace Dron
