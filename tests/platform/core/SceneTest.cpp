// Scene loading: registration, replacement at the end of the frame, survivors, background loads.
#include <gmock/gmock.h>

#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "tests/platform/core/EngineFixture.h"

namespace platform {
namespace {

using platform::PrintTo;
using ::testing::ElementsAre;

// Registers three small scenes and records what happens to them: builds counts how often each
// builder ran, and loaded lists the load events in order as "name#index".
class Scenes : public EngineTest {
  protected:
    void SetUp() override {
        // The base set-up has to come first, since the registrations and the load below already
        // use the engine.
        EngineTest::SetUp();
        // Each scene holds one object named after it.
        for (auto [name, index] : {std::pair{"Menu", 0}, {"City", 1}, {"Garage", 2}}) {
            std::string n = name;
            // Registering does not build anything. The builder runs on each load of its scene,
            // long after this loop, so it captures its own copy of the name.
            SceneManager::Register(n, index, [this, n](Scene&) {
                ++builds[n];
                GameObject::Create("in" + n);
            });
        }
        // Subscribed before the first load, so "Menu#0" is the first entry in every test of this
        // fixture.
        SceneManager::sceneLoaded().Subscribe([this](Scene& s, LoadSceneMode) {
            loaded.push_back(s.name() + "#" + std::to_string(s.buildIndex()));
        });
        SceneManager::LoadScene("Menu");  // outside a frame: at once
    }
    std::map<std::string, int> builds;
    std::vector<std::string> loaded;
};

TEST_F(Scenes, LoadingOutsideAFrameIsImmediate) {
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_TRUE(SceneManager::GetActiveScene().isLoaded());
    EXPECT_NE(GameObject::Find("inMenu"), nullptr);
    EXPECT_THAT(loaded, ElementsAre("Menu#0"));
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
}

struct LoadCase {
    const char* name;
    bool byIndex;
};

class SceneLoad : public Scenes, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SceneLoad, ReplacesTheSceneAtTheEndOfTheFrame) {
    // Spawned while Menu is active, so the probe belongs to that scene and has to disappear with
    // it.
    Probe* p = Spawn("p");
    Ref<GameObject> old = GameObject::Find("inMenu");
    bool oldAliveInLateUpdate = false;
    // The load is requested in the middle of a frame, which defers it. The old scene must last
    // through LateUpdate and be gone once Frame returns.
    p->on["Update"] = [&] {
        p->on.erase("Update");
        if (GetParam().byIndex)
            SceneManager::LoadScene(1);
        else
            SceneManager::LoadScene("City");
    };
    p->on["LateUpdate"] = [&] {
        p->on.erase("LateUpdate");
        oldAliveInLateUpdate = static_cast<bool>(old);
    };
    // The raw pointer p dangles after the frame, so the check goes through a Ref.
    Ref<Probe> probe(p);
    Frame();

