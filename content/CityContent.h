#pragma once
// The data the city is built from: the scene "city" of a loaded content bundle when one holds
// it, else the assets folder. A bundle scene names its data by path inside the bundle
// (scenes/city.json: {"layout": ..., "models": ...}); a bundle whose city cannot be read or
// does not parse is logged and the assets' city is built instead, so the game always opens.
#include <string>

#include "content/CityLayout.h"
#include "content/DroneModels.h"

namespace content {

struct CityContent {
    CityLayout layout;
    DroneModels models;
    // Where the layout came from: the bundle's address, or the layout file of the assets.
    std::string source;
    bool fromBundle = false;

    // Throws LayoutError only for the assets' own layout (the bundle's falls back).
    static CityContent Load();
};

}  // namespace content
