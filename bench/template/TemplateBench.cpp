// The template's costs: building a level grid of 1,000 levels (the model rebuilt from the
// store, one button per level copied into its page), and how many frames a faded transition
// between two scenes takes (the fade in, the background load, the fade out).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "template/levels/LevelButton.h"
#include "template/levels/LevelController.h"
#include "template/levels/LevelsGridOptions.h"
#include "template/levels/LevelsGridPanel.h"
#include "template/levels/MainConfigurator.h"
#include "template/navigation/Dummy.h"
#include "template/navigation/MenuController.h"
#include "template/navigation/SceneNavigation.h"
#include "template/navigation/Undestroyable.h"

namespace {

using platform::GameObject;

// Holds the process-wide platform state for one benchmark run. It has to be constructed before the
// scene objects, because its constructor installs the clock and the in-memory settings they run
// on.
struct Engine {
    platform::ManualClock clock;
    Engine() {
        platform::Debug::SetEchoToStderr(false);
        platform::Prefs::OpenMemory();
        platform::Time::SetClock(&clock);
        platform::Runtime::Step();
    }
    // The body runs before the clock member is destroyed, so the pointer given to SetClock is
    // withdrawn while it still points to a live object.
    ~Engine() {
        platform::Runtime::Shutdown();
        platform::SceneManager::Reset();
        platform::Time::SetClock(nullptr);
        platform::Prefs::Close();
    }
    // Moves simulated time by a fixed 1/30 s before the step, so a frame covers the same time
    // however fast the machine is: half a simulated second is 15 frames.
    void Frame() {
        clock.Advance(1.0 / 30);
        platform::Runtime::Step();
    }
};

// Builds the scene once outside the timed loop; an iteration then costs one RespawnButtons plus
// the frame that follows it.
void BM_LevelGrid1000(benchmark::State& state) {
    Engine engine;
    GameObject::Create("MainConfigurator")->AddComponent<Template::MainConfigurator>();
    auto* nav = GameObject::Create("Navigation")->AddComponent<Template::SceneNavigation>();
    nav->nextScene = "level";
    nav->previousScene = "menu";
    GameObject* options = GameObject::Create("Options");
    // The object stays inactive while its component is filled in, so whatever runs on activation
    // finds Sprites already set. The grid panel below follows the same order.
    options->SetActive(false);
    options->AddComponent<Template::LevelsGridOptions>()->Sprites = {"a", "b", "c", "g"};
    options->SetActive(true);
    auto* levels = GameObject::Create("Levels")->AddComponent<Template::LevelController>();
    GameObject* panel = GameObject::Create("Grid");
    panel->SetActive(false);
    auto* grid = panel->AddComponent<Template::LevelsGridPanel>();
    // 20 pages of 50 buttons hold exactly the 1000 levels, so the page count, LevelOnScreen and
    // TotalLevels have to change together.
    for (int p = 0; p < 20; ++p) grid->Grid.emplace_back(GameObject::Create("Page"));
    grid->TotalLevels = 1000;
    grid->LevelOnScreen = 50;
    grid->LevelController = levels;
    // Builds one button under the given parent. The label is a child of the button, so it belongs
    // to the same hierarchy, and LevelIndexLabel is set before the button is handed back.
    grid->ButtonTemplate = platform::Prefab("Button", [](platform::Transform* parent) {
        GameObject* go = GameObject::Create("Button", parent);
        go->AddComponent<platform::RectTransform>();
        go->AddComponent<platform::Image>();
        go->AddComponent<platform::Button>();
        auto* b = go->AddComponent<Template::LevelButton>();
        b->LevelIndexLabel =
            GameObject::Create("Label", &go->transform())->AddComponent<platform::Text>();
        return go;
    });
    panel->SetActive(true);
    // One untimed frame lets work left over from the setup finish before measuring starts.
    engine.Frame();
    for (auto _ : state) {
        grid->RespawnButtons();
        // The old buttons go at the end of the frame; that is part of a rebuild.
        engine.Frame();
    }
    state.counters["levels"] = static_cast<double>(grid->LevelButtons.size());
}
BENCHMARK(BM_LevelGrid1000)->Unit(benchmark::kMillisecond);

// The figure of interest is the frames counter; the reported time also includes building the scene
// objects in each iteration.
void BM_FadedTransitionFrames(benchmark::State& state) {
    Engine engine;
    int frames = 0;
    for (auto _ : state) {
        // Without the reset, the scene "b" reached by the previous iteration would already meet
        // half of the loop's exit condition.
        platform::SceneManager::Reset();
        platform::SceneManager::Register("a", 0, [](platform::Scene&) {});
        platform::SceneManager::Register("b", 1, [](platform::Scene&) {});
        auto* nav = GameObject::Create("Navigation")->AddComponent<Template::SceneNavigation>();
        nav->nextScene = "b";
        nav->previousScene = "a";
        GameObject* overlay = GameObject::Create("Overlay");
        // The loop below still reads black after the change to "b", so the overlay that carries it
        // has to outlive the scene it was made in.
        overlay->AddComponent<Template::Undestroyable>();
        auto* dummy = overlay->AddComponent<Template::Dummy>();
        GameObject* go = GameObject::Create("Menu");
        go->SetActive(false);
        auto* menu = go->AddComponent<Template::MenuController>();
        menu->PlayButton = GameObject::Create("Play")->AddComponent<platform::Button>();
        menu->IsAsyncTransition = true;
        go->SetActive(true);
        menu->PlayButton->Press();
        platform::CanvasGroup& black = dummy->Blackness();
        frames = 0;
        // Leaving takes both "b" as the active scene and a fully clear overlay: the name alone
        // would miss the fade out, and the alpha alone could be met before the fade in begins. If
        // "b" is active from frame 12 and alpha reaches 0 at frame 24, the result is 24. A
        // transition that never completes stops at 100 frames, about 3.3 simulated seconds.
        do {
            engine.Frame();
            ++frames;
        } while ((platform::SceneManager::GetActiveScene().name() != "b" || black.alpha > 0) &&
                 frames < 100);
        // The overlay is kept across scenes, so it is removed by hand, and the table is emptied
        // for the next iteration's overlay.
        GameObject::DestroyImmediate(overlay);
        Template::Undestroyable::Table().clear();
    }
    // The count restarts at 0 in each iteration, so this is the last transition's length, not a
    // sum or an average.
    state.counters["frames"] = frames;
}
BENCHMARK(BM_FadedTransitionFrames);

}  // namespace

BENCHMARK_MAIN();