    EXPECT_TRUE(oldAliveInLateUpdate);
    EXPECT_FALSE(old);
    EXPECT_FALSE(probe);
    EXPECT_NE(GameObject::Find("inCity"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "City");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_THAT(loaded, ElementsAre("Menu#0", "City#1"));
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects(),
              std::vector<GameObject*>{GameObject::Find("inCity")});
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneLoad,
                         ::testing::Values(LoadCase{"ByName", false}, LoadCase{"ByIndex", true}),
                         RowName);

// Being kept is a property of the root: the child follows its parent, and an object moved under
// the root later takes on the same fate.
TEST_F(Scenes, ObjectsKeptAcrossLoadsSurviveWithTheirChildren) {
    Probe* keeper = Spawn("keeper");
    GameObject::DontDestroyOnLoad(&keeper->gameObject());
    GameObject* child = GameObject::Create("child", &keeper->transform());
    // An object of the scene moved under a kept one goes where its new root goes.
    GameObject* adopted = GameObject::Create("adopted");
    adopted->transform().SetParent(&keeper->transform());
    Ref<GameObject> refs[] = {&keeper->gameObject(), child, adopted};
    // Four loads, with Menu and City coming round again, show that survival is not limited to the
    // first load. Each load happens between frames and takes effect at once, and the single frame
    // after it gives the 4 updates counted below.
    for (const char* name : {"City", "Garage", "Menu", "City"}) {
        SceneManager::LoadScene(name);
        Frame();
    }
    for (auto& r : refs) EXPECT_TRUE(r);
    EXPECT_EQ(Count("keeper", "OnDestroy"), 0);
    EXPECT_EQ(Count("keeper", "Update"), 4);
    // Survivors are no part of the scene that was loaded, but they do have a scene.
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects(),
              std::vector<GameObject*>{GameObject::Find("inCity")});
    // Kept objects live in a loaded scene of their own, so code that asks an object for its scene
    // gets a valid answer for them as well.
    Scene* kept = keeper->gameObject().scene();
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, &SceneManager::GetActiveScene());
    EXPECT_TRUE(kept->isLoaded());
    EXPECT_EQ(child->scene(), kept);
    EXPECT_EQ(adopted->scene(), kept);
    EXPECT_TRUE(adopted->persistent());
    // The keeper, its child, the adopted object and "inCity". Anything more would be left over
    // from an earlier scene.
    EXPECT_EQ(GameObject::All().size(), 4u);
}

TEST_F(Scenes, ObjectsCreatedWhileTheOldSceneUnloadsGoWithIt) {
    // A farewell effect spawned from OnDestroy belongs to the scene being unloaded.
    GameObject::Find("inMenu")->AddComponent<Probe>("menu")->on["OnDestroy"] = [] {
        GameObject::Create("farewell");
    };
    // Unloading Menu runs the OnDestroy hook, which creates an object halfway through the switch.
    // It has to be swept up with Menu and not end up in City.
    SceneManager::LoadScene("City");
    EXPECT_EQ(GameObject::Find("farewell"), nullptr);
    for (GameObject* go : GameObject::All())
        EXPECT_EQ(go->scene(), &SceneManager::GetActiveScene());
}

// Ten frames of 0.1 s make 1 s. The load resets only the level clock, so a further 0.25 s reads as
// 0.25 since the load but as 1.25 in total game time.
TEST_F(Scenes, LoadRestartsTheTimeSinceLevelLoad) {
    Frames(10, 0.1);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0f, 1e-4f);
    SceneManager::LoadScene("City");
    EXPECT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    Frame(0.25);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.25f, 1e-4f);
    EXPECT_NEAR(Time::time(), 1.25f, 1e-4f);
}

TEST_F(Scenes, KeepingAChildObjectIsRefused) {
    GameObject* root = GameObject::Create("root");
    Ref<GameObject> child = GameObject::Create("child", &root->transform());
    // The call is refused with a warning and changes nothing, so the child still belongs to Menu
    // and is destroyed along with it.
    GameObject::DontDestroyOnLoad(child.get());
    EXPECT_TRUE(Logged(LogType::Warning, "root objects"));
    SceneManager::LoadScene("City");
    EXPECT_FALSE(child);
}

