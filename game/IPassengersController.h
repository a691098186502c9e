#pragma once
// What screens and missions ask of the passenger controller and the pool.
namespace Dron {

class IPassengersController {
  public:
    virtual ~IPassengersController() = default;
};

class IPassengersPool {
  public:
    virtual ~IPassengersPool() = default;
};

class IMissionController {
  public:
    virtual ~IMissionController() = default;
};

}  // namespace Dron
