// Drawn and shown 1280x720 frames of the shipped city seen from the air, at each quality level,
// side by side with the ceiling of the machine: a frame that only clears and swaps. Needs a
// display; the GPU's work is waited for, so it counts. The figure to compare is each level's
// frames per second as a share of the ceiling's, taken in the same run.
//
// BM_UiFrame draws a screen of UI over the cleared window, unchanged or changed every frame.
//
// BENCH_RENDER_LAYOUT=FILE draws that layout instead of the shipped one (bench/city/big_city.sh
// makes large ones), to show that a frame's cost follows what is in view, not the city's size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "content/CityLayout.h"
#include "content/CityScene.h"
#include "content/CityWorld.h"
#include "platform/backends/sdl_gl/DesktopFrontEnd.h"
#include "platform/backends/sdl_gl/GlApi.h"
#include "platform/backends/sdl_gl/SceneRenderer.h"
#include "platform/backends/sdl_gl/UiRenderer.h"
#include "platform/backends/sdl_gl/Window.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

std::string LayoutPath() {
    const char* path = std::getenv("BENCH_RENDER_LAYOUT");
    if (path && *path) return path;
    Application::SetAssetsPath(SKYFARE_SOURCE_ASSETS);
    return content::CityLayoutPath();
}

// The city and a camera over the drone's start, looking along the streets towards the city's
// middle as the game's does once it has climbed.
void BuildCity(const content::CityLayout& city) {
    content::BuildWorld(city);
    const Vector3 start = city.CellCenter(city.DroneStart());
    const bool inMiddle = std::abs(start.z) < city.cellSize();
    const Vector3 ahead(0, 0, inMiddle || start.z < 0 ? 1.0f : -1.0f);
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().position(start + Vector3(0, 16, 0) - ahead * 12.0f);
    eye->transform().LookAt(start + ahead * 45.0f);
    auto* cam = eye->AddComponent<Camera>();
    cam->farClipPlane(600);
    cam->drawSky(true);
}

struct Window1280 {
    DesktopFrontEnd front;
    ManualClock clock;
    std::string error;
    Window1280() {
        Debug::SetEchoToStderr(false);
        WindowOptions options;
        options.vsync = false;
        error = front.Open(options);
        Time::SetClock(&clock);
    }
    ~Window1280() {
        Runtime::Shutdown();
        front.Close();
        Time::SetClock(nullptr);
        QualitySettings::Reset();
    }
};

// CPU time of the whole process, the rasterizer's threads included: on a software renderer
// the pixels' work is theirs, and it shows here even when the wall time hides it in parallel.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Rate(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The most frames the machine shows with nothing drawn.
void BM_ClearAndSwapOnly(benchmark::State& state) {
    Window1280 w;
    if (!w.error.empty()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    for (auto _ : state) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.ClearColor(0.5f, 0.7f, 0.9f, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        w.front.window().Present();
        gl.Finish();
    }
    Rate(state);
}

void BM_CityFrameAtQualityLevel(benchmark::State& state) {
    Window1280 w;
    if (!w.error.empty()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    const content::CityLayout city = content::CityLayout::Load(LayoutPath());
    BuildCity(city);
    for (int i = 0; i < 3; ++i) {
        w.clock.Advance(1.0 / 30);
        Runtime::Step();
        w.front.Present();
    }
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        w.clock.Advance(1.0 / 30);
        Runtime::Step();
        w.front.Present();
        gl.Finish();
    }
    state.counters["all_threads_cpu_ms"] =
        (ProcessCpuSeconds() - cpuBefore) * 1e3 / static_cast<double>(state.iterations());
    const SceneRenderer::Stats& stats = w.front.scene().lastStats();
    state.SetLabel(QualitySettings::current().name + ", " + std::to_string(city.width()) + "x" +
                   std::to_string(city.height()) + " cells");
    state.counters["drawn"] = stats.instances;
    state.counters["culled"] = stats.culled;
    state.counters["uploaded"] = stats.uploaded;
    state.counters["draws"] = stats.drawCalls;
    state.counters["scene_height"] = stats.sceneHeight;
    // Vertex work per mesh type: boxes (buildings, pavements, kerbs, markings, lamp arms),
    // spheres (tree crowns), cylinders (trunks, lamp posts, tanks), capsules (passengers),
    // planes (ground).
    static const char* const kTypeNames[] = {"v_box",     "v_sphere", "v_cyl",
                                             "v_capsule", "v_plane",  "v_quad"};
    int vertices = 0;
    for (std::size_t t = 0; t < stats.vertices.size(); ++t) {
        state.counters[kTypeNames[t]] = stats.vertices[t];
        vertices += stats.vertices[t];
    }
    state.counters["vertices"] = vertices;
    Rate(state);
}

// A screen of UI over a cleared window: a canvas of 48 labelled panels. With argument 0
// nothing on it changes, so the kept list is drawn again; with 1 one label changes every
// frame, so the canvas is laid out and sent again each time.
void BM_UiFrame(benchmark::State& state) {
    Window1280 w;
    if (!w.error.empty()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>()->referenceResolution = {1280, 720};
    root->AddComponent<RectTransform>();
    Text* first = nullptr;
    for (int i = 0; i < 48; ++i) {
        GameObject* panel = GameObject::Create("Panel", &root->transform());
        const Vector2 at(80.0f + 160.0f * static_cast<float>(i % 8),
                         60.0f + 110.0f * static_cast<float>(i / 8));
        panel->AddComponent<RectTransform>()->Place({0, 0}, at, {150, 100});
        auto* image = panel->AddComponent<Image>();
        image->color = {0.1f, 0.15f, 0.25f, 0.8f};
        image->cornerRadius = 12;
        auto* text = panel->AddComponent<Text>();
        text->fontSize(22);
        text->color({1, 1, 1, 1});
        text->text("Coins <color=#FFD040>" + std::to_string(400 + i) + "</color>");
        if (!first) first = text;
    }
    const bool changing = state.range(0) != 0;
    int frame = 0;
    for (auto _ : state) {
        if (changing) first->text("Coins " + std::to_string(frame++));
        w.clock.Advance(1.0 / 30);
        Runtime::Step();
        w.front.Present();
        gl.Finish();
    }
    state.counters["rebuilt"] = w.front.ui().rebuilt();
    Rate(state);
}

}  // namespace

BENCHMARK(BM_UiFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_ClearAndSwapOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_CityFrameAtQualityLevel)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

BENCHMARK_MAIN();