TEST_F(Scenes, BackgroundLoadCompletesOnALaterFrame) {
    Probe* p = Spawn("p");
    // The probe owns the routine and the hooks, and the routine has to outlast the scene switch to
    // see its result.
    GameObject::DontDestroyOnLoad(&p->gameObject());
    std::shared_ptr<AsyncOperation> op;
    int completions = 0;
    std::string sceneAtCompletion;
    p->on["Update"] = [&] {
        p->on.erase("Update");
        op = SceneManager::LoadSceneAsync("Garage");
        // The callback notes the active scene at the moment of completion, which shows that the
        // switch is done before anyone is told about it.
        op->OnCompleted([&](AsyncOperation& o) {
            ++completions;
            sceneAtCompletion = SceneManager::GetActiveScene().name();
        });
    };
    bool routineSawDone = false;
    p->on["Start"] = [&] {
        // The lambda is a temporary that is gone after this statement, so it captures nothing and
        // takes pointers as parameters, which are copied into the coroutine frame. The operation
        // may not exist yet when the routine starts, hence the WaitUntil before the co_await.
        p->StartCoroutine([](std::shared_ptr<AsyncOperation>* op, bool* saw) -> Routine {
            co_await WaitUntil{[op] { return *op != nullptr; }};
            co_await *op;
            *saw = (*op)->isDone() && SceneManager::GetActiveScene().name() == "Garage";
        }(&op, &routineSawDone));
    };
    Frame();
    ASSERT_TRUE(op);
    // The frame that made the request leaves everything as it was: the operation is pending, Menu
    // is active and the Garage builder has not run.
    EXPECT_FALSE(op->isDone());
    EXPECT_LT(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_EQ(builds["Garage"], 0);

    // The second frame does the load: the scene is built once, becomes active, and the operation
    // completes once.
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(sceneAtCompletion, "Garage");
    EXPECT_EQ(builds["Garage"], 1);
    EXPECT_THAT(loaded, ElementsAre("Menu#0", "Garage#2"));

    // The operation completes in the second frame. By the end of this third one the waiting
    // routine must have gone on.
    Frame();
    EXPECT_TRUE(routineSawDone);
    int late = 0;
    op->OnCompleted([&](AsyncOperation&) { ++late; });  // a done operation answers at once
    EXPECT_EQ(late, 1);
    EXPECT_EQ(completions, 1);
}

struct UnknownCase {
    const char* name;
    int how;  // 0: by name, 1: by index, 2: in the background
};

class UnknownScene : public Scenes, public ::testing::WithParamInterface<UnknownCase> {};

// The request is made from within a frame, like a normal deferred load. Whichever way the unknown
// scene is named, the frame must end without unloading Menu.
TEST_P(UnknownScene, LogsAnErrorAndKeepsTheCurrentScene) {
    Ref<GameObject> menuObject = GameObject::Find("inMenu");
    Probe* p = Spawn("p");
    p->on["Update"] = [&] {
        p->on.erase("Update");
        switch (GetParam().how) {
            case 0:
                SceneManager::LoadScene("Nowhere");
                break;
            case 1:
                SceneManager::LoadScene(42);
                break;
            default:
                SceneManager::LoadSceneAsync("Nowhere");
                break;
        }
    };
    Frames(3);
    // A load by index has no name to report, so the log is searched for the number.
    EXPECT_TRUE(Logged(LogType::Error, GetParam().how == 1 ? "42" : "Nowhere"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_TRUE(menuObject);
    EXPECT_THAT(loaded, ElementsAre("Menu#0"));
    // The probe belongs to Menu, so its three updates also show that the scene was never torn
    // down.
    EXPECT_EQ(Count("p", "Update"), 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnknownScene,
                         ::testing::Values(UnknownCase{"ByName", 0}, UnknownCase{"ByIndex", 1},
                                           UnknownCase{"InTheBackground", 2}),
                         RowName);

// Only one load can be pending, and the last request wins. City is not even built for a moment:
// its builder count stays 0 and no event is sent for it.
TEST_F(Scenes, PendingLoadIsReplacedByALaterRequest) {
    Probe* p = Spawn("p");
    p->on["Update"] = [&] {
        p->on.erase("Update");
        SceneManager::LoadScene("City");
        SceneManager::LoadScene("Garage");
    };
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Garage");
    EXPECT_EQ(builds["City"], 0);
    EXPECT_THAT(loaded, ElementsAre("Menu#0", "Garage#2"));
    // The probe went with Menu, so "inGarage" is the only object left.
    EXPECT_THAT(GameObject::All(), ::testing::SizeIs(1));
}

}  // namespace
}  // namespace platform
