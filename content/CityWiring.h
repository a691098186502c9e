#pragma once
// The check that closes the city's build: every reference the builders hand a component (the
// manager's parts, the panels' texts, the garage's sliders and prices, the controls, the
// autopilot's buttons) was set. A builder that forgets one makes a city that looks whole and
// fails only when that piece is first used; the check names it at once instead.
#include <string>

namespace content {

class CityHandle;

// The first reference of the built city left unset, as "Component.Field" (a list as
// "Component.Field[i]"); empty when every one is set.
std::string FirstUnwired(const CityHandle& city);
// Logs an error naming the first unset reference; true when there is none.
bool CheckCityWiring(const CityHandle& city);

}  // namespace content
