/*
 * Builds a fixed stock of figures per group size and lends them out. Init fills the lists,
 * GetPassenger removes a random idle figure and PutPassenger lists it again, so a figure on the
 * street is in none of them. passengersCount changes with each of these steps and equals the total
 * over the four lists.
 */
#include "game/passengers/PassengersPool.h"

#include <algorithm>
#include <string>

#include "game/passengers/Passenger.h"
#include "platform/base/Random.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Dron {

void PassengersPool::Fail(const std::string& error) {
    OnPassPoolFailed.Invoke(this, PassPoolFailedArgs(error));
}

void PassengersPool::Init() {
    if (GOPassengers.empty()) {
        Fail("The pool has no passenger templates");
        return;
    }
    for (int g = 0; g < static_cast<int>(Passengers.size()); ++g) {
        // A missing size would leave the capacity fallback without figures to give.
        if (g >= static_cast<int>(GOPassengers.size()) || GOPassengers[g].Passengers.empty()) {
            Fail("The pool has no passenger templates for groups of " + std::to_string(g + 1));
            return;
        }
        const auto& templates = GOPassengers[g].Passengers;
        Passengers[g].reserve(Counts[g]);
        for (int j = 1; j <= Counts[g]; ++j) {
            const platform::Prefab& prefab =
                templates[platform::Random::Range(0, static_cast<int>(templates.size()))];
            platform::GameObject* go = prefab.Instantiate(&transform());
            Passenger* figure = go ? go->GetComponent<Passenger>() : nullptr;
            if (!figure) {
                // An object without the component cannot be kept in the lists, so it is destroyed
                // before Init gives up.
                if (go) platform::GameObject::Destroy(go);
                Fail("Passenger templates lack the Passenger component");
                return;
            }
            go->transform().SetParent(&transform(), false);
            figure->id = j;
            Passengers[g].push_back(figure);
            go->SetActive(false);
            ++passengersCount;
        }
    }
    OnPassPoolReady.Invoke(this, PassPoolReadyArgs());
}

IPassenger* PassengersPool::GetPassenger(int passNumber, bool canExchange) {
    if (passengersCount <= 0) return nullptr;
    // A request for 6 reads as four persons (index 3), a request for 0 as one (index 0). With
    // canExchange the search only goes down: when no group of four is idle it tries three, then
    // two, then one.
    int g = std::clamp(passNumber - 1, 0, 3);
    for (; g >= 0; --g) {
        auto& idle = Passengers[g];
        if (!idle.empty()) {
            int i = platform::Random::Range(0, static_cast<int>(idle.size()));
            IPassenger* p = idle[i];
            idle.erase(idle.begin() + i);
            --passengersCount;
            return p;
        }
        if (!canExchange) break;
    }
    return nullptr;
}

void PassengersPool::PutPassenger(IPassenger* pass) {
    if (!pass) return;
    // The list follows the figure's own PersonCount: 3 gives index 2, while 6 gives index 5 and is
    // moved to 3. A figure must come back once per hand-out, as each call adds an entry.
    int g = pass->PersonCount() - 1;
    if (g < 0 || g > 3) {
        platform::Debug::LogError("Passenger figure with " + std::to_string(pass->PersonCount()) +
                                  " persons kept with the nearest group size");
        g = std::clamp(g, 0, 3);
    }
    Passengers[g].push_back(pass);
    ++passengersCount;
    pass->DeInit(&transform());
}

}  // namespace Dron
