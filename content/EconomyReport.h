#pragma once
// The economy of one run as a designer reads it: the drone's coins, rating and upgrade levels
// sampled on the run's clock, every delivery with its fare and tip, and a self-contained HTML
// page of plots drawn from them (inline SVG, written as XHTML so any XML reader can check it).
// It lives beside the city's handle and reads the game through it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Dron {
class PassengerDeliveredArgs;
}

namespace content {

class CityHandle;

// The drone's economy at one moment of the run.
struct EconomySample {
    double seconds = 0;  // run seconds since the first sample
    int coins = 0;
    float rating = 0;
    int speed = 1;
    int capacity = 1;
    int comfort = 1;
    int deliveries = 0;  // groups delivered so far
};

// One delivered group: what its ride earned, known the moment it arrives.
struct EconomyDelivery {
    double seconds = 0;  // run seconds at the arrival
    int fare = 0;
    int tip = 0;
};

class EconomyReport : public platform::Component {
  public:
    // Run seconds between two samples (10 when not positive).
    double Interval = 10;

    // Listens for deliveries on the city's passenger controller.
    void Start() override;
    // Takes the first sample once the drone's data is loaded, then one every Interval seconds,
    // after the frame's deliveries and payments have happened.
    void LateUpdate() override;

    const std::vector<EconomySample>& samples() const { return samples_; }
    const std::vector<EconomyDelivery>& deliveries() const { return deliveries_; }
    // The page of plots, ending with a sample of the moment it is made.
    std::string Html();
    // Writes Html() to path; empty on success, else why the page could not be written.
    std::string WriteHtml(const std::string& path);

  private:
    // Run seconds now; 0 before the first sample.
    double Now() const;
    // Appends a sample of the drone's data unless one of this moment exists; false without data.
    bool TakeSample();
    void OnDelivered(const Dron::PassengerDeliveredArgs& e);

    platform::Ref<CityHandle> city_;
    std::vector<EconomySample> samples_;
    std::vector<EconomyDelivery> deliveries_;
    double origin_ = 0;  // the clock's seconds at the first sample
    double next_ = 0;    // run seconds of the next due sample
    bool started_ = false;
};

}  // namespace content
