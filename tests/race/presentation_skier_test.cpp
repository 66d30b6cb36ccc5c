/*
 * Starts races on shipped tracks and checks what a skier shows and sounds like: outfit colours and
 * fades on its materials, animator flags, effects, position label, missed shots and audio. Colours
 * travel from the match entry to the skier's data and from there to its materials, where the tests
 * read them back. By the fixture's order, the first skier is the local one and the second a
 * computer skier. The sound tests compare the engine's audio event log, so they clear it after the
 * set-up and before the calls they count.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/ui/label.h"
#include "presentation/preloaded_assets.h"
#include "presentation/sound_manager.h"
#include "presentation_fixture.h"
#include "profile/player_manager.h"
#include "race/alpha_distance.h"
#include "race/character_animation.h"
#include "race/effects_control.h"
#include "race/effects_handler.h"
#include "race/effects_starter.h"
#include "race/local_player.h"
#include "race/model_materials.h"
#include "race/opponent_info.h"
#include "race/player_world_canvas.h"
#include "race/sound_handler.h"
#include "race/sound_trigger.h"
#include "support/log_capture.h"

namespace {

using race::ModelMaterials;

// Gives each part its own green value, so a colour painted into the wrong slot is noticed, while
// red and blue tell one nation from another. A base of 0.2 makes the suit (0.2, 0.1, 0.8) and the
// skis (0.2, 0.25, 0.8). Alpha starts at 1 throughout, which the fade test relies on.
EquipmentColor Nation(float base) {
    auto c = [base](float k) { return engine::Color(base, k, 1.0f - base, 1.0f); };
    EquipmentColor e;
    e.Suit = c(0.1f);
    e.Chest = c(0.2f);
    e.Waist = c(0.3f);
    e.Gloves = c(0.4f);
    e.Skin = c(0.5f);
    e.Beard = c(0.6f);
    e.BootsInner = c(0.7f);
    e.BootsOuter = c(0.8f);
    e.Rifle = c(0.9f);
    e.Poles = c(0.15f);
    e.Skis = c(0.25f);
    return e;
}

// Reads the colour from the renderer's own material, so the tests see what is drawn with and not
// what was asked for.
engine::Color ColorOf(const std::shared_ptr<race::ModelRenderer>& r, int slot) {
    return r->material(slot)->GetColor(ModelMaterials::color);
}

class SkierPresentationTest : public race_test::PresentationTest {
protected:
    // The same number goes into the match record and picks the track, so the two cannot disagree
    // on the discipline; the tests here use 1 for Individual and 2 for Sprint. The local skier
    // comes on top of the computers, so two computers make three skiers.
    race::GameplayManager& Start(int discipline, int computers) {
        nlohmann::json record = race_test::MatchRecord(discipline, computers);
        return StartRaceWithScreen(record, ShippedTrack(1, 0, static_cast<race::DisciplineType>(discipline)));
    }
};

TEST_F(SkierPresentationTest, EverySkierWearsItsNationsColoursOnItsOwnMaterials) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager = Start(2, 2);
    // The match flow fills the colours from the nation table; here each entry gets its own.
    frames.Step();
    // The race is already running, so changing the entries alone is not enough: the colours are
    // applied again by hand below. Bases 0.2, 0.4 and 0.6 keep the three skiers apart.
    for (size_t i = 0; i < match->Opponents.size(); ++i)
        match->Opponents[i]->colors = Nation(0.2f * static_cast<float>(i + 1));
    for (race::Player* s : Skiers())
        if (ModelMaterials* m = s->GetComponent<ModelMaterials>()) m->ApplyColors(s->data->opponentInfo->colors);
    ASSERT_EQ(Skiers().size(), 3u);
    for (race::Player* s : Skiers()) {
        // Adds the skier's name to any failure below, as the same checks run for each one.
        SCOPED_TRACE(s->data->opponentInfo->name);
        const EquipmentColor& e = s->data->opponentInfo->colors;
        const ModelMaterials* m = s->GetComponent<ModelMaterials>();
        ASSERT_NE(m, nullptr);
        // Pairs body slots with outfit parts; the suit fills two of them, 4 and 6. The two slots
        // missing from the table are checked separately and must stay white.
        const struct {
            int slot;
            engine::Color expected;
        } body[] = {{0, e.Skin},   {1, e.Beard}, {3, e.BootsOuter}, {4, e.Suit},
                    {5, e.Gloves}, {6, e.Suit},  {8, e.BootsInner}};
        for (const auto& b : body) EXPECT_EQ(ColorOf(m->bodyRenderer, b.slot), b.expected) << "body slot " << b.slot;
        // Slots 2 and 7 carry no outfit colour.
        EXPECT_EQ(ColorOf(m->bodyRenderer, 2), engine::Color(1.0f));
        EXPECT_EQ(ColorOf(m->bodyRenderer, 7), engine::Color(1.0f));
        // The rifle's colour sits in the gun's slot 1, not in slot 0.
        EXPECT_EQ(ColorOf(m->gunRenderer, 1), e.Rifle);
        EXPECT_EQ(ColorOf(m->leftPoleRenderer, 0), e.Poles);
        EXPECT_EQ(ColorOf(m->rightPoleRenderer, 0), e.Poles);
        EXPECT_EQ(ColorOf(m->leftSkiRenderer, 0), e.Skis);
        EXPECT_EQ(ColorOf(m->rightSkiRenderer, 0), e.Skis);
    }
    (void)manager;
}

TEST_F(SkierPresentationTest, SpawnedSkiersArePaintedFromTheirEntryBeforeTheirFirstFrame) {
    testing_support::LogCapture log(true);
    // The race is put together by hand instead of through Start, because the colours have to be in
    // the entries before the scene is built.
    nlohmann::json record = race_test::MatchRecord(2, 1);
    std::string error;
    match = race::MatchInfo::FromJson(record.dump(), &error);
    ASSERT_TRUE(match) << error;
    match->Opponents[0]->colors = Nation(0.3f);
    match->Opponents[1]->colors = Nation(0.9f);
    match->trackToSpawn = ShippedTrack(1, 0, race::DisciplineType::Sprint);
    // The scene builder is handed only the scene, so the match is published here before the scene
    // is loaded.
    race::MatchInfo::instance = match;
    runtime().scenes().RegisterScene("RaceScene", 5, [](engine::Scene& s) { race::RaceSceneBuilder::Build(s); });
    runtime().scenes().LoadSceneAsync("RaceScene");
    frames.Step(3);
    const auto skiers = Skiers();
    ASSERT_EQ(skiers.size(), 2u);
    for (race::Player* s : skiers) {
        const ModelMaterials* m = s->GetComponent<ModelMaterials>();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(ColorOf(m->bodyRenderer, 4), s->data->opponentInfo->colors.Suit);
        EXPECT_TRUE(m->bodyRenderer->material(4)->keepOutOfScene);
    }
    // The bases 0.3 and 0.9 give different suits, so equal colours here would mean that both
    // skiers paint one shared material.
    EXPECT_NE(ColorOf(skiers[0]->GetComponent<ModelMaterials>()->bodyRenderer, 4),
              ColorOf(skiers[1]->GetComponent<ModelMaterials>()->bodyRenderer, 4));
}

TEST_F(SkierPresentationTest, FadesChangeOnlyTheAlphaAndStopOnceRenderingIsOff) {
    testing_support::LogCapture log(true);
    Start(2, 1);
    frames.Step();
    race::Player* npc = Skiers()[1];
    ModelMaterials* m = npc->GetComponent<ModelMaterials>();
    m->ApplyColors(Nation(0.4f));
    const EquipmentColor e = Nation(0.4f);
    // Fades from the full alpha of the colours just applied down to 0.1 over two seconds.
    m->ApplyAlpha(0.1f, 2.0f);
    frames.StepSeconds(1.0);
    // Half way through, the alpha only has to lie strictly between the two ends, so the shape of
    // the fade is left open.
    const float halfway = ColorOf(m->bodyRenderer, 4).a;
    EXPECT_GT(halfway, 0.1f);
    EXPECT_LT(halfway, 1.0f);
    // Brings the total to 2.1 s, just past the end of the fade.
    frames.StepSeconds(1.1);
    // Every body slot fades, including the two that carry no outfit colour.
    for (int slot = 0; slot < ModelMaterials::kBodySlots; ++slot)
        EXPECT_FLOAT_EQ(ColorOf(m->bodyRenderer, slot).a, 0.1f);
    // Skis and poles keep their colours; only their alpha follows the fade.
    EXPECT_EQ(engine::Vector3(ColorOf(m->leftSkiRenderer, 0)), engine::Vector3(e.Skis));
    EXPECT_FLOAT_EQ(ColorOf(m->leftSkiRenderer, 0).a, 0.1f);
    EXPECT_EQ(engine::Vector3(ColorOf(m->rightPoleRenderer, 0)), engine::Vector3(e.Poles));
    EXPECT_FLOAT_EQ(ColorOf(m->rightPoleRenderer, 0).a, 0.1f);
    // Takes effect within the call: no frame is stepped before the checks.
    m->ApplyAlphaImmediate(0.7f);
    EXPECT_FLOAT_EQ(ColorOf(m->gunRenderer, 0).a, 0.7f);
    EXPECT_EQ(ColorOf(m->gunRenderer, 1), engine::Color(e.Rifle.r, e.Rifle.g, e.Rifle.b, 0.7f));

    m->DisableRendering();
    EXPECT_FALSE(m->bodyRenderer->enabled());
    EXPECT_FALSE(m->rightSkiRenderer->enabled());
    // With rendering off, both the immediate change and the timed fade must be ignored. The wait
    // of 0.3 s is three times the fade's length, so a fade that did run would have reached 0 by
    // then, yet the alpha stays at the 0.7 set earlier.
    m->ApplyAlphaImmediate(0.3f);
    m->ApplyAlpha(0.0f, 0.1f);
    frames.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(ColorOf(m->gunRenderer, 1).a, 0.7f);
}

TEST_F(SkierPresentationTest, GroundFlagsReachTheAnimatorOnlyWhenTheyChange) {
    // No race is needed here: a bare object with an animator is enough, and the test destroys it
    // itself at the end.
    engine::GameObject& o = engine::GameObject::Create("Skier");
    engine::Animator& animator = o.AddComponent<engine::Animator>();
    race::CharacterAnimation& anim = o.AddComponent<race::CharacterAnimation>();
    anim.animator = &animator;
    using G = race::GroundType;
    struct Step {
        G ground;
        bool steep;
        std::vector<std::pair<std::string, float>> writes;
    };
    // Each row lists the exact writes expected, in order, with flags recorded as 1 or 0. The first
    // row writes all four because nothing has been sent yet; later rows hold only what differs.
    // From steep uphill to downhill, Flat is already 0 and so is not written again.
    const std::vector<Step> steps = {
        {G::FLAT, false, {{"Down", 0.0f}, {"Up", 0.0f}, {"Flat", 1.0f}, {"IsSteepHill", 0.0f}}},
        {G::FLAT, false, {}},
        {G::UPHILL, false, {{"Up", 1.0f}, {"Flat", 0.0f}}},
        {G::UPHILL, true, {{"IsSteepHill", 1.0f}}},
        {G::UPHILL, true, {}},
        {G::DOWNHILL, false, {{"Down", 1.0f}, {"Up", 0.0f}, {"IsSteepHill", 0.0f}}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // Remembers the length of the history, so that only the writes of this one call are
        // compared. The speed passed in causes no write of its own.
        const size_t before = animator.history().size();
        anim.SetMovementAnim(5.0f, steps[i].ground, steps[i].steep);
        std::vector<std::pair<std::string, float>> writes;
        for (size_t k = before; k < animator.history().size(); ++k)
            writes.emplace_back(animator.history()[k].name, animator.history()[k].value);
        EXPECT_EQ(writes, steps[i].writes);
    }
    EXPECT_TRUE(animator.GetBool("Down"));
    EXPECT_FALSE(animator.GetBool("Flat"));
    engine::GameObject::Destroy(&o);
}

TEST_F(SkierPresentationTest, AComputerSkierIsDrawnByItsDistanceWhileSkiingAndWholeAtItsStop) {
    testing_support::LogCapture log(true);
    nlohmann::json record = race_test::MatchRecord(2, 1);
    // Puts the two skiers' attributes far apart: 0 for the first entry, the local skier, and 12000
    // for the computer skier.
    for (const char* key : {"Speed", "Strenght", "Aerodynamics"}) {
        record["Opponents"][0]["attributes"][key] = 0;
        record["Opponents"][1]["attributes"][key] = 12000;
    }
    race::GameplayManager& manager = StartRaceWithScreen(record, ShippedTrack(1, 0, race::DisciplineType::Sprint));
    race::Player* local = Skiers()[0];
    race::Player* npc = Skiers()[1];
    ModelMaterials* m = npc->GetComponent<ModelMaterials>();
    ASSERT_TRUE(frames.StepUntil([&] { return npc->playerState == race::GameState::SLIDING; }, 60 * 60));
    frames.StepSeconds(8);
    // Checked again after the eight seconds, since the opacity follows the distance only while the
    // skier is sliding.
    ASSERT_EQ(npc->playerState, race::GameState::SLIDING);
    const float distance = glm::distance(npc->transform().position(), local->transform().position());
    // The expected alpha is worked out from where the two skiers stand now, with a small margin
    // for the drawn value.
    EXPECT_NEAR(ColorOf(m->bodyRenderer, 4).a, manager.disciplineData.opacityData.AlphaAt(distance), 0.02f);
    // The skis must fade together with the body, or they would stand out on a faint skier.
    EXPECT_NEAR(ColorOf(m->leftSkiRenderer, 0).a, ColorOf(m->bodyRenderer, 4).a, 1e-6f);
    ASSERT_TRUE(frames.StepUntil([&] { return npc->playerState == race::GameState::WAITINGFORCAMERA; }, 60 * 60 * 5));
    // Leaves time for the fade back to full alpha. From then on the distance no longer counts.
    frames.StepSeconds(2.1);
    EXPECT_FLOAT_EQ(ColorOf(m->bodyRenderer, 4).a, 1.0f);
}

TEST_F(SkierPresentationTest, EffectsFollowTheBoostTheHeartRateAndPlayOnlyTheirType) {
    testing_support::LogCapture log(true);
    Start(2, 1);
    frames.Step();
    race::Player* local = Skiers()[0];
    race::EffectsHandler* effects = local->GetComponent<race::EffectsHandler>();
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(effects->boostVfx, nullptr);
    ASSERT_NE(effects->effectInstance.Get(), nullptr);
    // Without a parent the effect does not move along by itself, so its position has to be brought
    // to the skier's; the check during the boost covers that.
    EXPECT_EQ(effects->effectInstance->parent(), nullptr) << "the boost effect is not the skier's child";
    local->isBoosted = true;
    // One frame is enough for the effects to pick up the flag, both here and when it is cleared.
    frames.Step();
    EXPECT_TRUE(effects->boostVfx->isPlaying);
    EXPECT_TRUE(effects->trailVfx->emitting);
    EXPECT_EQ(effects->effectInstance->transform().position(), local->transform().position());
    local->isBoosted = false;
    frames.Step();
    EXPECT_FALSE(effects->boostVfx->isPlaying);
    EXPECT_FALSE(effects->trailVfx->emitting);

    race::EffectsStarter* starter = Skiers()[1]->GetComponent<race::EffectsStarter>();
    ASSERT_NE(starter, nullptr);
    // An effect type the starter's entry does not carry plays nothing, so the play count stays 0
    // until the matching type is asked for.
    starter->PlayEffect(static_cast<race::EffectsType>(7));
    EXPECT_EQ(starter->effects[0]->effect->plays, 0);
    starter->PlayEffect(race::EffectsType::NpcFinishDisappear);
    EXPECT_EQ(starter->effects[0]->effect->plays, 1);

    race::EffectsControl* warning = Scene().FindObjectOfType<race::EffectsControl>();
    ASSERT_NE(warning, nullptr);
    // The warning reacts inside the event call itself, as no frame is stepped between the call and
    // the checks.
    race::GameEvents::OnHightHr.Invoke(true);
    EXPECT_TRUE(warning->highHrEffect->activeSelf());
    EXPECT_TRUE(warning->isHighHrActive);
    race::GameEvents::OnHightHr.Invoke(false);
    EXPECT_FALSE(warning->highHrEffect->activeSelf());
}

TEST_F(SkierPresentationTest, OpacityFollowsTheDistanceToTheLocalSkier) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager = Start(2, 1);
    race::AlphaDistance* fade = Skiers()[1]->GetComponent<race::AlphaDistance>();
    ASSERT_NE(fade, nullptr);
    engine::GameObject& self = engine::GameObject::Create("Self");
    engine::GameObject& local = engine::GameObject::Create("Local");
    // Two plain objects replace the skiers, so the distance is exactly the x coordinate set below
    // and the race cannot move them.
    fade->Init(&self, &local);
    fade->opacityData = {10.0f, 2.0f, 0.2f, 0.9f};
    // The distance is scaled between 2 and 10 and the result is then limited to 0.2 and 0.9. At 6
    // it is (6 - 2) / (10 - 2) = 0.5, used as it is; blending from 0.2 to 0.9 would give 0.55
    // instead. At 10 the scaled value is 1, cut to 0.9.
    const struct {
        float distance, alpha;
    } cases[] = {{0.0f, 0.2f}, {2.0f, 0.2f}, {6.0f, 0.5f}, {10.0f, 0.9f}, {40.0f, 0.9f}};
    for (const auto& c : cases) {
        self.transform().SetPosition({c.distance, 0.0f, 0.0f});
        EXPECT_FLOAT_EQ(fade->GetAlpha(), c.alpha) << c.distance;
        // Despite its name, this field holds the distance last measured, not the opacity that was
        // returned.
        EXPECT_FLOAT_EQ(fade->currentAlpha, c.distance);
    }
    (void)manager;
    engine::GameObject::Destroy(&self);
    engine::GameObject::Destroy(&local);
}

TEST_F(SkierPresentationTest, PositionLabelShowsTheLivePositionOutsideIndividual) {
    testing_support::LogCapture log(true);
    Start(2, 1);
    race::Player* npc = Skiers()[1];
    frames.Step();
    race::PlayerWorldCanvas* label = npc->gameObject().GetComponentInChildren<race::PlayerWorldCanvas>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->showPosition);
    // The race goes on ranking the skiers and may replace this value during the next frame, so the
    // label is compared with the skier's current position and not with 2.
    npc->currentPosition = 2;
    frames.Step();
    EXPECT_EQ(label->positionText->text(), std::to_string(npc->currentPosition));
    EXPECT_EQ(label->position, npc->currentPosition);
}

TEST_F(SkierPresentationTest, PositionLabelIsHiddenInIndividual) {
    testing_support::LogCapture log(true);
    Start(1, 1);
    frames.Step();
    race::PlayerWorldCanvas* label = Skiers()[0]->gameObject().GetComponentInChildren<race::PlayerWorldCanvas>();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->showPosition);
    EXPECT_FALSE(label->positionHolder->activeSelf());
    // While the label hides positions, a new one is not even stored: the field stays at 0.
    label->SetPosition(4);
    EXPECT_EQ(label->position, 0);
}

// The misses of each range, as the penalty loop entry reads them.
TEST_F(SkierPresentationTest, TheLastRangesMissesAreRunOffAndARaceWithoutShotsIsReportedAsACheat) {
    testing_support::LogCapture log(true);
    const std::string cheater = "No shots were fired. Potential cheater";
    // A separate record of shots, not tied to a skier. Asked before any range was shot, it answers
    // 0 misses and files one report.
    race::PlayerStats stats;
    EXPECT_EQ(stats.GetLastMissedShot(), 0);
    EXPECT_EQ(services.Count(cheater), 1u) << "nothing shot before the first loop";
    // Only the last range counts: after 2, 0 and 1 misses the answer is 1, not the sum of 3, and
    // no further report is filed.
    for (int missed : {2, 0, 1}) stats.AddShots(missed);
    EXPECT_EQ(stats.GetLastMissedShot(), 1);
    EXPECT_EQ(services.Count(cheater), 1u);
    // Starts the count of reports afresh for the race below.
    services.reports.clear();

    // A Sprint whose ranges are gone: every skier reaches the penalty loops without a shot.
    auto track = std::make_shared<nlohmann::json>(*ShippedTrack(1, 0, race::DisciplineType::Sprint));
    // Each of these triggers is a place where the last range's misses are asked for, so their
    // number is the least number of reports to expect.
    const size_t loops = (*track)["penaltyTriggers"].size();
    (*track)["shootingRanges"] = nlohmann::json::array();
    race::GameplayManager& manager = StartRaceWithScreen(race_test::MatchRecord(2, 1), track);
    race::LocalPlayer* local = manager.localPlayer.Get();
    ASSERT_NE(local, nullptr);
    // Latched on every frame, because a penalty state that came and went would not show once the
    // race is finished.
    bool penalised = false;
    ASSERT_TRUE(frames.StepUntil(
        [&] {
            penalised = penalised || local->playerState == race::GameState::ONPENALTY;
            return local->playerState == race::GameState::FINISHED;
        },
        60 * 60 * 20));
    EXPECT_FALSE(penalised) << "no loop is run for shots never fired";
    ASSERT_GT(loops, 0u);
    // At least, not exactly: the computer skier passes the same loops and may add reports.
    EXPECT_GE(services.Count(cheater), loops) << "the local skier at each loop entry";
}

class SkierSoundTest : public SkierPresentationTest {
protected:
    race::SoundHandler& Sounds() {
        race::SoundHandler* sounds = Skiers()[0]->GetComponent<race::SoundHandler>();
        EXPECT_NE(sounds, nullptr);
        return *sounds;
    }
    // Counts the events of one kind logged since the log was last cleared, whichever source they
    // came from.
    size_t Count(engine::Audio::EventKind kind) const {
        size_t n = 0;
        for (const auto& e : engine::Audio::Events())
            if (e.kind == kind) ++n;
        return n;
    }
};

TEST_F(SkierSoundTest, OneShotsAndLoopsPlayThroughTheSoundManager) {
    testing_support::LogCapture log(true);
    Start(2, 1);
    engine::GameObject& managerObject = engine::GameObject::Create("SoundManager");
    managerObject.AddComponent<PreloadedAssets>();
    managerObject.AddComponent<SoundManager>();
    // Anything the race and the new sound manager played while being set up is dropped, so the
    // counts below belong to these calls alone.
    engine::Audio::ClearEvents();
    race::SoundHandler& sounds = Sounds();
    sounds.PlaySound(Sound::Shoot, 1.0f);
    // The loop is switched on, off and on again: the first call plays it, the second pauses it and
    // the third resumes it. A single Play event shows that it does not start over.
    sounds.PlaySkiingSound(true);
    sounds.PlaySkiingSound(false);
    sounds.PlaySkiingSound(true);
    EXPECT_EQ(Count(engine::Audio::EventKind::OneShot), 1u);
    EXPECT_EQ(Count(engine::Audio::EventKind::Play), 1u);
    EXPECT_EQ(Count(engine::Audio::EventKind::Pause), 1u);
    EXPECT_EQ(Count(engine::Audio::EventKind::UnPause), 1u);
    EXPECT_TRUE(sounds.skiing->isPlaying());
    // The race's own sound calls reach the local skier's handler by their number.
    engine::Audio::ClearEvents();
    EXPECT_TRUE(race::SoundHandler::PlayForLocalSkier(static_cast<int>(Sound::Checkpoint), 1.0f));
    // The count of sounds is one past the last valid number, and -1 lies before the first. Both
    // are refused without a sound, so the event count stays at one.
    EXPECT_FALSE(race::SoundHandler::PlayForLocalSkier(kSoundCount, 1.0f));
    EXPECT_FALSE(race::SoundHandler::PlayForLocalSkier(-1, 1.0f));
    EXPECT_EQ(Count(engine::Audio::EventKind::OneShot), 1u);
    engine::GameObject::Destroy(&managerObject);
}

TEST_F(SkierSoundTest, SilentInADeveloperRaceAndWithoutASoundManagerOnlyReports) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager = Start(2, 1);
    // The race scene brings its own sound manager; without one the handler only reports.
    if (SoundManager* own = SoundManager::instance.Get()) engine::GameObject::Destroy(&own->gameObject());
    engine::Audio::ClearEvents();
    Sounds().PlaySound(Sound::Checkpoint, 1.0f);
    EXPECT_TRUE(log.ContainsText("Sound manager does not exist. Are you in Debug mode?"));
    // In this mode the handler stays silent for one-shots and loops alike.
    manager.debugMode = true;
    Sounds().PlaySound(Sound::Checkpoint, 1.0f);
    Sounds().PlayWindSound(true);
    Sounds().PlayHeartBeatSound(true);
    // The log was cleared once, before the call made without a sound manager, so an empty log
    // covers that call as well as the three made in debug mode.
    EXPECT_TRUE(engine::Audio::Events().empty());
    manager.debugMode = false;
}

TEST_F(SkierSoundTest, SoundEffectsSwitchedOffSilenceOneShotsLoopsAndTrackTriggers) {
    testing_support::LogCapture log(true);
    Start(2, 1);
    engine::GameObject& playerObject = engine::GameObject::Create("PlayerManager");
    PlayerManager& player = playerObject.AddComponent<PlayerManager>();
    engine::GameObject& managerObject = engine::GameObject::Create("SoundManager");
    managerObject.AddComponent<PreloadedAssets>();
    managerObject.AddComponent<SoundManager>();
    engine::GameObject& triggerObject = engine::GameObject::Create("CrowdTrigger");
    race::SoundTrigger& trigger = triggerObject.AddComponent<race::SoundTrigger>();
    trigger.source = &triggerObject.AddComponent<engine::AudioSource>();
    trigger.source->clip = engine::Audio::Clip("Crowd");
    // Lets the first trigger set itself up before the switch is turned off, unlike the later one.
    frames.Step(2);
    player.SFX = false;
    frames.Step();
    // A trigger set up while sound effects are off starts with its source switched off.
    engine::GameObject& lateObject = engine::GameObject::Create("LateTrigger");
    race::SoundTrigger& late = lateObject.AddComponent<race::SoundTrigger>();
    late.source = &lateObject.AddComponent<engine::AudioSource>();
    frames.Step();
    EXPECT_FALSE(late.source->enabled());
    // From here to the next check nothing may be logged: neither the one-shot, nor the two loops,
    // nor the trigger.
    engine::Audio::ClearEvents();

    race::SoundHandler& sounds = Sounds();
    sounds.PlaySound(Sound::Shoot, 1.0f);
    sounds.PlayWindSound(true);
    sounds.PlayBreathingSound(true);
    race::Player* local = Skiers()[0];
    engine::Collider* body = local->GetComponent<engine::Collider>();
    ASSERT_NE(body, nullptr);
    // The trigger is called directly with the local skier's collider, so the test does not depend
    // on the skier reaching it.
    trigger.OnTriggerEnter(*body);
    EXPECT_TRUE(engine::Audio::Events().empty());

    // The switch counts at the moment of each call: no frame is stepped before the same trigger
    // and one-shot are heard. The trigger plays its source, giving the Play event, and the shot
    // gives the OneShot.
    player.SFX = true;
    trigger.OnTriggerEnter(*body);
    sounds.PlaySound(Sound::Shoot, 1.0f);
    EXPECT_EQ(Count(engine::Audio::EventKind::Play), 1u);
    EXPECT_EQ(Count(engine::Audio::EventKind::OneShot), 1u);
    // These objects were made by the test and not by the race scene, so it removes them itself.
    for (engine::GameObject* o : {&playerObject, &managerObject, &triggerObject, &lateObject})
        engine::GameObject::Destroy(o);
}

}  // namespace
