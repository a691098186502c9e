#pragma once
// Routines: C++20 coroutines started on a component that wait and resume on the main thread.
//   Routine Fly() { co_await WaitForSeconds(1); ...; co_await NextFrame(); }
// A routine stops when its object is destroyed or deactivated, or when stopped by handle.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class AsyncOperation;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Condition, Async, Child };

// Awaitables.
struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
// The condition waits are plain numbers: the compiler in use copies a co_await operand that is a
// temporary bit for bit and destroys both copies, so a temporary holding the condition's
// captures would free them twice. The condition itself is parked in the scheduler until the
// routine awaits it (a wait made and never awaited stays parked until Routines::Clear). The same
// compiler fault meets a lambda written in the co_await: let it capture references, pointers and
// numbers only (hold a shared value in a named local and capture that by reference).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition);
    std::uint64_t parked;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> condition);
    std::uint64_t parked;
};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitState {
        WaitKind kind = WaitKind::None;
        std::int64_t frame = 0;
        double until = 0;
        std::function<bool()> condition;
        std::shared_ptr<AsyncOperation> op;
    };

    struct promise_type {
        WaitState wait;
        Handle child;                    // routine this one is waiting for
        std::coroutine_handle<> parent;  // routine waiting for this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        template <typename W>
        auto await_transform(W&& w);
        auto await_transform(Routine&& child);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

// Identifies a started routine; stopping a finished one is harmless.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    bool valid() const { return id_ != 0; }
    // True while the routine has not finished or been stopped.
    bool running() const;

  private:
    std::uint64_t id_ = 0;
};

namespace detail {
// Suspends the current routine; the scheduler resumes it once the wait that await_transform put
// in the promise is over. The awaiter holds nothing that needs destroying: the compiler in use
// copies an awaiter held across a suspension bit for bit and destroys both copies, so a wait
// state carried in it (a condition's captures) would be freed twice.
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};
Routine::WaitState MakeWait(NextFrame);
Routine::WaitState MakeWait(WaitForSeconds);
Routine::WaitState MakeWait(WaitForSecondsRealtime);
Routine::WaitState MakeWait(WaitUntil);
Routine::WaitState MakeWait(WaitWhile);
Routine::WaitState MakeWait(const std::shared_ptr<AsyncOperation>&);

struct ChildAwaiter {
    Routine::Handle child;
    Routine::promise_type* promise;
    bool await_ready() noexcept;
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> self) noexcept;
    void await_resume();
};
}  // namespace detail

template <typename W>
auto Routine::promise_type::await_transform(W&& w) {
    wait = detail::MakeWait(std::forward<W>(w));
    return detail::WaitAwaiter{};
}
inline auto Routine::promise_type::await_transform(Routine&& child) {
    return detail::ChildAwaiter{child.release(), this};
}

// The scheduler behind StartCoroutine; the frame loop resumes routines after Update.
class Routines {
  public:
    static RoutineHandle Start(const void* owner, std::weak_ptr<char> ownerLife, Routine routine);
    static void Stop(std::uint64_t id);
    static void StopOwner(const void* owner);
    static bool Running(std::uint64_t id);
    // Resumes every routine whose wait is over (once per frame).
    static void ResumeReady();
    static std::size_t Count();
    static void Clear();
};

}  // namespace platform
