#pragma once
// Body colours of the drone: six fixed colours, each with its id and name, and the garage's
// record of which of them the player has bought.
#include <memory>
#include <string>

#include "platform/base/Color.h"

namespace DronData {

class DronColor {
  public:
    virtual ~DronColor() = default;
    const platform::Color32& Color() const { return color; }
    int ID() const { return id; }
    const std::string& ColorName() const { return colorName; }

    // The colour with this id (0–5), or null for any other id.
    static std::shared_ptr<DronColor> FromId(int id);

  protected:
    DronColor(platform::Color32 c, int i, std::string n)
        : color(c), id(i), colorName(std::move(n)) {}
    platform::Color32 color;
    int id;
    std::string colorName;
};

class ColorMagenta : public DronColor {
  public:
    ColorMagenta() : DronColor({255, 0, 70, 255}, 0, "ColorMagenta") {}
};
class ColorYellow : public DronColor {
  public:
    ColorYellow() : DronColor({255, 205, 0, 255}, 1, "ColorYellow") {}
};
class ColorGreen : public DronColor {
  public:
    ColorGreen() : DronColor({0, 255, 0, 255}, 2, "ColorGreen") {}
};
class ColorRed : public DronColor {
  public:
    ColorRed() : DronColor({255, 0, 0, 255}, 3, "ColorRed") {}
};
class ColorBlue : public DronColor {
  public:
    ColorBlue() : DronColor({0, 190, 255, 255}, 4, "ColorBlue") {}
};
class ColorBlack : public DronColor {
  public:
    ColorBlack() : DronColor({55, 55, 55, 255}, 5, "ColorBlack") {}
};

// A garage colour and whether it has been bought.
class ColorData {
  public:
    ColorData(std::shared_ptr<DronColor> c, bool purchased)
        : Purchased(purchased), color(std::move(c)) {}
    const std::shared_ptr<DronColor>& Color() const { return color; }
    bool Purchased;

  private:
    std::shared_ptr<DronColor> color;
};

}  // namespace DronData
