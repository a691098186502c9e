#pragma once
// A named music track: a Sound of kind "Music" with its own stored global volume. Its audio
// source keeps the scene's play-at-start setting, so a track starts by itself.
#include <string>

#include "template/sound/Sound.h"

namespace Template {

class Music : public Sound {
  public:
    // Kind name of this class in the table.
    static inline const std::string ClassName = "Music";

    // The registered "Music" of that name; null (and an error logged) when there is none.
    static Music* Get(const std::string& name);
    // The stored global volume of kind "Music" ("music_volume", 1 when unset).
    static float GlobalVolume();
    // Stores the global volume of kind "Music" and applies it to every registered track.
    static void GlobalVolume(float value);

    explicit Music(float localVolume = 1);
    std::string MyClassName() const override;

    // Registers the track and applies its volume.
    void Awake() override;

  protected:
    float KindGlobalVolume() const override;
};

}  // namespace Template
