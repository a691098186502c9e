#pragma once
// The frame loop: runs one frame of every live object in the fixed order and owns the scene
// objects. Platform services (physics, tweens, rendering, input) hook in as systems.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class GameObject;
class Scene;

enum class SystemPhase {
    Input,       // start of the frame, after native messages
    FixedStep,   // after each round of FixedUpdate (the physics step)
    FixedSteps,  // once a frame after its last fixed step (or none), before Update
    Update,      // after Update, before routines resume (tweens, delayed calls)
    LateUpdate,  // after LateUpdate
    Render,      // drawing, before OnGUI
    Gui,         // after OnGUI (present the overlay)
    EndOfFrame,  // after deferred destruction and a pending scene load
};

class Runtime {
  public:
    // Runs one whole frame.
    static void Step();
    // True while Step is running.
    static bool InFrame();

    // Adds a per-frame hook; the id removes it again. Hooks of one phase run in added order.
    static int AddSystem(SystemPhase phase, std::function<void()> fn);
    static void RemoveSystem(int id);
    // True while the hook is registered (Shutdown drops every hook; services re-add theirs).
    static bool HasSystem(int id);

    // Tells every live component the app was paused or resumed.
    static void Pause(bool paused);
    // Tells every live component the app is quitting.
    static void BroadcastQuit();
    // Destroys every object of the scene that does not survive loads.
    static void UnloadSceneObjects(Scene* scene);
    // Destroys every object, stops every routine and drops every system (process end, tests).
    static void Shutdown();

    // Number of live objects and of components receiving frame calls.
    static std::size_t ObjectCount();
    static std::size_t LiveComponentCount();

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    static void Adopt(std::unique_ptr<GameObject> obj);
    // Every object in creation order; destroyed ones leave null slots until the list is
    // squeezed, so readers skip nulls.
    static const std::vector<std::unique_ptr<GameObject>>& Objects();
    static void Disown(GameObject* obj);
    static void MakeLive(Component* c);
    static void MakeDormant(Component* c);
    // Drops c from the list of one hook it turned out not to use.
    static void LeaveHook(Component* c, FrameHook hook);
    static void QueueStart(Component* c);
    static void QueueDestroy(GameObject* obj);
    static void QueueDestroy(Component* c);
    static void DestroyNow(GameObject* obj);
    static void DestroyComponentNow(Component* c);
    static void RunStarts();
    static void ProcessDestroyQueue();
    static void Compact();
    template <typename F>
    static void ForEachLive(F&& call);
    template <typename F>
    static void ForEachHooked(FrameHook hook, F&& call);
};

}  // namespace platform
