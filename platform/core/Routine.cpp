/*
 * Runs coroutines cooperatively on one list of entries, each holding the outermost frame of a
 * chain of nested routines. Starting a routine runs it at once to its first wait; after that, a
 * pass over the list finds the innermost frame of each chain, tests the wait stored in its promise
 * and resumes it when that wait is over. A finished child hands control straight to its parent, so
 * the scheduler judges completion and errors by the outermost frame alone. Frames are destroyed
 * here, either by a parent collecting its child or when an entry is removed.
 */
#include "platform/core/Routine.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

// Conditions made by WaitUntil and WaitWhile until their routine awaits them.
struct ParkedConditions {
    std::unordered_map<std::uint64_t, std::function<bool()>> byId;
    std::uint64_t lastId = 0;
};
ParkedConditions& Parked() {
    static ParkedConditions parked;
    return parked;
}

std::uint64_t Park(std::function<bool()> condition) {
    ParkedConditions& p = Parked();
    p.byId.emplace(++p.lastId, std::move(condition));
    return p.lastId;
}

// Takes the condition out, so an id works once; an unknown or already used id gives an empty
// function, which the wait code treats as already satisfied.
std::function<bool()> Unpark(std::uint64_t id) {
    auto& byId = Parked().byId;
    const auto it = byId.find(id);
    if (it == byId.end()) return {};
    std::function<bool()> condition = std::move(it->second);
    byId.erase(it);
    return condition;
}

}  // namespace

WaitUntil::WaitUntil(std::function<bool()> condition) : parked(Park(std::move(condition))) {}
WaitWhile::WaitWhile(std::function<bool()> condition) : parked(Park(std::move(condition))) {}

// Resumes the waiting parent directly. An outermost routine has none, so the no-op handle returns
// control to whoever called resume(), with the frame still there for its promise to be read.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (auto parent = h.promise().parent) return parent;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {

// Stamps the current frame: a wait made in frame 10 is over from frame 11. The timed and condition
// waits build on this, so even a wait of zero seconds lasts until a later frame.
Routine::WaitState MakeWait(NextFrame) {
    Routine::WaitState w;
    w.kind = WaitKind::NextFrame;
    w.frame = Time::frameCount();
    return w;
}
Routine::WaitState MakeWait(WaitForSeconds s) {
    Routine::WaitState w = MakeWait(NextFrame{});
    w.kind = WaitKind::GameSeconds;
    // With game time at 5.0 and a wait of 0.5, the routine resumes in the first later frame whose
    // time is at least 5.5.
    w.until = Time::timeAsDouble() + s.seconds;
    return w;
}
Routine::WaitState MakeWait(WaitForSecondsRealtime s) {
    Routine::WaitState w = MakeWait(NextFrame{});
    w.kind = WaitKind::RealSeconds;
    w.until = Time::realtimeSinceStartupAsDouble() + s.seconds;
    return w;
}
Routine::WaitState MakeWait(WaitUntil c) {
    Routine::WaitState w = MakeWait(NextFrame{});
    w.kind = WaitKind::Condition;
    w.condition = Unpark(c.parked);
    return w;
}
Routine::WaitState MakeWait(WaitWhile c) {
    std::function<bool()> cond = Unpark(c.parked);
    Routine::WaitState w = MakeWait(NextFrame{});
    w.kind = WaitKind::Condition;
    // An empty condition is left unwrapped, because calling it inside the lambda would throw; the
    // wait then ends on the next frame.
    if (cond) w.condition = [cond = std::move(cond)] { return !cond(); };
    return w;
}
Routine::WaitState MakeWait(const std::shared_ptr<AsyncOperation>& op) {
    Routine::WaitState w = MakeWait(NextFrame{});
    w.kind = WaitKind::Async;
    w.op = op;
    return w;
}

bool ChildAwaiter::await_ready() noexcept {
    return !child;
}

// Links the two frames both ways: down, so the scheduler can find and destroy the child, and up,
// so the child can resume its parent. Returning the child starts it immediately, within the same
// resume.
std::coroutine_handle<> ChildAwaiter::await_suspend(std::coroutine_handle<> self) noexcept {
    promise->child = child;
    promise->wait.kind = WaitKind::Child;
    child.promise().parent = self;
    return child;
}

void ChildAwaiter::await_resume() {
    if (!child) return;
    promise->child = {};
    promise->wait = {};
    // Copied out before the destroy, since the promise holding the error lives in the child's
    // frame.
    auto error = child.promise().error;
    child.destroy();
    if (error) std::rethrow_exception(error);
}

}  // namespace detail

