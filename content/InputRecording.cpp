/*
 * Writes a run's device input and autopilot actions to a text file as they happen, and reads such
 * a file to play what it holds into the platform and the drone. The recorder subscribes to the
 * platform's input events and stamps what it hears with the frame count. Load checks the whole
 * file against a table of line shapes first, so the playing methods use its values without testing
 * them again. Those methods walk one event list with two cursors, one for input and one for
 * actions. A shared flag mutes the recorder's own listening meanwhile. Finish must come last,
 * because Load refuses a file without an end line.
 */
#include "content/InputRecording.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/base/Text.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/OnScreenControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace content {

namespace {

// The first word of the header line, written by the recorder's constructor and compared by Load,
// so changing it makes existing recordings unreadable.
constexpr const char* kMagic = "skyfare-recording";

// Nine significant digits read back to the very same float.
std::string F(float v) {
    // The longest result has a sign, nine digits, a point and an exponent such as e-38, about 15
    // characters, so 32 bytes are ample. For example, 0.1f is written as 0.100000001.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// These words are part of the file format: they must match the pointer verbs in Shapes and the
// comparisons in FeedInput. A phase other than Down or Drag is written as "up".
const char* PhaseName(platform::PointerPhase p) {
    switch (p) {
        case platform::PointerPhase::Down:
            return "down";
        case platform::PointerPhase::Drag:
            return "drag";
        default:
            return "up";
    }
}

// PointerDrag and Drag need different words because they carry different things: "drag" is a
// screen position, "move" is the control's direct values. An input not named here becomes
// "release", which Load accepts only with 0 0, so a new ControlInput value needs its own case,
// shape and playback branch.
const char* ControlName(platform::ControlInput k) {
    switch (k) {
        case platform::ControlInput::PointerDown:
            return "down";
        case platform::ControlInput::PointerDrag:
            return "drag";
        case platform::ControlInput::PointerUp:
            return "up";
        case platform::ControlInput::Drag:
            return "move";
        default:
            return "release";
    }
}

// What a line may carry, as the inputs produce it. Screen positions are pixels, y up: no display
// is wider than 16384 pixels, and a drag held past the window's edge stays within a display of it.
constexpr float kMaxScreen = 32768;
// The window feeds the mouse as pointer 0; a touch screen numbers its fingers from 0, ten at most.
constexpr float kMaxPointerId = 9;
// The autopilot turns by at most 8 degrees of heading error times its divisor, never above 10.
constexpr float kMaxTurn = 80;
// The accepted key codes are one range taken from the enum, both ends included. A key added
// outside Backspace to F12 would be recorded but refused by Load until these limits follow.
constexpr int kFirstKey = static_cast<int>(platform::KeyCode::Backspace);
constexpr int kLastKey = static_cast<int>(platform::KeyCode::F12);
// Error messages quote at most this much of what they refuse.
constexpr std::size_t kExcerptBytes = 40;
// Object paths in log lines: room for any real one.
constexpr std::size_t kPathBytes = 200;

// The range of one value, both ends included. With whole set, a fraction is refused even inside
// the range: a key state of 0.5 lies between 0 and 1 but is still an error. The name appears only
// in the error message.
struct Bound {
    const char* name;
    float lo, hi;
    bool whole = false;
};
constexpr Bound kScreenX{"x", -kMaxScreen, kMaxScreen};
constexpr Bound kScreenY{"y", -kMaxScreen, kMaxScreen};
// A control's direct drag: a stick's values (it clamps them to [-1, 1] itself) or a touch pad's
// movement, which is pixels of a swipe (the keyboard's turn keys send 27 a frame).
constexpr Bound kMoveX{"horizontal value", -kMaxScreen, kMaxScreen};
constexpr Bound kMoveY{"vertical value", -kMaxScreen, kMaxScreen};

// The values one kind of line carries, in order.
struct Shape {
    // Both pointers refer to string literals in the table, so they stay valid for the whole run.
    // The number of bounds is also the exact number of values a line must have: Load reports a
    // missing one and refuses an extra one.
    const char* kind;
    const char* verb;  // null: any verb (a key's code, checked on its own)
    std::vector<Bound> values;
};

// The table is built on the first call and never changes afterwards, which is why FindShape may
// hand out pointers into it. A new kind or verb needs a row here as well as a branch in FeedInput
// or PlayActions.
const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = {
        {"key", nullptr, {{"key state", 0, 1, true}}},
        {"pointer", "down", {kScreenX, kScreenY, {"pointer id", 0, kMaxPointerId, true}}},
        {"pointer", "drag", {kScreenX, kScreenY, {"pointer id", 0, kMaxPointerId, true}}},
        {"pointer", "up", {kScreenX, kScreenY, {"pointer id", 0, kMaxPointerId, true}}},
        {"control", "down", {kScreenX, kScreenY}},
        {"control", "drag", {kScreenX, kScreenY}},
        {"control", "up", {kScreenX, kScreenY}},
        {"control", "move", {kMoveX, kMoveY}},
        {"control", "release", {{"x", 0, 0}, {"y", 0, 0}}},
        {"jet", "move", {{"direction", -1, 1}, {"velocity", -1, 1}}},
        {"jet", "stop", {}},
        {"jet", "alt", {{"altitude input", -1, 1}}},
        {"jet", "hold", {}},
        {"jet", "rotate", {{"turn", -kMaxTurn, kMaxTurn}, {"pitch", -1, 1}}},
        {"click", "", {}},
    };
    return shapes;
}

// A null verb in the table matches whatever the line holds, so the caller must still check a key's
// code. A click has the empty verb, which is what Load leaves in the event because it reads no
// verb for that kind.
const Shape* FindShape(const std::string& kind, const std::string& verb) {
    for (const Shape& shape : Shapes())
        if (kind == shape.kind && (!shape.verb || verb == shape.verb)) return &shape;
    return nullptr;
}

// A whole decimal number and nothing else.
bool ParseInt(const std::string& word, std::int64_t& out) {
    // from_chars takes a leading minus but no plus sign or leading space, and reports overflow as
    // an error. The end test refuses trailing text: "12x" parses as 12 but stops before the x, so
    // the result is false. In that case out may already have been changed, so callers must not use
    // it after a failure.
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return !word.empty() && ec == std::errc() && ptr == end;
}

// The start of `text` for an error message: never more than kExcerptBytes, control bytes
// shown as '?'.
std::string Excerpt(const std::string& text) {
    return platform::Excerpt(text, kExcerptBytes);
}

// Splits the event list between the two playing methods: actions go to PlayActions, everything
// else to FeedInput. A new kind that should run inside the frame must be added here.
bool IsAction(const RecordedEvent& e) {
    return e.kind == "jet" || e.kind == "click";
}

// Set while a recording is played back, so a recorder in the same run writes nothing twice.
bool gReplaying = false;

constexpr const char* kConfigWord = "config";
// Escaped bytes per config line: well inside the line limit, whatever the escapes.
constexpr std::size_t kConfigChunkBytes = 3000;

// Appends the unescaped form of one config line's text; false on a stray backslash.
bool UnescapeInto(const std::string& text, std::string& out) {
    // Text is appended to what out already holds, so successive config lines join into one
    // document. On failure out keeps the part done so far, and Load then gives up on the whole
    // recording.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash as the last character has no partner. RecordStart never ends a line inside a
        // pair, so this means the line is damaged.
        if (++i == text.size()) return false;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return false;
        }
    }
    return true;
}

}  // namespace

