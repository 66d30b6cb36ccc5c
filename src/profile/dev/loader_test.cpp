/*
 * Lets a developer pick a track in three lists, load it and make copies of it. Load builds the key
 * and starts LoadIE, which stores the result in HUUH; Create works only after that has succeeded.
 * The status label follows the steps, and a panel without a label works the same.
 */
#include "profile/dev/loader_test.h"

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/label.h"
#include "profile/dev/developer_access.h"

namespace {

std::string Caption(const engine::Handle<engine::Dropdown>& list) {
    const engine::Dropdown* dropdown = list.Get();
    if (dropdown == nullptr || dropdown->options().empty()) {
        return {};
    }
    // A negative value becomes a huge index in the cast, so the bounds test below also catches it
    // and gives an empty caption.
    const auto index = static_cast<std::size_t>(dropdown->value());
    return index < dropdown->options().size() ? dropdown->options()[index].text : std::string();
}

}  // namespace

void LoaderTest::Awake() { DeveloperAccess::Admit(*this, "LoaderTest"); }

// Captions "A", "B" and "C" give the prefix followed by "A_B_C.json"; a missing caption leaves its
// place empty.
std::string LoaderTest::TrackKey() const {
    return std::string(engine::Assets::kTrackKeyPrefix) + Caption(arenaId) + "_" + Caption(trackId) + "_" +
           Caption(discipline) + ".json";
}

void LoaderTest::SetStatus(const std::string& text) {
    if (engine::Label* label = status.Get()) {
        label->SetText(text);
    }
}

void LoaderTest::Load() {
    if (HUUH) {
        return;
    }
    SetStatus("loading");
    path = TrackKey();
    engine::StartCoroutine(*this, LoadIE(path));
}

// The key is the coroutine's own copy, so a later change to path does not affect it.
engine::Routine LoaderTest::LoadIE(std::string key) {
    qq = engine::Assets::LoadTrackAsync(key);
    co_await engine::WaitFor(qq);
    if (qq->Succeeded()) {
        // Makes its own copy of the JSON, which stays valid after qq is released below.
        HUUH = std::make_shared<const nlohmann::json>(qq->Json());
        SetStatus("loaded");
    } else {
        SetStatus("failed to load");
    }
    qq.reset();
}

void LoaderTest::Create() {
    if (!HUUH) {
        engine::Log::Error("Cant create . Object is null");
        return;
    }
    path = TrackKey();
    // A deep copy, so each entry is independent of HUUH.
    created.push_back(std::make_shared<const nlohmann::json>(*HUUH));
    SetStatus("created");
}

void LoaderTest::Destroy() {
    engine::SceneManager& scenes = engine::Runtime::Get().scenes();
    // With no active scene nothing is reloaded.
    if (engine::Scene* active = scenes.GetActiveScene()) {
        scenes.LoadSceneAsync(active->buildIndex(), engine::LoadSceneMode::Single);
    }
}
