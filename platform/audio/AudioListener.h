#pragma once
// What every source is heard through: one global pause and one overall volume.
namespace platform {

class AudioListener {
  public:
    // True while all sound is held; voices resume where they were when it is lifted.
    static bool pause();
    static void pause(bool paused);
    // Overall volume, 0..1 (values outside are clamped).
    static float volume();
    static void volume(float value);

  private:
    friend class Audio;
    static void Reset();
};

}  // namespace platform