// Walks from the object up to its root and puts each parent's name in front, so Button under Panel
// under Canvas gives "Canvas/Panel/Button". The path is built from names alone, so siblings that
// share a name also share a path.
std::string ObjectPath(const platform::GameObject& go) {
    std::string path = go.name();
    for (const platform::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// Without a slash, substr takes the whole string and the path names a root object itself.
// Otherwise the first part picks the root and the rest is looked up below it.
platform::GameObject* FindByPath(const std::string& path) {
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (platform::GameObject* go : platform::GameObject::All()) {
        // Only live root objects with the right name count. Several roots may share that name, so
        // one without the wanted child does not end the search; the next is tried.
        if (go->transform().parent() || go->name() != rootName || go->isDestroyed()) continue;
        if (slash == std::string::npos) return go;
        if (platform::Transform* t = go->transform().Find(path.substr(slash + 1)))
            return &t->gameObject();
    }
    return nullptr;
}

InputRecorder::InputRecorder(const std::string& path, std::optional<std::int64_t> seed)
    : out_(path), path_(path) {
    // Checked before subscribing: the destructor does not run when a constructor throws, so
    // subscriptions made earlier would be left pointing at a dead recorder.
    if (!out_) throw std::runtime_error("cannot write the recording " + path);
    out_ << kMagic << " 1\n";
    if (seed) out_ << "seed " << *seed << "\n";
    // The callbacks hold a pointer to this recorder, so it must stay at one address until the
    // destructor unsubscribes them; that is why the class cannot be copied. Each callback tests
    // the replay flag when the event arrives, not when it subscribes.
    keyToken_ = platform::Input::keyChanged().Subscribe([this](platform::KeyCode code, bool down) {
        if (!gReplaying)
            Write({platform::Time::frameCount(),
                   "key",
                   std::to_string(static_cast<int>(code)),
                   "",
                   {down ? 1.0f : 0.0f}});
    });
    pointerToken_ = platform::EventSystem::pointerInput().Subscribe(
        [this](platform::PointerPhase phase, const platform::Vector2& p, int id) {
            if (!gReplaying)
                Write({platform::Time::frameCount(),
                       "pointer",
                       PhaseName(phase),
                       "",
                       {p.x, p.y, static_cast<float>(id)}});
        });
    controlToken_ = platform::OnScreenControl::inputs().Subscribe(
        [this](platform::OnScreenControl& c, platform::ControlInput k, float x, float y) {
            if (!gReplaying)
                Write({platform::Time::frameCount(),
                       "control",
                       ControlName(k),
                       ObjectPath(c.gameObject()),
                       {x, y}});
        });
}

InputRecorder::~InputRecorder() {
    // Without this, the next input event would call into a destroyed recorder. The destructor
    // writes no end line, so a recording dropped without Finish is refused by Load.
    platform::Input::keyChanged().Unsubscribe(keyToken_);
    platform::EventSystem::pointerInput().Unsubscribe(pointerToken_);
    platform::OnScreenControl::inputs().Unsubscribe(controlToken_);
}

// The verb and values are not checked here. They must fit a "jet" row in Shapes, in count and
// range, or Load will refuse the recording.
void InputRecorder::RecordJet(const std::string& verb, std::vector<float> values) {
    if (!gReplaying) Write({platform::Time::frameCount(), "jet", verb, "", std::move(values)});
}

void InputRecorder::RecordClick(const platform::Button& button) {
    if (!gReplaying)
        Write({platform::Time::frameCount(), "click", "", ObjectPath(button.gameObject()), {}});
}

void InputRecorder::RecordStart(int session, const std::string& document) {
    // After Finish the file is closed, and a second start would add a second session line, which
    // Load refuses.
    if (finished_ || startRecorded_) return;
    startRecorded_ = true;
    out_ << "session " << session << '\n';
    std::string line;
    auto flush = [&] {
        out_ << kConfigWord << ' ' << line << '\n';
        line.clear();
    };
    for (char c : document) {
        // Line breaks are escaped because the reader splits the file at newlines and drops a
        // carriage return at a line's end. The backslash is escaped too, so that a backslash
        // followed by n in the document is not read back as a line break.
        if (c == '\\')
            line += "\\\\";
        else if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else
            line += c;
        // Tested after a whole character or escape pair is added, so a pair is never split between
        // lines and each line can be unescaped on its own. A line's text ends at 3000 or 3001
        // bytes, and "config " adds 7, which stays below the 4096 limit.
        if (line.size() >= kConfigChunkBytes) flush();
    }
    // An empty document writes no config line at all, so the player's document stays unset rather
    // than empty.
    if (!line.empty()) flush();
    out_.flush();
}

// Copy comes here directly and so is not muted by the replay flag. The frame written is the
// event's own, which for a copied event is the recorded one, not the current count.
void InputRecorder::Write(const RecordedEvent& e) {
    if (finished_) return;
    out_ << e.frame << ' ' << e.kind;
    if (!e.verb.empty()) out_ << ' ' << e.verb;
    if (!e.path.empty()) out_ << ' ' << e.path;
    for (float v : e.values) out_ << ' ' << F(v);
    out_ << '\n';
}

std::string InputRecorder::Finish(std::int64_t frames) {
    if (finished_) return "";
    out_ << "end " << frames << "\n";
    // Closing pushes out what is still buffered, so the stream's state must be tested after it,
    // not before.
    out_.close();
    finished_ = true;
    // The stream's fail state is sticky: any write since the start that did not land shows here.
    if (!out_) return "could not write all of " + path_;
    return "";
}

InputPlayer InputPlayer::Load(const std::string& path) {
    // Read as a stream, line by line, so a recording may come through a pipe; the line and
    // total caps bound what any source can cost.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecordingError(path + ": cannot open the recording");
    std::size_t total = 0;
    InputPlayer player;
    std::int64_t number = 0;
    // Builds the error but does not throw it; callers write "throw fail(...)". It reads number by
    // reference, so the message names the line being read at that moment.
    auto fail = [&](const std::string& what) -> RecordingError {
        return RecordingError(path + ":" + std::to_string(number) + ": " + what);
    };
    // Room for the longest line and the terminating zero; nothing longer is ever held.
    std::vector<char> buffer(kMaxRecordingLineBytes + 1);
    bool sawMagic = false, sawEnd = false;
    std::int64_t lastFrame = 0;
    // getline also fails on a line that is too long, but has then taken some bytes, so the gcount
    // test lets the body run and report it. At the true end of the file nothing is taken and the
    // loop stops.
    while (in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size())) ||
           in.gcount() > 0) {
        ++number;
        // Without failbit or eofbit the newline was read too, and counted.
        const bool newline = !in.fail() && !in.eof();
        std::string line(buffer.data(), static_cast<std::size_t>(in.gcount() - (newline ? 1 : 0)));
        total += static_cast<std::size_t>(in.gcount());
        if (total > kMaxRecordingBytes)
            throw fail("the recording is larger than " + std::to_string(kMaxRecordingBytes) +
                       " bytes");
        if (in.fail()) {
            throw fail("the line is longer than " + std::to_string(kMaxRecordingLineBytes) +
                       " bytes: \"" + Excerpt(line) + "\"");
        }
        // Accepts files with CRLF line ends. A carriage return that belongs to the configuration
        // document is written as an escape, so it is not lost here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        // Reads from the same word stream as the code around it, so it must run after all expected
        // words have been taken.
        auto expectNoMore = [&] {
            std::string extra;
            if (words >> extra) throw fail("unexpected \"" + Excerpt(extra) + "\"");
        };
        if (!sawMagic) {
            std::string version;
            if (first != kMagic || !(words >> version) || version != "1")
                throw fail("not a skyfare recording");
            expectNoMore();
            sawMagic = true;
            continue;
        }
        if (sawEnd) throw fail("text after the end line");
        if (first == "seed") {
            std::string word;
            std::int64_t seed = 0;
            if (!(words >> word) || !ParseInt(word, seed))
                throw fail("the seed is not a number: \"" + Excerpt(word) + "\"");
            expectNoMore();
            player.seed_ = seed;
            continue;
        }
        if (first == "session") {
            std::string word;
            std::int64_t session = 0;
            if (player.session_) throw fail("a second session line");
            if (!(words >> word) || !ParseInt(word, session) || session < 1 ||
                session > std::numeric_limits<int>::max())
                throw fail("the session is not a launch number: \"" + Excerpt(word) + "\"");
            expectNoMore();
            player.session_ = static_cast<int>(session);
            continue;
        }
        if (first == kConfigWord) {
            // The text is everything after the one space, spaces included.
            const std::size_t start = std::strlen(kConfigWord) + 1;
            // The prefix is 7 bytes, "config" and a space, so the text starts at index 7 and at
            // least one byte must follow. The separator is checked on the raw line because
            // splitting into words would accept a tab or leading spaces, and the cut would then be
            // in the wrong place.
            if (line.size() <= start || line[start - 1] != ' ') throw fail("an empty config line");
            if (!player.document_) player.document_.emplace();
            if (!UnescapeInto(line.substr(start), *player.document_))
                throw fail("a config line with a stray backslash");
            if (player.document_->size() > kMaxRecordedDocumentBytes)
                throw fail("the configuration document is longer than " +
                           std::to_string(kMaxRecordedDocumentBytes) + " bytes");
            continue;
        }
        if (first == "end") {
            std::string word;
            // lastFrame starts at 0, so this refuses a negative count as well as one before the
            // last event. Text after the end line is refused too, so no event can lie beyond the
            // count.
            if (!(words >> word) || !ParseInt(word, player.frames_) || player.frames_ < lastFrame)
                throw fail("the end line needs the frame count");
            // A replay runs to this count: a damaged one must not make it run for ever.
            if (player.frames_ > kMaxRecordedFrames)
                throw fail("the end line's " + Excerpt(word) +
                           " frames are more than a week of play (" +
                           std::to_string(kMaxRecordedFrames) + ")");
            expectNoMore();
            sawEnd = true;
            continue;
        }
        RecordedEvent e;
        if (!ParseInt(first, e.frame) || e.frame < 0)
            throw fail("expected a frame number, found \"" + Excerpt(first) + "\"");
        // Equal frames are allowed, since many events can share one. The playing methods rely on
        // this order: each stops at the first event that is too late.
        if (e.frame < lastFrame) throw fail("frames go backwards");
        lastFrame = e.frame;
        // A missing word leaves its string empty, and the checks below catch it: an empty kind or
        // verb matches no shape, while an empty key code gets past the shape lookup and fails
        // ParseInt.
        words >> e.kind;
        if (e.kind == "control" || e.kind == "click") words >> e.path;
        if (e.kind != "click") words >> e.verb;
        if (e.kind == "click" && e.path.empty()) throw fail("a click needs the button's path");
        if (e.kind == "control" && e.path.empty()) throw fail("a control needs the object's path");
        const Shape* shape = FindShape(e.kind, e.verb);
        if (!shape) {
            if (e.kind == "pointer")
                throw fail("unknown pointer phase \"" + Excerpt(e.verb) + "\"");
            if (e.kind == "control")
                throw fail("unknown control input \"" + Excerpt(e.verb) + "\"");
            if (e.kind == "jet") throw fail("unknown drone call \"" + Excerpt(e.verb) + "\"");
            throw fail("unknown event \"" + Excerpt(e.kind) + "\"");
        }
        if (e.kind == "key") {
            std::int64_t code = 0;
            if (!ParseInt(e.verb, code))
                throw fail("a key is given by its code, found \"" + Excerpt(e.verb) + "\"");
            if (code < kFirstKey || code > kLastKey)
                throw fail("the key code " + std::to_string(code) + " is outside " +
                           std::to_string(kFirstKey) + " to " + std::to_string(kLastKey));
        }
        for (const Bound& bound : shape->values) {
            std::string word;
            if (!(words >> word)) throw fail("missing a value");
            char* endp = nullptr;
            const float v = std::strtof(word.c_str(), &endp);
            // strtof also accepts "nan" and "inf" and turns a huge number into infinity. The
            // finite test is needed for NaN above all, because both range comparisons below are
            // false for it.
            if (*endp || !std::isfinite(v)) throw fail("not a number: \"" + Excerpt(word) + "\"");
            if (v < bound.lo || v > bound.hi || (bound.whole && v != std::trunc(v))) {
                throw fail("the " + std::string(bound.name) + " \"" + Excerpt(word) + "\" is not " +
                           (bound.whole ? "a whole number " : "") + "within " + F(bound.lo) +
                           " to " + F(bound.hi));
            }
            e.values.push_back(v);
        }
        expectNoMore();
        player.events_.push_back(std::move(e));
    }
    // These two concern the file as a whole, so they name no line.
    if (!sawMagic) throw RecordingError(path + ": empty, not a skyfare recording");
    if (!sawEnd) throw RecordingError(path + ": the recording has no end line (cut short?)");
    return player;
}

