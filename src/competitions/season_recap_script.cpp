/*
 * Plays the season-end recap as a chain of numbered steps. DisplaySeasonRecap builds a copy and
 * hands it the data; ShowSeasonRecap sets the old values, starts the clearing request and enters
 * the first step. From then on AdvanceStep is called again by whatever ends the current step: a
 * finished tween, a tap, or the end of CountDown. Step is the shared position in that chain, so
 * one extra call would skip a step.
 */
#include "competitions/season_recap_script.h"

#include <algorithm>
#include <cmath>

#include "competitions/season_recap_builder.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/web_request.h"
#include "presentation/digit_pattern.h"
#include "presentation/preloaded_assets.h"
#include "profile/player_manager.h"

namespace {

constexpr int kMaxTicks = 30;
// Shared out over the ticks, so the count takes about this long however large the drop: 30 ticks
// wait 0.05 s each, 10 ticks 0.15 s.
constexpr float kCountSeconds = 1.5f;

}  // namespace

// The subtraction is done in 64 bits, since two ints far apart would overflow. 1000 to 990 gives
// 10, 1000 to 900 is capped at 30, and a rise is clamped to 0.
int SeasonRecapScript::Ticks(int trophiesOld, int trophiesNew) {
    const long long drop = static_cast<long long>(trophiesOld) - trophiesNew;
    return static_cast<int>(std::clamp(drop, 0LL, static_cast<long long>(kMaxTicks)));
}

void SeasonRecapScript::ShowStage(int stage) {
    PreloadedAssets* assets = PreloadedAssets::instance.Get();
    if (engine::Image* arena = ArenaImage.Get(); arena && assets) arena->sprite = assets->StageLogos[stage];
}

void SeasonRecapScript::ShowSeasonRecap(const SeasonRecap& recap) {
    Recap = recap;
    StartValue = recap.TrophiesOld;
    EndValue = recap.TrophiesNew;
    // Shrunk to nothing here so that the first step can grow it to full size.
    if (engine::GameObject* summary = SeasonSummary.Get()) summary->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    ShowStage(recap.StageOld);
    if (engine::Label* text = TrophiesText.Get()) text->SetText(DigitPattern::CardCount(recap.TrophiesOld));
    // Not awaited: the animation starts without waiting for the server's answer.
    engine::StartCoroutine(*this, ClearRecapIE());
    AdvanceStep();
}

engine::Routine SeasonRecapScript::ClearRecapIE() {
    PlayerManager* player = PlayerManager::Instance();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    player->AddMultiLoginInfo(form);
    auto request = player->SendFormPost("clearSeasonRecap.php", form);
    co_await engine::WaitFor(request);
    // The recap plays all the same; the server may send it again with the next stage download.
    if (request->Failed()) engine::Log::Error("The season recap could not be cleared: " + request->error);
}

void SeasonRecapScript::AdvanceStep() {
    // Step moves on before the work is done, because a missing object makes next() call
    // AdvanceStep again from inside this call.
    const int step = Step++;
    // The callbacks run later, so they hold a handle and look the script up again instead of
    // relying on `this`.
    const engine::Handle<SeasonRecapScript> self(this);
    auto next = [self] {
        if (SeasonRecapScript* s = self.Get()) s->AdvanceStep();
    };
    auto usable = [self](bool on) {
        if (SeasonRecapScript* s = self.Get(); s && s->BackgroundButton) s->BackgroundButton->interactable = on;
    };
    switch (step) {
    case 0:
        if (engine::GameObject* summary = SeasonSummary.Get())
            engine::Tweens::Scale(*summary, 1.0f, 1.5f).OnComplete(next).SetTarget(summary);
        else next();
        if (engine::GameObject* shine = Shine.Get()) {
            if (engine::Image* light = shine->GetComponent<engine::Image>())
                engine::Tweens::Fade(*light, 0.35f, 2.0f)
                    .SetDelay(1.0f)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetTarget(shine);
            engine::Tweens::Rotate(*shine, {0.0f, 0.0f, -360.0f}, 10.0f)
                .SetEase(engine::Ease::Linear)
                .SetRelative()
                .SetLoops(-1, engine::LoopType::Incremental)
                .SetTarget(shine);
        }
        break;
    case 1:
        if (engine::Button* button = BackgroundButton.Get()) {
            // The listener set here also serves the tap after the count, so it is added once and
            // earlier ones are dropped.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(this, [self] {
                if (SeasonRecapScript* s = self.Get()) {
                    // Off before advancing, so a double tap cannot skip the step that follows.
                    if (s->BackgroundButton) s->BackgroundButton->interactable = false;
                    s->AdvanceStep();
                }
            });
            button->interactable = false;
        }
        if (engine::Label* hint = ClickToAdvanceText.Get())
            engine::Tweens::Fade(*hint, 1.0f, 1.0f).OnComplete([usable] { usable(true); }).SetTarget(hint);
        else usable(true);
        break;
    case 2:
        if (engine::Label* hint = ClickToAdvanceText.Get()) engine::Tweens::Fade(*hint, 0.0f, 0.3f).SetTarget(hint);
        if (engine::Label* state = RecapStateText.Get()) state->SetText("New season reset");
        engine::StartCoroutine(*this, CountDown());
        break;
    case 3:
        if (engine::Label* hint = ClickToAdvanceText.Get())
            engine::Tweens::Fade(*hint, 1.0f, 1.0f).OnComplete([usable] { usable(true); }).SetTarget(hint);
        else usable(true);
        break;
    case 4:
        gameObject().SetActive(false);
        engine::GameObject::Destroy(&gameObject());
        break;
    default: break;
    }
}

// Example for 1000 to 900: 30 ticks of 3.33 trophies, shown rounded as 997, 993 and so on down to
// 900, one every 0.05 s. The new stage picture follows, and its punch ends by advancing to the
// next step.
engine::Routine SeasonRecapScript::CountDown() {
    const int ticks = Ticks(StartValue, EndValue);
    repeats = static_cast<float>(ticks);
    // With no drop there is nothing to count: the stage picture changes at once.
    if (ticks > 0) {
        // Subtracted wide: the server's two counts may lie the whole int range apart.
        const double tick = (static_cast<double>(StartValue) - static_cast<double>(EndValue)) / ticks;
        const double each = kCountSeconds / ticks;
        for (int i = 1; i <= ticks; ++i) {
            // repeat starts at 1, so the first value shown is already one tick down and the last
            // one is EndValue.
            const double value = StartValue - tick * repeat;
            if (engine::Label* text = TrophiesText.Get()) text->SetText(DigitPattern::CardCount(std::llround(value)));
            co_await engine::WaitSeconds(each);
            ++repeat;
        }
    }
    const engine::Handle<SeasonRecapScript> self(this);
    auto next = [self] {
        if (SeasonRecapScript* s = self.Get()) s->AdvanceStep();
    };
    ShowStage(Recap.StageNew);
    if (engine::Image* arena = ArenaImage.Get())
        engine::Tweens::PunchScale(arena->gameObject(), {PunchX, PunchY, 1.0f}, PunchDuration, 10, 1.0f)
            .OnComplete(next)
            .SetTarget(&arena->gameObject());
    else next();
}

void SeasonRecapService::Awake() { SeasonRecapLink::Register(*this, *this); }

void SeasonRecapService::OnDestroy() { SeasonRecapLink::Unregister(*this); }

void SeasonRecapService::DisplaySeasonRecap(engine::GameObject& canvas, const SeasonRecap& recap) {
    SeasonRecapScript& script = SeasonRecapBuilder::Build(canvas);
    script.ShowSeasonRecap(recap);
}
