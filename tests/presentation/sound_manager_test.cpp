/*
 * Checks the sound manager against the audio event log: which one-shot sounds are played and how
 * loudly, when the music runs, and which clip a sound gets. The fixture creates only the preloaded
 * assets; a test stores its settings first and then calls StartApp, because the player object
 * reads them at that point. QuitApp followed by reopening the store stands for a new start of the
 * app. The last test follows the shared sound object as its scene is unloaded.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/settings_store.h"
#include "presentation/preloaded_assets.h"
#include "presentation/sound_manager.h"
#include "profile/player_manager.h"
#include "support/engine_fixture.h"
#include "support/fake_platform.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

using engine::Audio;
using engine::GameObject;

namespace {

class SoundManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::Reset();
        engine::SettingsStore::Open(home.Path());
        // The clip table comes first, since the manager looks its clips up there. Player and
        // manager wait for StartApp.
        assetsObject = &GameObject::Create("PreloadedAssets");
        assetsObject->AddComponent<PreloadedAssets>();
    }
    void TearDown() override {
        // A test that ends after QuitApp, or never calls StartApp, leaves null pointers here,
        // hence the first half of the check.
        for (GameObject* o : {player, manager, assetsObject})
            if (o && o->IsAlive()) GameObject::Destroy(o);
        frames.Step(1);
        Audio::Reset();
        EngineTest::TearDown();
    }
    // The player object reads "Music" and "SFX" before its first frame, as at a start of the app.
    void StartApp() {
        player = &GameObject::Create("PlayerManager");
        player->AddComponent<PlayerManager>();
        manager = &GameObject::Create("SoundManager");
        auto& sm = manager->AddComponent<SoundManager>();
        // The clip and the loop flag are in place before the first frame, so the music can start
        // within the two steps below.
        sm.MusicAudioSource->clip = Audio::Clip("MenuMusic");
        sm.MusicAudioSource->loop = true;
        frames.Step(2);
    }
    void QuitApp() {
        GameObject::Destroy(player);
        GameObject::Destroy(manager);
        frames.Step(1);
        // Cleared so that TearDown does not touch the destroyed objects.
        player = manager = nullptr;
    }
    // Goes through the shared instance and not through the manager field, so it reaches whichever
    // manager is in charge. Needs StartApp first.
    SoundManager& Sounds() { return *SoundManager::instance.Get(); }
    bool MusicPlays() { return Sounds().MusicAudioSource->isPlaying(); }
    // Counts over the whole test, because the event log is reset only in SetUp and TearDown.
    size_t OneShots(const std::string& clip) {
        return std::count_if(Audio::Events().begin(), Audio::Events().end(), [&](const Audio::Event& e) {
            return e.kind == Audio::EventKind::OneShot && e.clip == clip;
        });
    }

    testing_support::TempDir home;
    testing_support::FakePlatform platform;
    testing_support::LogCapture log{true};
    GameObject* assetsObject = nullptr;
    GameObject* player = nullptr;
    GameObject* manager = nullptr;
};

TEST_F(SoundManagerTest, WithSoundsOffNoSoundObjectIsEverMade) {
    // Has to be stored before StartApp; the player object would otherwise start with sounds on.
    engine::Settings().SetInt("SFX", 0);
    StartApp();
    Sounds().PlaySound(Sound::Click);
    Sounds().PlaySound(Sound::Star);
    EXPECT_FALSE(Sounds().oneShotGameObject);
    // Searched by name as well, since an empty handle alone would not rule out an object that was
    // made and then lost.
    EXPECT_EQ(GameObject::Find("Sound"), nullptr);
    EXPECT_EQ(OneShots("ClickSound"), 0u);
}

TEST_F(SoundManagerTest, StarSoundPlaysQuietlyAndTheNextSoundAtFullVolume) {
    StartApp();
    // The quiet sound goes first on purpose: a volume of 0.2 left on the shared object would show
    // up in the click that follows.
    Sounds().PlaySound(Sound::Star);
    Sounds().PlaySound(Sound::Click);
    ASSERT_TRUE(Sounds().oneShotGameObject);
    EXPECT_EQ(Sounds().oneShotGameObject->name(), "Sound");
    std::vector<Audio::Event> shots;
    for (const auto& e : Audio::Events())
        if (e.kind == Audio::EventKind::OneShot) shots.push_back(e);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip, "StarSound");
    EXPECT_FLOAT_EQ(shots[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(shots[1].volume, 1.0f);
    EXPECT_FLOAT_EQ(shots[1].dopplerLevel, 0.0f);
}

TEST_F(SoundManagerTest, MusicFollowsTheStoredSettingAcrossARestart) {
    StartApp();
    EXPECT_TRUE(MusicPlays()) << "first start: music on by default";
    Sounds().ToggleMusic();
    EXPECT_FALSE(MusicPlays());
    Sounds().ToggleMusic();
    EXPECT_TRUE(MusicPlays()) << "two toggles return to the first state";

    engine::Settings().SetInt("Music", 0);
    // SetInt writes the store, and this call makes the player object apply the new value to the
    // music already running.
    PlayerManager::Instance()->UpdateMusicSettings();
    EXPECT_FALSE(MusicPlays()) << "the setting applies at once";
    Sounds().ToggleMusic();
    EXPECT_FALSE(MusicPlays()) << "no toggling while music is off";
    QuitApp();

    engine::SettingsStore::Open(home.Path());  // the next start reads the file again
    StartApp();
    EXPECT_FALSE(MusicPlays());
    // Written while the music is off and not applied by a call, so it is the next start that has
    // to pick it up.
    engine::Settings().SetInt("Music", 1);
    QuitApp();
    engine::SettingsStore::Open(home.Path());
    StartApp();
    EXPECT_TRUE(MusicPlays());
}

TEST_F(SoundManagerTest, ANewManagerTakesOverAndClipsComeFromTheFirstRow) {
    StartApp();
    // The old object is remembered for the check below, while manager moves to the new one so that
    // TearDown destroys the survivor.
    GameObject* older = manager;
    manager = &GameObject::Create("SoundManager2");
    auto& newer = manager->AddComponent<SoundManager>();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "More than one instance of SoundManager found"));
    // No frame has run in between: the older object is gone as soon as the newer component has
    // been added.
    EXPECT_FALSE(older->IsAlive());
    EXPECT_EQ(SoundManager::instance.Get(), &newer);

    auto& rows = PreloadedAssets::instance->soundAudioClipArray;
    // Two rows for the same sound go to opposite ends of the table, so the result tells the search
    // order. The first match from the front wins, FirstShot over SecondShot.
    rows.insert(rows.begin(), SoundAudioClip{"first", Sound::Shoot, Audio::Clip("FirstShot")});
    rows.push_back(SoundAudioClip{"second", Sound::Shoot, Audio::Clip("SecondShot")});
    EXPECT_EQ(newer.GetAudioClip(Sound::Shoot)->name, "FirstShot");
    // Removes each Shoot row, including those the table held before. With none left, the lookup
    // gives null and logs an error.
    std::erase_if(rows, [](const SoundAudioClip& r) { return r.sound == Sound::Shoot; });
    EXPECT_EQ(newer.GetAudioClip(Sound::Shoot), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Sound Shoot not found!"));
}

}  // namespace

#include "engine/runtime.h"
#include "engine/scene.h"

namespace {

TEST_F(SoundManagerTest, TheSoundObjectIsMadeAgainOnceItsSceneIsGone) {
    StartApp();
    // Keeps the manager out of the scenes, so that it lives on when ScreenA is unloaded.
    engine::GameObject::DontDestroyOnLoad(manager);
    engine::SceneManager& scenes = runtime().scenes();
    scenes.RegisterScene("ScreenA", 90, [](engine::Scene&) {});
    scenes.RegisterScene("ScreenB", 91, [](engine::Scene&) {});
    auto load = scenes.LoadSceneAsync("ScreenA", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(frames.StepUntil([&] { return load->IsDone(); }, 10));
    scenes.SetActiveScene(load->scene());
    Sounds().PlaySound(Sound::Click);
    ASSERT_TRUE(Sounds().oneShotGameObject);
    EXPECT_EQ(Sounds().oneShotGameObject->scene(), load->scene()) << "made in the active scene";

    auto other = scenes.LoadSceneAsync("ScreenB", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(frames.StepUntil([&] { return other->IsDone(); }, 10));
    // ScreenB becomes active before ScreenA goes, which gives the next sound a live scene to be
    // made in.
    scenes.SetActiveScene(other->scene());
    auto unload = scenes.UnloadSceneAsync("ScreenA");
    ASSERT_TRUE(frames.StepUntil([&] { return unload->IsDone(); }, 10));
    EXPECT_FALSE(Sounds().oneShotGameObject) << "went with its scene";
    Sounds().PlaySound(Sound::Click);
    ASSERT_TRUE(Sounds().oneShotGameObject);
    EXPECT_EQ(Sounds().oneShotGameObject->scene(), other->scene());
    // One click from each sound object; the first stays counted although its object went with
    // ScreenA.
    EXPECT_EQ(OneShots("ClickSound"), 2u);
}

}  // namespace
