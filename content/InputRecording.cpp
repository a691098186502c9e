#include "content/InputRecording.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/OnScreenControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace content {

namespace {

constexpr const char* kMagic = "skyfare-recording";

// Nine significant digits read back to the very same float.
std::string F(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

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

bool IsAction(const RecordedEvent& e) {
    return e.kind == "jet" || e.kind == "click";
}

// Set while a recording is played back, so a recorder in the same run writes nothing twice.
bool gReplaying = false;

}  // namespace

std::string ObjectPath(const platform::GameObject& go) {
    std::string path = go.name();
    for (const platform::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

platform::GameObject* FindByPath(const std::string& path) {
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (platform::GameObject* go : platform::GameObject::All()) {
        if (go->transform().parent() || go->name() != rootName || go->isDestroyed()) continue;
        if (slash == std::string::npos) return go;
        if (platform::Transform* t = go->transform().Find(path.substr(slash + 1)))
            return &t->gameObject();
    }
    return nullptr;
}

InputRecorder::InputRecorder(const std::string& path, std::optional<std::int64_t> seed)
    : out_(path) {
    if (!out_) throw std::runtime_error("cannot write the recording " + path);
    out_ << kMagic << " 1\n";
    if (seed) out_ << "seed " << *seed << "\n";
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
    platform::Input::keyChanged().Unsubscribe(keyToken_);
    platform::EventSystem::pointerInput().Unsubscribe(pointerToken_);
    platform::OnScreenControl::inputs().Unsubscribe(controlToken_);
}

void InputRecorder::RecordJet(const std::string& verb, std::vector<float> values) {
    if (!gReplaying) Write({platform::Time::frameCount(), "jet", verb, "", std::move(values)});
}

void InputRecorder::RecordClick(const platform::Button& button) {
    if (!gReplaying)
        Write({platform::Time::frameCount(), "click", "", ObjectPath(button.gameObject()), {}});
}

void InputRecorder::Write(const RecordedEvent& e) {
    if (finished_) return;
    out_ << e.frame << ' ' << e.kind;
    if (!e.verb.empty()) out_ << ' ' << e.verb;
    if (!e.path.empty()) out_ << ' ' << e.path;
    for (float v : e.values) out_ << ' ' << F(v);
    out_ << '\n';
}

void InputRecorder::Finish(std::int64_t frames) {
    if (finished_) return;
    out_ << "end " << frames << "\n";
    out_.flush();
    finished_ = true;
}

InputPlayer InputPlayer::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw RecordingError(path + ": cannot open the recording");
    InputPlayer player;
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) -> RecordingError {
        return RecordingError(path + ":" + std::to_string(number) + ": " + what);
    };
    bool sawMagic = false, sawEnd = false;
    std::int64_t lastFrame = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (!sawMagic) {
            int version = 0;
            if (first != kMagic || !(words >> version) || version != 1)
                throw fail("not a skyfare recording");
            sawMagic = true;
            continue;
        }
        if (sawEnd) throw fail("text after the end line");
        if (first == "seed") {
            std::int64_t seed;
            if (!(words >> seed)) throw fail("the seed is not a number");
            player.seed_ = seed;
            continue;
        }
        if (first == "end") {
            if (!(words >> player.frames_) || player.frames_ < lastFrame)
                throw fail("the end line needs the frame count");
            sawEnd = true;
            continue;
        }
        RecordedEvent e;
        std::size_t used = 0;
        try {
            e.frame = std::stoll(first, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used != first.size() || e.frame < 0)
            throw fail("expected a frame number, found \"" + first + "\"");
        if (e.frame < lastFrame) throw fail("frames go backwards");
        lastFrame = e.frame;
        words >> e.kind;
        std::size_t count = 0;
        if (e.kind == "key") {
            words >> e.verb;
            count = 1;
        } else if (e.kind == "pointer") {
            words >> e.verb;
            if (e.verb != "down" && e.verb != "drag" && e.verb != "up")
                throw fail("unknown pointer phase \"" + e.verb + "\"");
            count = 3;
        } else if (e.kind == "control") {
            words >> e.path >> e.verb;
            if (e.verb != "down" && e.verb != "drag" && e.verb != "up" && e.verb != "move" &&
                e.verb != "release")
                throw fail("unknown control input \"" + e.verb + "\"");
            count = 2;
        } else if (e.kind == "jet") {
            words >> e.verb;
            if (e.verb == "move" || e.verb == "rotate")
                count = 2;
            else if (e.verb == "alt")
                count = 1;
            else if (e.verb != "stop" && e.verb != "hold")
                throw fail("unknown drone call \"" + e.verb + "\"");
        } else if (e.kind == "click") {
            words >> e.path;
            if (e.path.empty()) throw fail("a click needs the button's path");
        } else {
            throw fail("unknown event \"" + e.kind + "\"");
        }
        for (std::size_t i = 0; i < count; ++i) {
            std::string word;
            if (!(words >> word)) throw fail("missing a value");
            char* endp = nullptr;
            const float v = std::strtof(word.c_str(), &endp);
            if (*endp || !std::isfinite(v)) throw fail("not a number: \"" + word + "\"");
            e.values.push_back(v);
        }
        std::string extra;
        if (words >> extra) throw fail("unexpected \"" + extra + "\"");
        if (e.kind == "key") {
            try {
                std::size_t u = 0;
                std::stoi(e.verb, &u);
                if (u != e.verb.size()) throw std::invalid_argument(e.verb);
            } catch (const std::exception&) {
                throw fail("a key is given by its code, found \"" + e.verb + "\"");
            }
        }
        player.events_.push_back(std::move(e));
    }
    if (!sawMagic) throw RecordingError(path + ": empty, not a skyfare recording");
    if (!sawEnd) throw RecordingError(path + ": the recording has no end line (cut short?)");
    return player;
}

void InputPlayer::FeedInput(std::int64_t frame) {
    gReplaying = true;
    for (; nextInput_ < events_.size() && events_[nextInput_].frame <= frame; ++nextInput_) {
        const RecordedEvent& e = events_[nextInput_];
        if (IsAction(e)) continue;
        if (copy_) copy_->Copy(e);
        if (e.kind == "key") {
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
                platform::Debug::LogWarning("Replay: no control at " + e.path);
                continue;
            }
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
            platform::GameObject* go = FindByPath(e.path);
            auto* b = go ? go->GetComponent<platform::Button>() : nullptr;
            if (b)
                b->Press();
            else
                platform::Debug::LogWarning("Replay: no button at " + e.path);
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
