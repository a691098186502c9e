#pragma once
// Recordings of everything that drives a run from outside — keys, pointer, on-screen controls,
// button clicks and the autopilot's calls on the drone — frame by frame, and their playback.
// A recording is a text file:
//   skyfare-recording 1
//   seed <n>                      (optional: the seed of the recorded run)
//   <frame> key <code> <0|1>
//   <frame> pointer <down|drag|up> <x> <y> <id>
//   <frame> control <object path> <down|drag|up|move|release> <x> <y>
//   <frame> jet <move d v | stop | alt a | hold | rotate x y>
//   <frame> click <object path>
//   session <n>                   (what the start received from outside: the launch count...)
//   config <text>                 (...and the configuration document, over as many lines as
//                                  it needs; \\, \n and \r stand for a backslash, LF and CR)
//   end <frames>
// The session and config lines may come anywhere before the end; a replay hands them to the
// start instead of asking the service. There is at most one session line (1 to 2^31 - 1), and
// the config lines together hold at most kMaxRecordedDocumentBytes.
// A recording holds at most kMaxRecordingBytes; it is read as a stream, so it may come through
// a pipe.
// Frames count completed frames when the input arrived, so input fed between frames and input
// fed during a frame's updates both come back at the same point.
// Values are refused outside what the inputs produce: key codes of platform::KeyCode (not None)
// and states 0 or 1; screen positions (pointer, control down/drag/up) and control move values
// (a touch pad moves by pixels) within 32768 of 0; pointer ids 0 to 9; jet move, alt and the
// rotate pitch within -1 to 1; the rotate turn within -80 to 80; a control release at 0 0.
// Frames are whole, never negative, never go backwards and never pass the end line's count, which
// is at most kMaxRecordedFrames. No line is longer than kMaxRecordingLineBytes.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/flight/IJetViewInput.h"
#include "platform/core/Event.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace content {

// The longest line a recording may have, in bytes: the newline does not count, a carriage
// return before it does. The reader never holds more of a line than this.
inline constexpr std::size_t kMaxRecordingLineBytes = 4096;
// The largest recording read, in bytes: an hour of autopilot play takes about 7 MB.
inline constexpr std::size_t kMaxRecordingBytes = 64 * 1024 * 1024;
// The most frames a recording may last: a week of play at 60 frames a second.
inline constexpr std::int64_t kMaxRecordedFrames = std::int64_t{7} * 24 * 3600 * 60;
// The longest configuration document a recording holds, in bytes (after unescaping).
inline constexpr std::size_t kMaxRecordedDocumentBytes = 4 * 1024 * 1024;

// A recording that cannot be read; what() names the file and the line, and quotes at most a
// short excerpt of what it refused.
class RecordingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct RecordedEvent {
    std::int64_t frame = 0;
    std::string kind;  // key, pointer, control, jet, click
    std::string verb;  // the key code, the pointer phase, the jet call...
    std::string path;  // object path for control and click
    std::vector<float> values;
};

// Slash-separated names from a root object down, e.g. "GameCanvas/AskPanel/TakeButton".
std::string ObjectPath(const platform::GameObject& go);
platform::GameObject* FindByPath(const std::string& path);

class InputRecorder {
  public:
    // Starts writing to path; throws std::runtime_error when it cannot be created.
    InputRecorder(const std::string& path, std::optional<std::int64_t> seed);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Actions of the autopilot, recorded as they happen.
    void RecordJet(const std::string& verb, std::vector<float> values);
    void RecordClick(const platform::Button& button);
    // What the start received from outside: the session number and the configuration
    // document in use. Written once; later calls are ignored.
    void RecordStart(int session, const std::string& document);
    // Writes an event played back from another recording as it stands, so a recording made
    // during a replay replays to the same end.
    void Copy(const RecordedEvent& e) { Write(e); }
    // Writes the end line and closes the file, which is complete from then on. Empty when all
    // of it reached the file, else why not (a full medium): a recording cut short would replay
    // a different run, so the caller reports it as a failure.
    std::string Finish(std::int64_t frames);

  private:
    void Write(const RecordedEvent& e);
    std::ofstream out_;
    std::string path_;
    // Subscriptions to the process-wide input events, dropped with the recorder.
    platform::EventToken keyToken_ = 0, pointerToken_ = 0, controlToken_ = 0;
    bool finished_ = false;
    bool startRecorded_ = false;
};

class InputPlayer {
  public:
    // Reads a whole recording; throws RecordingError.
    static InputPlayer Load(const std::string& path);

    std::optional<std::int64_t> seed() const { return seed_; }
    // Frames the recorded run lasted.
    std::int64_t frames() const { return frames_; }
    // What the recorded run's start received, when the recording holds it.
    std::optional<int> session() const { return session_; }
    const std::optional<std::string>& document() const { return document_; }
    // Feeds the keys, pointer and control input recorded at this frame count (between frames).
    void FeedInput(std::int64_t frame);
    // Replays the autopilot's actions of this frame on the drone (from inside the frame).
    void PlayActions(std::int64_t frame, Dron::IJetViewInput& jet);
    // Every event played from now on is also written to this recorder (null: none).
    void CopyTo(InputRecorder* recorder) { copy_ = recorder; }

  private:
    std::vector<RecordedEvent> events_;
    std::size_t nextInput_ = 0, nextAction_ = 0;
    std::optional<std::int64_t> seed_;
    std::optional<int> session_;
    std::optional<std::string> document_;
    std::int64_t frames_ = 0;
    InputRecorder* copy_ = nullptr;
};

}  // namespace content
