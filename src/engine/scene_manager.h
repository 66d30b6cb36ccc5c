#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/signal.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A scene load or unload under way. Completes during a later frame's scene phase.
class SceneOperation {
public:
    bool IsDone() const { return done_; }
    bool Succeeded() const { return done_ && error_.empty(); }
    const std::string& error() const { return error_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // The scene this operation loaded (null until done, or after it was unloaded).
    Scene* scene() const;
    bool IsCancelled() const { return cancelled_; }

private:
    friend class SceneManager;
    bool done_ = false;
    bool cancelled_ = false;
    std::string error_;
    int sceneHandle_ = 0;
};

// What a scene is made of: code that creates its objects.
using SceneBuilder = std::function<void(Scene&)>;

// Scenes by name and build index. Loads and unloads are queued and complete in
// the scene phase of a later frame, in the order asked, so code that starts one
// and then waits behaves the same everywhere.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const;
    std::string NameOfBuildIndex(int buildIndex) const;

    // An unknown scene returns an operation that is already done and failed.
    std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene* scene);
    // Drops a queued load that has not completed yet.
    void Cancel(const std::shared_ptr<SceneOperation>& op);

    Scene* GetActiveScene() const;
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    Scene* GetSceneByHandle(int handle) const;
    // Loaded scenes in load order (not counting the kept-objects scene).
    std::vector<Scene*> LoadedScenes() const;
    int sceneCount() const { return static_cast<int>(LoadedScenes().size()); }
    // The scene that holds the objects kept across scene changes.
    Scene& KeptScene() { return *kept_; }
    // The scene new objects go to: the one being built, else the active one.
    Scene& SceneForNewObjects();

    // Readable from any thread (the log hook reads it).
    std::string ActiveSceneNameThreadSafe() const;

    Signal<Scene&, LoadSceneMode> sceneLoaded;
    Signal<Scene&> sceneUnloaded;
    Signal<Scene&> activeSceneChanged;

    // Runs the queued operations; called once per frame by the runtime.
    void ProcessQueue();
    // Destroys every scene (runtime shutdown).
    void UnloadEverything();
    // Frees the scenes whose unload finished; called at the destroy flush.
    void FlushUnloaded();

private:
    struct Entry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    struct Pending {
        bool load;
        std::string name;
        LoadSceneMode mode;
        int unloadHandle;
        std::shared_ptr<SceneOperation> op;
    };

    const Entry* FindEntry(const std::string& name) const;
    void CompleteLoad(Pending& p);
    void CompleteUnload(Pending& p);
    void BeginUnload(Scene& scene);
    void PublishActiveName();

    std::vector<Entry> entries_;
    std::vector<Pending> queue_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Scene>> unloaded_;
    std::unique_ptr<Scene> kept_;
    std::unique_ptr<Scene> untitled_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    int nextHandle_ = 1;
    mutable std::mutex nameMutex_;
    std::string activeName_;
};

}  // namespace engine
