/*
 * Checks the audio layer through its list of recorded events and through whether a source reports
 * that it is playing. Clips are registered by name in process-wide state, so the fixture resets it
 * before and after each test. Playing time advances with the frame steps.
 */
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/game_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class AudioTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::Reset();
    }
    void TearDown() override {
        Audio::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(AudioTest, ClipsAreKnownByNameAndTheDeviceRecordsWhatPlays) {
    Audio::RegisterClip("Menu", 2.0f);
    EXPECT_EQ(Audio::Clip("Menu"), Audio::Clip("Menu"));
    EXPECT_FLOAT_EQ(Audio::Clip("Menu")->length, 2.0f);
    GameObject& o = GameObject::Create("Music");
    auto& source = o.AddComponent<AudioSource>();
    source.clip = Audio::Clip("Menu");
    source.volume = 0.5f;
    source.Play();
    // Click was never registered, yet it can be played. The one-shot's volume is scaled by the
    // source's: 0.5 times 0.4 gives the 0.2 expected below.
    source.PlayOneShot(Audio::Clip("Click"), 0.4f);
    source.Stop();
    source.Stop();  // nothing more to stop
    const auto& e = Audio::Events();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].kind, Audio::EventKind::Play);
    EXPECT_EQ(e[0].clip, "Menu");
    EXPECT_EQ(e[1].kind, Audio::EventKind::OneShot);
    EXPECT_FLOAT_EQ(e[1].volume, 0.2f);
    EXPECT_EQ(e[2].kind, Audio::EventKind::Stop);
    GameObject::Destroy(&o);
}

TEST_F(AudioTest, AClipOfKnownLengthEndsUnlessItLoops) {
    Audio::RegisterClip("Beep", 0.5f);
    GameObject& o = GameObject::Create("Source");
    auto& once = o.AddComponent<AudioSource>();
    auto& looped = o.AddComponent<AudioSource>();
    once.clip = looped.clip = Audio::Clip("Beep");
    looped.loop = true;
    once.Play();
    looped.Play();
    // 40 frames are about 0.67 s, past the 0.5 s clip.
    frames.Step(40);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looped.isPlaying());
    o.SetActive(false);
    EXPECT_FALSE(looped.isPlaying()) << "an inactive source falls silent";
    GameObject::Destroy(&o);
}

}  // namespace
