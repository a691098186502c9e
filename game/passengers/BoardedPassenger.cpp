/*
 * Reads the figure once, in the constructor; the destination and the transform stay references to
 * the same objects the figure uses, not copies.
 */
#include "game/passengers/BoardedPassenger.h"

#include "game/passengers/SpawnPoint.h"

namespace Dron {

BoardedPassenger::BoardedPassenger(const IPassenger& figure)
    : id(figure.ID()),
      personCount(figure.PersonCount()),
      transitPayment(figure.TransitPayment()),
      destinationPoint(figure.DestinationPoint()),
      passTransform(figure.PassTransform()) {}

SpawnPoint* BoardedPassenger::DestinationPoint() const {
    return destinationPoint.get();
}

}  // namespace Dron