namespace {

struct Entry {
    std::uint64_t id;
    const void* owner;
    // Once this expires, the next resume pass drops the routine without running it again.
    std::weak_ptr<char> life;
    Routine::Handle top;
    // Set while the frames are executing; a stop request then only sets the flag below, because a
    // running frame must not be destroyed.
    bool running = false;
    bool stopped = false;
    bool dead = false;  // frames already destroyed; the slot goes when the pass is over
};

struct Scheduler {
    // Held by pointer so that an Entry keeps its address when a running routine starts others and
    // the vector grows.
    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t lastId = 0;
    // While a resume pass walks the list by index, removal leaves a dead slot instead of
    // shifting the list under it.
    int resuming = 0;
};
Scheduler& S() {
    static Scheduler s;
    return s;
}

void DestroyTree(Routine::Handle top) {
    // The links live in the promises, so the chain is gathered before any frame goes. If A awaits
    // B and B awaits C, the order is C, B, A.
    std::vector<Routine::Handle> chain;
    for (auto h = top; h; h = h.promise().child) chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

Routine::Handle Deepest(Routine::Handle top) {
    auto h = top;
    while (h.promise().child) h = h.promise().child;
    return h;
}

bool Ready(const Routine::WaitState& w) {
    switch (w.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::Child:
            return false;
        case WaitKind::NextFrame:
            return Time::frameCount() > w.frame;
        case WaitKind::GameSeconds:
            return Time::frameCount() > w.frame && Time::timeAsDouble() >= w.until;
        case WaitKind::RealSeconds:
            return Time::frameCount() > w.frame && Time::realtimeSinceStartupAsDouble() >= w.until;
        case WaitKind::Condition:
            // The frame test comes first, so the condition isn't called in the frame that made the
            // wait.
            return Time::frameCount() > w.frame && (!w.condition || w.condition());
        case WaitKind::Async:
            // No frame test here: an operation that is already done lets the routine resume in the
            // next pass, even within the same frame.
            return !w.op || w.op->isDone();
    }
    return true;
}

using Iter = std::vector<std::unique_ptr<Entry>>::iterator;

Iter FindEntry(std::uint64_t id) {
    auto& list = S().entries;
    return std::find_if(list.begin(), list.end(), [&](auto& p) { return p->id == id && !p->dead; });
}

// Frees the routine's frames at once; returns the position after it.
Iter Remove(Iter it) {
    auto& s = S();
    DestroyTree((*it)->top);
    if (s.resuming > 0) {
        (*it)->top = {};
        (*it)->dead = true;
        return std::next(it);
    }
    return s.entries.erase(it);
}

// Runs the routine until its next wait; false once it has finished or failed.
bool Step(Entry& e, Routine::Handle h) {
    e.running = true;
    h.resume();
    e.running = false;
    // Tests the outermost frame, not h: h may be a child that finished and passed control up to a
    // parent that is now waiting again.
    if (!e.top.done()) return true;
    if (auto error = e.top.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            Debug::LogException(ex);
        } catch (...) {
            Debug::LogException("routine failed with an unknown exception");
        }
    }
    return false;
}

}  // namespace

bool RoutineHandle::running() const {
    return Routines::Running(id_);
}

RoutineHandle Routines::Start(const void* owner, std::weak_ptr<char> ownerLife, Routine routine) {
    auto h = routine.release();
    if (!h) return {};
    auto& s = S();
    auto entry = std::make_unique<Entry>();
    // Ids start at 1, leaving 0 for a handle that names no routine.
    entry->id = ++s.lastId;
    entry->owner = owner;
    entry->life = std::move(ownerLife);
    entry->top = h;
    Entry* e = entry.get();
    s.entries.push_back(std::move(entry));
    std::uint64_t id = e->id;
    if (!Step(*e, h) || e->stopped) {
        // Look the entry up again: the routine may have started others while it ran.
        auto it = FindEntry(id);
        if (it != S().entries.end()) Remove(it);
    }
    return RoutineHandle(id);
}

void Routines::Stop(std::uint64_t id) {
    auto it = FindEntry(id);
    if (it == S().entries.end()) return;
    if ((*it)->running) {
        (*it)->stopped = true;
        return;
    }
    Remove(it);
}

void Routines::StopOwner(const void* owner) {
    auto& list = S().entries;
    for (auto it = list.begin(); it != list.end();) {
        Entry& e = **it;
        if (e.owner != owner || e.dead) {
            ++it;
        } else if (e.running) {
            e.stopped = true;
            ++it;
        } else {
            it = Remove(it);
        }
    }
}

bool Routines::Running(std::uint64_t id) {
    auto it = FindEntry(id);
    // A routine that was stopped while executing counts as not running, though its entry is still
    // listed.
    return it != S().entries.end() && !(*it)->stopped;
}

void Routines::ResumeReady() {
    auto& s = S();
    ++s.resuming;
    // Routines started during the pass wait for the next one.
    const std::size_t count = s.entries.size();
    for (std::size_t i = 0; i < count && i < s.entries.size(); ++i) {
        Entry& e = *s.entries[i];
        if (e.dead) continue;
        bool keep = !e.stopped && !e.life.expired();
        if (keep) {
            auto h = Deepest(e.top);
            bool ready = false;
            try {
                ready = Ready(h.promise().wait);
            } catch (const std::exception& ex) {
                // A failing wait condition ends its routine like a failing body does.
                Debug::LogException(ex);
                keep = false;
            } catch (...) {
                Debug::LogException("routine wait condition failed with an unknown exception");
                keep = false;
            }
            // A wait that isn't over leaves keep true, so the entry stays for the next pass.
            if (ready) keep = Step(e, h) && !e.stopped;
        }
        // A hook or routine run during the step may have removed this entry already; its frames
        // must not be destroyed twice.
        if (!keep && !e.dead) Remove(s.entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (--s.resuming == 0)
        s.entries.erase(
            std::remove_if(s.entries.begin(), s.entries.end(), [](auto& p) { return p->dead; }),
            s.entries.end());
}

std::size_t Routines::Count() {
    auto& list = S().entries;
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [](auto& p) { return !p->dead; }));
}

void Routines::Clear() {
    // The id counters are not reset, so a handle from before the clear can't match a routine
    // started later.
    Parked().byId.clear();
    for (auto& e : S().entries)
        if (!e->dead) DestroyTree(e->top);
    S().entries.clear();
}

}  // namespace platform
