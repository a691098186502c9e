// One drawn frame of a block of city-like boxes with a smoking chimney, at each quality level,
// in a 1280x720 window (needs a display; the GPU's work is waited for, so it counts).
#include <benchmark/benchmark.h>

#include "platform/backends/sdl_gl/DesktopFrontEnd.h"
#include "platform/backends/sdl_gl/GlApi.h"
#include "platform/backends/sdl_gl/SceneRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"

using namespace platform;

namespace {

void BuildBlock() {
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().position({0, 30, -60});
    eye->transform().LookAt({0, 0, 40});
    eye->AddComponent<Camera>()->farClipPlane(300);
    GameObject::Create("Sun")->AddComponent<Light>()->transform().eulerAngles({50, -30, 0});
    // 20 by 20 houses, 400 in all, 8 units apart: x runs from -80 to 72 and z from 0 to 152. The
    // last row is 212 units ahead of the camera along z, within the far plane of 300.
    for (int x = -10; x < 10; ++x) {
        for (int z = 0; z < 20; ++z) {
            GameObject* box = GameObject::Create("House");
            box->transform().position({x * 8.0f, 3, z * 8.0f});
            box->transform().localScale({5, 6 + (x * 7 + z * 3) % 9, 5});
            box->AddComponent<MeshRenderer>()->material()->color({0.8f, 0.7f, 0.6f, 1});
        }
    }
    auto* smoke = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    smoke->emissionRate = 200;
    smoke->startLifetime = 3;
    smoke->Play();
}

void BM_DrawnFrameAtQualityLevel(benchmark::State& state) {
    DesktopFrontEnd front;
    WindowOptions options;
    // With vsync on, a frame would be held until the display's refresh and the time would measure
    // that wait.
    options.vsync = false;
    const std::string error = front.Open(options);
    if (!error.empty()) {
        // Nothing but the window has been touched at this point, so returning here leaves no clock
        // or scene to undo.
        state.SkipWithError(error.c_str());
        return;
    }
    // Time moves only through Advance, so each frame simulates the same 1/30 s however long
    // drawing takes.
    ManualClock clock;
    Time::SetClock(&clock);
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    BuildBlock();
    // 90 steps of 1/30 s make 3 s, one full particle lifetime. At 200 particles a second, the
    // emission settles near 600 by then.
    for (int i = 0; i < 90; ++i) {  // the smoke fills up
        clock.Advance(1.0 / 30);
        Runtime::Step();
    }
    for (auto _ : state) {
        clock.Advance(1.0 / 30);
        Runtime::Step();
        front.Draw();
        gl.Finish();
    }
    // Read before the shutdown below, while the renderer still has the figures of the last frame.
    state.SetLabel(QualitySettings::current().name + ", " +
                   std::to_string(front.scene().lastStats().samples) + " samples, " +
                   std::to_string(front.scene().lastStats().particles) + " particles");
    Runtime::Shutdown();
    front.Close();
    // The clock is a local variable, so Time has to let go of it before this function returns.
    Time::SetClock(nullptr);
    QualitySettings::Reset();
}

}  // namespace

// The argument is the quality level: one run each for 0, 1 and 2.
BENCHMARK(BM_DrawnFrameAtQualityLevel)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
