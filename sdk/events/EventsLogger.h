#pragma once
// The ads SDK's one tagged logger ("RovaEvents: "): the host, the bridges and the facades all
// write through it.
#include "sdk/core/logging/RovaLogger.h"

namespace RovaEvents {

RovaLogging::RovaLogger& Logger();

}  // namespace RovaEvents
