#pragma once
// Scenes registered by name and build index, each made by a builder; loading replaces the
// active scene at the end of the frame, keeping the objects marked to survive loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace platform {

class GameObject;

// Progress of something that finishes on a later frame (a background scene load, a request).
class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : progress_; }
    // Raised once when the operation finishes (at once if it already has).
    void OnCompleted(std::function<void(AsyncOperation&)> fn);
    void Complete();
    void SetProgress(float p) { progress_ = p; }

  private:
    bool done_ = false;
    float progress_ = 0;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

class Scene {
  public:
    Scene(std::string name, int buildIndex, int handle)
        : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    // Root objects of this scene in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;

    void MarkLoaded() { loaded_ = true; }

  private:
    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = false;
};

enum class LoadSceneMode { Single };

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    // Makes a scene loadable by name and build index.
    static void Register(const std::string& name, int buildIndex, Builder builder);
    static bool IsRegistered(const std::string& name);
    static int sceneCountInBuildSettings();

    // Loads at the end of this frame (at once when no frame is running).
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    // Loads in the background; the operation completes on a later frame.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static Scene& GetActiveScene();
    // Raised after a scene has been built: (scene, mode).
    static Event<Scene&, LoadSceneMode>& sceneLoaded();

    // The frame loop calls this at the end of every frame.
    static void ProcessPendingLoad();
    static bool HasPendingLoad();
    static void Reset();
};

}  // namespace platform