// Takes all input up to and including this frame, so events of a frame that was passed over are
// still fed, late but in order. PlayActions instead drops actions of earlier frames.
void InputPlayer::FeedInput(std::int64_t frame) {
    gReplaying = true;
    for (; nextInput_ < events_.size() && events_[nextInput_].frame <= frame; ++nextInput_) {
        const RecordedEvent& e = events_[nextInput_];
        if (IsAction(e)) continue;
        // Copied before the target is looked up, so an event whose control is missing in this run
        // still reaches the copy.
        if (copy_) copy_->Copy(e);
        if (e.kind == "key") {
            // stoi cannot throw here, because Load has already checked that the code is a whole
            // number within the key range.
            platform::Input::SetKey(static_cast<platform::KeyCode>(std::stoi(e.verb)),
                                    e.values[0] != 0);
        } else if (e.kind == "pointer") {
            const platform::Vector2 p(e.values[0], e.values[1]);
            const int id = static_cast<int>(e.values[2]);
            if (e.verb == "down")
                platform::EventSystem::PointerDown(p, id);
            else if (e.verb == "drag")
                platform::EventSystem::PointerDrag(p, id);
            else
                platform::EventSystem::PointerUp(p, id);
        } else if (e.kind == "control") {
            platform::GameObject* go = FindByPath(e.path);
            auto* c = go ? go->GetComponent<platform::OnScreenControl>() : nullptr;
            if (!c) {
                platform::Debug::LogWarning("Replay: no control at " +
                                            platform::Excerpt(e.path, kPathBytes));
                continue;
            }
            // The pair is a screen position only for down, drag and up. For "move" it holds the
            // control's two direct values, and "release" ignores it.
            const platform::Vector2 p(e.values[0], e.values[1]);
            if (e.verb == "down")
                c->PointerDown(p);
            else if (e.verb == "drag")
                c->PointerDrag(p);
            else if (e.verb == "up")
                c->PointerUp(p);
            else if (e.verb == "move")
                c->Drag(p.x, p.y);
            else
                c->Release();
        }
    }
    gReplaying = false;
}

