/*
 * Keeps the registered scene builders and the loaded scenes, and carries out queued loads and
 * unloads when ProcessQueue runs in the frame. A valid request only joins queue_ and hands back a
 * shared operation that later reports the outcome. A load builds the scene, makes it active if
 * called for, announces that, wakes its roots and raises sceneLoaded. An unload moves the scene to
 * unloaded_, where it stays until FlushUnloaded so that its destroyed roots can still be erased
 * from it. kept_ stands apart from scenes_, so a change of scene leaves it in place.
 */
#include "engine/scene_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {

Scene* SceneOperation::scene() const {
    Runtime* rt = Runtime::Current();
    // Looks the scene up by handle on each call, so after an unload the result is null, not a
    // dangling pointer. A handle of 0 means no load has completed for this operation.
    return rt && sceneHandle_ ? rt->scenes().GetSceneByHandle(sceneHandle_) : nullptr;
}

SceneManager::SceneManager() : kept_(std::make_unique<Scene>("DontDestroyOnLoad", -1, -1)) { kept_->loaded_ = true; }

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder) {
    for (auto& e : entries_)
        if (e.name == name) {
            e.buildIndex = buildIndex;
            e.builder = std::move(builder);
            return;
        }
    entries_.push_back(Entry{name, buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(const std::string& name) const { return FindEntry(name) != nullptr; }

std::string SceneManager::NameOfBuildIndex(int buildIndex) const {
    for (const auto& e : entries_)
        if (e.buildIndex == buildIndex) return e.name;
    return {};
}

const SceneManager::Entry* SceneManager::FindEntry(const std::string& name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneOperation>();
    if (!FindEntry(name)) {
        // An unknown name queues nothing: the operation is returned already done, so a caller
        // waiting on it goes on at once and finds the error.
        op->done_ = true;
        op->error_ = "Scene '" + name + "' couldn't be loaded because it has not been added to the build settings";
        Log::Error(op->error_);
        return op;
    }
    queue_.push_back(Pending{true, name, mode, 0, op});
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        auto op = std::make_shared<SceneOperation>();
        op->done_ = true;
        op->error_ = "Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded";
        Log::Error(op->error_);
        return op;
    }
    return LoadSceneAsync(name, mode);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<SceneOperation>();
    if (!scene || !scene->isLoaded() || scene == kept_.get()) {
        op->done_ = true;
        op->error_ = "Scene to unload is invalid";
        return op;
    }
    // Keeps the handle, not the pointer, since the scene may be gone when the queue runs. The load
    // mode is not read for an unload.
    queue_.push_back(Pending{false, scene->name(), LoadSceneMode::Single, scene->handle(), op});
    return op;
}

void SceneManager::Cancel(const std::shared_ptr<SceneOperation>& op) {
    if (!op || op->done_) return;
    // While ProcessQueue runs, a pending entry sits in its local list and is not found here; done_
    // then makes the loop there skip it.
    std::erase_if(queue_, [&](const Pending& p) { return p.op == op; });
    op->cancelled_ = true;
    op->done_ = true;
    op->error_ = "cancelled";
}

Scene* SceneManager::GetActiveScene() const { return active_; }

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded() || scene == kept_.get()) return false;
    if (active_ == scene) return true;
    active_ = scene;
    PublishActiveName();
    activeSceneChanged.Invoke(*scene);
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->isLoaded() && s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByHandle(int handle) const {
    for (const auto& s : scenes_)
        if (s->handle() == handle && s->isLoaded()) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_)
        if (s->isLoaded()) out.push_back(s.get());
    return out;
}

Scene& SceneManager::SceneForNewObjects() {
    // While a builder runs, new objects go to the scene being built, even when another scene is
    // active.
    if (building_) return *building_;
    if (active_) return *active_;
    // Nothing loaded yet: an untitled scene takes the objects, as an empty game would.
    auto scene = std::make_unique<Scene>("", -1, nextHandle_++);
    scene->loaded_ = true;
    active_ = scene.get();
    scenes_.push_back(std::move(scene));
    PublishActiveName();
    return *active_;
}

std::string SceneManager::ActiveSceneNameThreadSafe() const {
    std::lock_guard<std::mutex> lock(nameMutex_);
    return activeName_;
}

