#pragma once
// Surface of a mesh: named colour properties such as "_Color" that renderers read each frame.
#include <map>
#include <string>

#include "platform/base/Color.h"

namespace platform {

// How a surface is shaded beyond its colour; the patterns are drawn by the renderer's shaders
// from the surface's own size in metres, so they need no image.
enum class Surface {
    Plain,   // lit colour
    Facade,  // a building: rows of windows per storey, ledges, shop fronts on the ground floor,
             // a plain roof on top
    Glow,    // gives off its colour (lamps, lights): neither lit nor shadowed
    Rim,     // lit colour with a fill light from the eye and a bright rim where it turns away
             // from it, so it stands out against whatever lies behind it, shadow or not
};

class Material {
  public:
    explicit Material(std::string name = "Default") : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void SetColor(const std::string& property, const Color& c) { colors_[property] = c; }
    // The property's colour, or white when it was never set.
    Color GetColor(const std::string& property) const;
    bool HasProperty(const std::string& property) const { return colors_.count(property) != 0; }
    // The main colour, "_Color".
    Color color() const { return GetColor("_Color"); }
    void color(const Color& c) { SetColor("_Color", c); }
    Surface surface() const { return surface_; }
    void surface(Surface value) { surface_ = value; }

  private:
    std::string name_;
    std::map<std::string, Color> colors_;
    Surface surface_ = Surface::Plain;
};

}  // namespace platform
