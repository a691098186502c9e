/*
 * Fetches the tagged logger on the first call and keeps it for later ones.
 */
#include "sdk/events/EventsLogger.h"

namespace RovaEvents {

RovaLogging::RovaLogger& Logger() {
    static const std::shared_ptr<RovaLogging::RovaLogger> logger =
        RovaLogging::RovaLogger::GetInstance("RovaEvents: ");
    return *logger;
}

}  // namespace RovaEvents