void SceneManager::PublishActiveName() {
    // Other threads read this copy of the name, so they need not touch active_ or a Scene that may
    // be freed meanwhile.
    std::lock_guard<std::mutex> lock(nameMutex_);
    activeName_ = active_ ? active_->name() : std::string();
}

void SceneManager::ProcessQueue() {
    std::vector<Pending> work;
    // Requests made by builders or listeners during the loop land in the emptied queue_ and wait
    // for the next frame.
    work.swap(queue_);
    for (auto& p : work) {
        if (p.op->done_) continue;
        if (p.load) CompleteLoad(p);
        else CompleteUnload(p);
    }
}

void SceneManager::CompleteLoad(Pending& p) {
    const Entry* entry = FindEntry(p.name);
    if (p.mode == LoadSceneMode::Single) {
        // A copy, because BeginUnload erases from scenes_.
        std::vector<Scene*> old = LoadedScenes();
        for (Scene* s : old) BeginUnload(*s);
        active_ = nullptr;
    }
    auto owned = std::make_unique<Scene>(entry->name, entry->buildIndex, nextHandle_++);
    Scene& scene = *owned;
    scenes_.push_back(std::move(owned));
    Scene* outer = building_;
    building_ = &scene;
    SceneBuilder builder = entry->builder;  // the builder may register scenes
    if (builder) builder(scene);
    building_ = outer;
    // Set only after the builder has returned, so lookups by name or handle do not find a
    // half-built scene.
    scene.loaded_ = true;
    if (p.mode == LoadSceneMode::Single || !active_) {
        active_ = &scene;
        PublishActiveName();
    }
    // Announce the new active scene before its objects wake, so that whatever their
    // Awake starts (a first request, say) follows the announcement.
    if (active_ == &scene) activeSceneChanged.Invoke(scene);
    // Awake may move a root away (kept across scene changes) or add roots: wake the
    // roots the builder made, by handle, whatever the list looks like meanwhile.
    std::vector<Handle<GameObject>> roots;
    roots.reserve(scene.roots_.size());
    for (auto& r : scene.roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (GameObject* o = r.Get()) o->PropagateActivation();
    // Marked done before sceneLoaded is raised, so a listener finds the operation finished and its
    // scene available.
    p.op->done_ = true;
    p.op->sceneHandle_ = scene.handle();
    sceneLoaded.Invoke(scene, p.mode);
}

void SceneManager::CompleteUnload(Pending& p) {
    // Two unloads of one scene may be queued together: the first takes it out of scenes_, and the
    // second ends here with an error.
    Scene* scene = GetSceneByHandle(p.unloadHandle);
    if (!scene) {
        p.op->done_ = true;
        p.op->error_ = "Scene to unload is no longer loaded";
        return;
    }
    BeginUnload(*scene);
    p.op->done_ = true;
}

void SceneManager::BeginUnload(Scene& scene) {
    // Cleared first, so that the search below for another active scene passes this one by.
    scene.loaded_ = false;
    for (size_t i = scene.roots_.size(); i-- > 0;) GameObject::Destroy(scene.roots_[i].get());
    if (active_ == &scene) {
        active_ = nullptr;
        for (const auto& s : scenes_)
            if (s->isLoaded()) {
                active_ = s.get();
                break;
            }
        PublishActiveName();
        if (active_) activeSceneChanged.Invoke(*active_);
    }
    // Searched for only now, since listeners called above may have changed scenes_. Ownership then
    // moves to unloaded_, which keeps the reference valid for sceneUnloaded.
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it != scenes_.end()) {
        unloaded_.push_back(std::move(*it));
        scenes_.erase(it);
    }
    sceneUnloaded.Invoke(scene);
}

void SceneManager::FlushUnloaded() { unloaded_.clear(); }

void SceneManager::UnloadEverything() {
    queue_.clear();
    for (Scene* s : LoadedScenes()) BeginUnload(*s);
    // kept_ is not among LoadedScenes, so its roots are destroyed separately; the scene object
    // itself stays.
    for (size_t i = kept_->roots_.size(); i-- > 0;) GameObject::Destroy(kept_->roots_[i].get());
}

}  // namespace engine
