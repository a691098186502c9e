// Frame cost of the engine core: updating objects, the per-component dispatch, waiting routines.
// Goals: dispatch at most 20 ns per component, a frame of 1,000 updating objects at most 50 us.
#include <benchmark/benchmark.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {

using namespace platform;

constexpr double kFrame = 1.0 / 60.0;

// A little per-frame work, like a rotor turning.
class Spinner : public Behaviour {
  public:
    explicit Spinner(float speed) : speed_(speed) {}
    void Update() override {
        angle_ += speed_ * Time::deltaTime();
        if (angle_ >= 360.0f) angle_ -= 360.0f;
    }

  private:
    float speed_;
    float angle_ = 0;
};

// Does nothing in its frame calls, so a frame measures the runtime's own dispatch.
class Idle : public Behaviour {
  public:
    void Update() override { ++updates_; }

  private:
    long updates_ = 0;
};

// Wakes up every few tenths of a second, the way timers and spawners do.
class Waiter : public Behaviour {
  public:
    explicit Waiter(float period) : period_(period) {}
    void Start() override { StartCoroutine(Loop()); }

  private:
    Routine Loop() {
        for (;;) {
            co_await WaitForSeconds{period_};
            ++ticks_;
        }
    }
    float period_;
    long ticks_ = 0;
};

// A headless runtime on the manual clock for the length of one benchmark.
class World {
  public:
    World() {
        Debug::SetEchoToStderr(false);
        Time::SetClock(&clock_);
        Runtime::Step();  // starts the clock
    }
    ~World() {
        Runtime::Shutdown();
        SceneManager::Reset();
        Time::SetClock(nullptr);
        Time::Reset();
    }
    void Frame() {
        clock_.Advance(kFrame);
        Runtime::Step();
    }

  private:
    ManualClock clock_;
};

// Seconds per item, printed with an SI prefix ("6.9n" is 6.9 ns).
benchmark::Counter PerItem(double items) {
    return benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <typename T, typename... A>
void Populate(int count, A&&... args) {
    for (int i = 0; i < count; ++i) GameObject::Create("object")->AddComponent<T>(args...);
}

// (a) One frame of a scene of 1,000 objects whose Update does a little work.
void BM_FrameOf1000UpdatingObjects(benchmark::State& state) {
    World world;
    Populate<Spinner>(1000, 90.0f);
    world.Frame();  // Start runs once, outside the measured frames
    for (auto _ : state) world.Frame();
    state.counters["per_frame"] = PerItem(static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameOf1000UpdatingObjects);

// (b) Frame calls per component: a whole frame divided by the live components.
void BM_UpdateDispatch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    Populate<Idle>(count);
    world.Frame();
    for (auto _ : state) world.Frame();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_component"] =
        PerItem(static_cast<double>(state.iterations()) * static_cast<double>(count));
}
BENCHMARK(BM_UpdateDispatch)->Arg(100)->Arg(1000)->Arg(10000);

// (c) One frame of 1,000 objects each running a WaitForSeconds loop.
void BM_FrameOf1000WaitingRoutines(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i)
        GameObject::Create("waiter")->AddComponent<Waiter>(0.05f + 0.01f * (i % 10));
    world.Frame();
    for (auto _ : state) world.Frame();
    state.counters["routines"] = static_cast<double>(Routines::Count());
    state.counters["per_frame"] = PerItem(static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameOf1000WaitingRoutines);

}  // namespace

BENCHMARK_MAIN();