// Needs the drone, so it is called from inside the frame with the current count. The cursor is
// kept between calls, so a second call for the same frame plays nothing again.
void InputPlayer::PlayActions(std::int64_t frame, Dron::IJetViewInput& jet) {
    gReplaying = true;
    // Actions of earlier frames that found no frame to run in are dropped in order.
    while (nextAction_ < events_.size() &&
           (!IsAction(events_[nextAction_]) || events_[nextAction_].frame < frame))
        ++nextAction_;
    for (; nextAction_ < events_.size() && events_[nextAction_].frame == frame; ++nextAction_) {
        const RecordedEvent& e = events_[nextAction_];
        if (copy_) copy_->Copy(e);
        if (e.kind == "click") {
            // The button is looked up by path at the moment of the click, since the object may
            // have been created during the run. If it is not there, the click is skipped with a
            // warning and playback goes on.
            platform::GameObject* go = FindByPath(e.path);
            auto* b = go ? go->GetComponent<platform::Button>() : nullptr;
            if (b)
                b->Press();
            else
                platform::Debug::LogWarning("Replay: no button at " +
                                            platform::Excerpt(e.path, kPathBytes));
        } else if (e.kind == "jet") {
            if (e.verb == "move")
                jet.MoveToDirection(e.values[0], e.values[1]);
            else if (e.verb == "stop")
                jet.StopMovement();
            else if (e.verb == "alt")
                jet.SetAltitude(e.values[0]);
            else if (e.verb == "hold")
                jet.HoldAltitude();
            else if (e.verb == "rotate")
                jet.Rotate({e.values[0], e.values[1]});
        }
    }
    gReplaying = false;
}

}  // namespace content
