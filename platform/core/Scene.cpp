/*
 * Keeps the table of loadable scenes, the active scene and at most one waiting load request. A
 * request with no operation runs at once when no frame is running; otherwise it is stored until
 * ProcessPendingLoad picks it up. Both routes end in DoLoad, which clears out the old scene,
 * builds the new one and then raises sceneLoaded.
 */
#include "platform/core/Scene.h"

#include <map>

#include "platform/base/ClassState.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace platform {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (done_) {
        fn(*this);
        return;
    }
    completed_.push_back(std::move(fn));
}

void AsyncOperation::Complete() {
    if (done_) return;
    done_ = true;
    // The list is moved out and done_ is already set, so a callback that registers another one has
    // it run at once instead of growing the vector being walked.
    auto list = std::move(completed_);
    for (auto& fn : list) fn(*this);
}

namespace {
struct Entry {
    std::string name;
    int buildIndex;
    SceneManager::Builder builder;
};
struct Pending {
    // Held by name, not as an Entry pointer, because a Register call before the load may
    // reallocate the registry.
    std::string name;
    std::shared_ptr<AsyncOperation> op;
    std::int64_t requestFrame = 0;
};
struct State {
    std::vector<Entry> registry;
    // A nameless placeholder with index -1 and handle 0 stands in until the first load, so
    // GetActiveScene has an object to return.
    std::unique_ptr<Scene> active = std::make_unique<Scene>("", -1, 0);
    // Incremented before use, so the first loaded scene gets handle 1. Reset leaves it alone, so
    // handles are not reused afterwards.
    int lastHandle = 0;
    std::unique_ptr<Pending> pending;
};
State& S() {
    static State s;
    return s;
}
const Entry* FindEntry(const std::string& name) {
    for (auto& e : S().registry)
        if (e.name == name) return &e;
    return nullptr;
}
// Register replaces by name only, so two names can share an index; the one registered first is
// found.
const Entry* FindEntry(int index) {
    for (auto& e : S().registry)
        if (e.buildIndex == index) return &e;
    return nullptr;
}

void DoLoad(const Entry& entry) {
    auto& s = S();
    // Must come before the swap below, which destroys the scene this pointer refers to.
    Runtime::UnloadSceneObjects(s.active.get());
    s.active = std::make_unique<Scene>(entry.name, entry.buildIndex, ++s.lastHandle);
    // Marked before the builder runs, so timeSinceLevelLoad reads 0 while the scene is being
    // built.
    Time::MarkSceneLoaded();
    entry.builder(*s.active);
    // isLoaded is false inside the builder and true by the time sceneLoaded listeners run.
    s.active->MarkLoaded();
    SceneManager::sceneLoaded().Invoke(*s.active, LoadSceneMode::Single);
}
}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* go : GameObject::All())
        if (go->scene() == this && !go->transform().parent() && !go->isDestroyed())
            out.push_back(go);
    return out;
}

void SceneManager::Register(const std::string& name, int buildIndex, Builder builder) {
    auto& reg = S().registry;
    for (auto& e : reg) {
        if (e.name == name) {
            e.buildIndex = buildIndex;
            e.builder = std::move(builder);
            return;
        }
    }
    reg.push_back({name, buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(const std::string& name) {
    return FindEntry(name) != nullptr;
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(S().registry.size());
}

static void Request(const Entry* entry, const std::string& what,
                    std::shared_ptr<AsyncOperation> op) {
    if (!entry) {
        Debug::LogError("Scene '" + what +
                        "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    if (!Runtime::InFrame() && !op) {
        DoLoad(*entry);
        return;
    }
    auto p = std::make_unique<Pending>();
    p->name = entry->name;
    p->op = std::move(op);
    p->requestFrame = Time::frameCount();
    // There is a single slot, so a newer request replaces one still waiting.
    S().pending = std::move(p);
}

void SceneManager::LoadScene(const std::string& name) {
    Request(FindEntry(name), name, nullptr);
}
void SceneManager::LoadScene(int index) {
    Request(FindEntry(index), "#" + std::to_string(index), nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    Request(FindEntry(name), name, op);
    return op;
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    Request(FindEntry(index), "#" + std::to_string(index), op);
    return op;
}

Scene& SceneManager::GetActiveScene() {
    return *S().active;
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    static Event<Scene&, LoadSceneMode> e;
    return e;
}

bool SceneManager::HasPendingLoad() {
    return S().pending != nullptr;
}

// A plain request loads on the first call. An async one made in frame 10 is only moved to progress
// 0.9 during frame 10 and loads in frame 11.
void SceneManager::ProcessPendingLoad() {
    auto& s = S();
    if (!s.pending) return;
    // A background load finishes on a later frame than the one that asked for it.
    if (s.pending->op && Time::frameCount() <= s.pending->requestFrame) {
        s.pending->op->SetProgress(0.9f);
        return;
    }
    // The slot is emptied before loading, so a request stored by the builder or a listener
    // survives for the next call.
    auto pending = std::move(s.pending);
    // Looked up afresh, so a builder re-registered since the request is the one used.
    const Entry* entry = FindEntry(pending->name);
    if (!entry) return;
    DoLoad(*entry);
    // Completed last, so callbacks already see the new active scene and run after the sceneLoaded
    // listeners.
    if (pending->op) pending->op->Complete();
}

void SceneManager::Reset() {
    auto& s = S();
    s.registry.clear();
    s.pending.reset();
    s.active = std::make_unique<Scene>("", -1, 0);
    sceneLoaded().Clear();
}
[[maybe_unused]] const bool kSceneManagerStateRegistered =
    platform::ClassState::Register("SceneManager", &SceneManager::Reset);

}  // namespace platform
