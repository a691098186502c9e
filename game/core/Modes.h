#pragma once
// What the player is doing: a tiny object whose exact class is the answer. Components test a
// mode by its class; only the mode UI switcher uses the name.
#include <memory>
#include <string>
#include <typeinfo>

namespace Dron {

class DefaultMode {
  public:
    DefaultMode() : DefaultMode("DefaultMode") {}
    virtual ~DefaultMode() = default;
    std::string ToString() const { return ClassName; }
    std::string ClassName;

  protected:
    explicit DefaultMode(std::string name) : ClassName(std::move(name)) {}
};

class ModeGame : public DefaultMode {
  public:
    ModeGame() : DefaultMode("ModeGame") {}
};
class ModeGarage : public DefaultMode {
  public:
    ModeGarage() : DefaultMode("ModeGarage") {}
};
class ModeADS : public DefaultMode {
  public:
    ModeADS() : DefaultMode("ADSMode") {}
};
class ModeModalWindow : public DefaultMode {
  public:
    ModeModalWindow() : DefaultMode("ModeModalWindow") {}
};

using ModePtr = std::shared_ptr<DefaultMode>;

// True when the mode is exactly of class T.
template <typename T>
bool IsMode(const ModePtr& mode) {
    return mode && typeid(*mode) == typeid(T);
}

// The mode's C++ class name as the game reports it ("ModeGame", "ModeADS", ...).
std::string ModeClassName(const ModePtr& mode);

class ChangeGameModeArgs {
  public:
    explicit ChangeGameModeArgs(ModePtr mode) : gameMode(std::move(mode)) {}
    const ModePtr& GameMode() const { return gameMode; }
    ModePtr gameMode;
};

class ModalShowArgs {
  public:
    explicit ModalShowArgs(bool show) : isShow(show) {}
    bool IsShow() const { return isShow; }
    bool isShow;
};

}  // namespace Dron
