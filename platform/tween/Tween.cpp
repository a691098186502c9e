/*
 * Keeps every tween in one list and moves each on once per frame. The Tween functions add entries,
 * a handle finds its entry again by id, and Update passes the frame's time through Advance,
 * Deliver and, at the end, Finish. Ending a tween only clears its alive flag; the entry leaves the
 * list in the sweep at the end of Update, so callbacks may start or kill tweens while the list is
 * being walked. The first tween added hooks Update into the frame loop.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/ClassState.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

struct TweenData {
    std::uint64_t id = 0;
    const void* target = nullptr;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    bool unscaled = false;
    bool alive = true;
    float duration = 0;
    // Counted down before elapsed starts to grow, so the delay comes once and not before every
    // loop.
    float delayLeft = 0;
    double elapsed = 0;
    // Frame the tween was made in while that frame was running; it first advances on the next.
    std::int64_t bornInFrame = -1;
    // Receives the eased progress between the two ends (0 = start value, 1 = end value).
    std::function<void(float)> apply;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

struct Manager {
    // Each tween is allocated on its own, so a callback that adds one may regrow the vector
    // without moving the tween being advanced.
    std::vector<std::unique_ptr<TweenData>> tweens;
    std::uint64_t lastId = 0;
    // Dies with the frame-loop hook, so a runtime shutdown that dropped the hook is noticed.
    std::weak_ptr<char> hookLife;
    // Means something only while hookLife has not expired.
    int systemId = 0;
    bool updating = false;
};
Manager& M() {
    static Manager m;
    return m;
}

void EnsureHooked() {
    auto& m = M();
    if (!m.hookLife.expired()) return;
    auto life = std::make_shared<char>(0);
    m.hookLife = life;
    // The lambda holds the shared pointer by value. Once this function returns, only the stored
    // hook keeps it alive, and hookLife expires when the hook is destroyed; the next Add then
    // hooks in again.
    m.systemId = Runtime::AddSystem(SystemPhase::Update, [life] { Tween::Update(); });
}

TweenData* Find(std::uint64_t id) {
    if (id == 0) return nullptr;
    for (auto& t : M().tweens)
        if (t->id == id) return t->alive ? t.get() : nullptr;
    return nullptr;
}

TweenHandle Add(float duration, std::function<void(float)> apply) {
    EnsureHooked();
    auto& m = M();
    auto t = std::make_unique<TweenData>();
    t->id = ++m.lastId;
    // A negative, infinite or NaN duration becomes 0, which makes the tween finish on its first
    // step.
    t->duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    t->apply = std::move(apply);
    // Without this mark, a tween made earlier in the frame would be charged for the whole frame's
    // time at once. Outside a frame it stays -1 and the next Update advances it.
    if (Runtime::InFrame()) t->bornInFrame = Time::frameCount();
    m.tweens.push_back(std::move(t));
    return TweenHandle(m.lastId);
}

// Runs one callback; a throwing one is logged and ends its tween instead of the whole frame.
template <typename F>
bool Guarded(TweenData& t, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogException("tween callback failed with an unknown exception");
    }
    t.alive = false;
    return false;
}

// Progress of the last step: the end value, unless a ping-pong ends on a backward loop.
float FinalProgress(const TweenData& t) {
    int plays = std::max(t.loops, 1);
    // The last play has index plays - 1, and odd ones run backward: a ping-pong of 2 ends at 0,
    // one of 3 ends at 1. An endless tween that is completed by Kill ends at 1.
    bool endsBackward = t.loopType == LoopType::PingPong && t.loops > 0 && (plays - 1) % 2 == 1;
    return endsBackward ? 0.0f : 1.0f;
}

void Deliver(TweenData& t, float progress) {
    // apply is empty for delayed calls. If it throws, the tween is already dead and onUpdate is
    // skipped.
    if (t.apply && !Guarded(t, [&] { t.apply(Evaluate(t.ease, progress)); })) return;
    if (t.onUpdate) Guarded(t, [&] { t.onUpdate(); });
}

void Finish(TweenData& t) {
    Deliver(t, FinalProgress(t));
    // The last step's callbacks may have killed the tween or thrown; onComplete must not run then.
    if (!t.alive) return;
    // Cleared before onComplete runs, so a completion that kills its own tween or target finds
    // nothing and can't finish it a second time.
    t.alive = false;
    if (t.onComplete) {
        auto done = std::move(t.onComplete);
        Guarded(t, done);
    }
}

void Advance(TweenData& t, float dt) {
    if (t.delayLeft > 0) {
        t.delayLeft -= dt;
        if (t.delayLeft > 0) return;
        // Time beyond the delay goes to the tween: with 0.1 s left and a 0.25 s frame, it starts
        // 0.15 s in.
        dt = -t.delayLeft;
        t.delayLeft = 0;
    }
    t.elapsed += dt;
    bool endless = t.loops < 0;
    double total = static_cast<double>(t.duration) * std::max(t.loops, 1);
    if (t.duration <= 0) {
        // Nothing to interpolate: an endless zero-length loop would never yield, so it ends too.
        Finish(t);
        return;
    }
    if (!endless && t.elapsed >= total) {
        Finish(t);
        return;
    }
    // For a ping-pong of 1 s loops at elapsed 1.25, loop is 1 and local is 0.25; loop 1 runs
    // backward, so the progress delivered is 0.75. Easing is applied after this flip, so the way
    // back retraces the same curve.
    double loop = std::floor(t.elapsed / t.duration);
    float local = static_cast<float>((t.elapsed - loop * t.duration) / t.duration);
    bool backward = t.loopType == LoopType::PingPong && std::fmod(loop, 2.0) == 1.0;
    Deliver(t, backward ? 1.0f - local : local);
}

template <typename V>
std::function<void(float)> Between(V from, V to, std::function<void(const V&)> onStep) {
    // The blend form keeps both ends exact: 0 gives `from`, 1 gives `to`.
    return [from, to, step = std::move(onStep)](float p) {
        if (step) step(from * (1.0f - p) + to * p);
    };
}

}  // namespace

bool TweenHandle::IsActive() const {
    return Find(id_) != nullptr;
}

void TweenHandle::Kill(bool complete) {
    TweenData* t = Find(id_);
    if (!t) return;
    // Finish delivers the end value and runs onComplete at once, inside this call. A plain kill
    // runs no callbacks.
    if (complete)
        Finish(*t);
    else
        t->alive = false;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* t = Find(id_)) t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* t = Find(id_)) t->delayLeft = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto* t = Find(id_)) {
        // Any negative count is stored as -1, the endless mark.
        t->loops = loops < 0 ? -1 : std::max(loops, 1);
        t->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool ignoreTimeScale) {
    if (auto* t = Find(id_)) t->unscaled = ignoreTimeScale;
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (auto* t = Find(id_)) t->target = target;
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (auto* t = Find(id_)) t->onUpdate = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto* t = Find(id_)) t->onComplete = std::move(fn);
    return *this;
}

TweenHandle Tween::To(float from, float to, float duration, std::function<void(float)> onStep) {
    return Add(duration, Between<float>(from, to, [step = std::move(onStep)](const float& v) {
                   // The wrapper passed to Between is never empty, so an empty onStep has to be
                   // caught here; calling it would throw and end the tween.
                   if (step) step(v);
               }));
}

TweenHandle Tween::To(const Vector2& from, const Vector2& to, float duration,
                      std::function<void(const Vector2&)> onStep) {
    return Add(duration, Between(from, to, std::move(onStep)));
}

TweenHandle Tween::To(const Vector3& from, const Vector3& to, float duration,
                      std::function<void(const Vector3&)> onStep) {
    return Add(duration, Between(from, to, std::move(onStep)));
}

TweenHandle Tween::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    // The delay is stored as the duration of a tween without a value, so fn runs as its completion
    // once that time has passed. Killing it with complete runs fn early.
    TweenHandle h = Add(delay, nullptr);
    h.SetUpdate(ignoreTimeScale).OnComplete(std::move(fn));
    return h;
}

namespace {
template <typename Match>
int KillWhere(Match&& match, bool complete) {
    // Ids first: a completion may start or kill other tweens while this runs.
    std::vector<std::uint64_t> ids;
    for (auto& t : M().tweens)
        if (t->alive && match(*t)) ids.push_back(t->id);
    int killed = 0;
    for (auto id : ids) {
        // An earlier completion in this loop may have ended this one already; it is then not
        // counted. Tweens started by completions are not in ids and survive, even in KillAll.
        if (!Find(id)) continue;
        TweenHandle(id).Kill(complete);
        ++killed;
    }
    return killed;
}
}  // namespace

int Tween::Kill(const void* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const TweenData& t) { return t.target == target; }, complete);
}

int Tween::KillAll(bool complete) {
    return KillWhere([](const TweenData&) { return true; }, complete);
}

bool Tween::IsTweening(const void* target) {
    if (!target) return false;
    for (auto& t : M().tweens)
        if (t->alive && t->target == target) return true;
    return false;
}

int Tween::ActiveCount() {
    int n = 0;
    for (auto& t : M().tweens)
        if (t->alive) ++n;
    return n;
}

void Tween::Update() {
    auto& m = M();
    const std::int64_t frame = Time::frameCount();
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Tweens added by callbacks land past n and wait for the next frame.
    const std::size_t n = m.tweens.size();
    m.updating = true;
    // The second bound keeps the index valid should the list shrink during a callback.
    for (std::size_t i = 0; i < n && i < m.tweens.size(); ++i) {
        TweenData* t = m.tweens[i].get();
        if (!t->alive || t->bornInFrame == frame) continue;
        Advance(*t, t->unscaled ? unscaled : scaled);
    }
    m.updating = false;
    auto& list = m.tweens;
    // The one place where single dead tweens are freed, after the walk, when no callback is
    // running on them.
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& t) { return !t->alive; }),
               list.end());
}

void Tween::Reset() {
    auto& m = M();
    // Ids keep counting, so a handle kept from before never reaches a later tween.
    for (auto& t : m.tweens) t->alive = false;
    if (!m.updating) m.tweens.clear();  // else the running update drops them when it ends
    // An expired hookLife means the hook is already gone and systemId no longer refers to it.
    if (!m.hookLife.expired()) Runtime::RemoveSystem(m.systemId);
    m.hookLife.reset();
}
[[maybe_unused]] const bool kTweenStateRegistered =
    platform::ClassState::Register("Tween", &Tween::Reset);

}  // namespace platform
