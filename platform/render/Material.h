#pragma once
// Surface of a mesh: named colour properties such as "_Color" that renderers read each frame.
#include <map>
#include <string>

#include "platform/base/Color.h"

namespace platform {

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

  private:
    std::string name_;
    std::map<std::string, Color> colors_;
};

}  // namespace platform
