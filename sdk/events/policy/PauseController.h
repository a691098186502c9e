#pragma once
// Freezes the game while an interstitial covers it: game time stops and all sound pauses from
// the ad's impression to its closing, and the close gives back the time scale and sound pause
// the game had when the ad opened (a game already paused stays paused). A scene loaded
// meanwhile restores its own time scale, so the pause is applied again each frame until the
// ad closes.
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace RovaEvents {

class PauseController {
  public:
    // Pauses on every interstitial impression and resumes on every close (once per process).
    static void Init();
    // Stops game time and sound, remembering what they were when the pause began.
    static void PauseApp();
    // Gives back the time scale and sound pause of before; nothing when no pause is in force.
    static void ResumeApp();
    // While a pause is needed: each frame, pauses again when game time runs.
    static platform::Routine SetPauseIfNecessery();
    // Back to the start-up state: not listening to interstitials, no pause in force, nothing
    // remembered (in-process tests). The game's time scale and sound are left as they are.
    static void Reset();

    // A pause is in force (from an impression to its close).
    static inline bool needToPause = false;
    static inline float previousTimeScale = 1.0f;
    static inline bool previousAudioListenerPauseState = false;

  private:
    static inline bool initialised = false;
    // Init's handlers on the interstitial's impression and close.
    static inline platform::EventToken impressionToken = 0;
    static inline platform::EventToken closedToken = 0;
};

}  // namespace RovaEvents
