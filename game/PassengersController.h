#pragma once
// Spawns passenger groups at the city's spawn points and follows their rides.
#include "game/IPassengersController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Dron {

class ContentManager;
class PassengersPool;

class PassengersController : public platform::Component, public IPassengersController {
  public:
    // Called by the content manager once its other parts are ready.
    void Init(PassengersPool* pool, ContentManager* cm);
    // First activation of the passengers (the first spawn of the launch).
    void SetActive();

    platform::Ref<PassengersPool> Pool;
    ContentManager* CM = nullptr;
};

}  // namespace Dron
