/*
 * Carries the local skier through a range, from heart rate to counted misses. Init and SetPanel
 * supply the player, the attributes and the stand that the rest reads. UpdateShooting then lets
 * the heart rate open or close breath holding and the shoot button, and fires a forced hit after
 * enough time below the breath threshold. Shoot settles one shot, then either asks for the next
 * target or starts EndRange, which reports the misses and clears the counters. Results leave
 * through GameEvents and the panel hooks; panels and handles may be absent, so they are tested
 * before use.
 */
#include "race/shooting_handler.h"

#include "engine/log.h"
#include "engine/routine.h"
#include "engine/runtime.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "presentation/sound.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/heart_rate_handler.h"
#include "race/local_player.h"
#include "race/race_services.h"
#include "race/shooting_panel_hooks.h"
#include "race/shooting_stage.h"
#include "race/sound_handler.h"
#include "race/stages_controller.h"
#include "race/target.h"

#include <algorithm>
#include <string>

namespace race {

namespace {

void Play(Sound sound, float volume) { RaceServices::Current().PlaySound(static_cast<int>(sound), volume); }

ShootingPanelHooks* Panels() { return ShootingPanelLink::Get(); }

// The local skier's breathing and heartbeat loops; a skier without sounds plays none.
void Loops(const ShootingHandler& self, bool heartBeat, bool breathing) {
    const LocalPlayer* local = self.player.Get();
    SoundHandler* sounds = local ? local->soundHandler.Get() : nullptr;
    if (!sounds) return;
    sounds->PlayHeartBeatSound(heartBeat);
    sounds->PlayBreathingSound(breathing);
}

// Running tweens of the group are killed first, so that an earlier fade does not pull the alpha
// the other way when show and hide follow closely.
void FadeGroup(engine::Handle<engine::CanvasGroup>& group, float alpha, float seconds) {
    if (engine::CanvasGroup* g = group.Get()) {
        engine::Tweens::Kill(*g);
        engine::Tweens::Fade(*g, alpha, seconds).SetTarget(g);
    }
}

engine::Routine ReloadLater() {
    co_await engine::WaitSeconds(0.15);
    Play(Sound::Reload, 1.0f);
}

// Closes the range after a short pause. The outcome and the penalty read missedShots and
// shootingRangeIndex, so both go out before the misses are cleared and the range number goes up.
engine::Routine EndRange(ShootingHandler* self) {
    GameEvents::SetPlayerState.Invoke(GameState::WAITINGFORCAMERA);
    co_await engine::WaitSeconds(ShootingHandler::kPauseAfterLastShot);
    if (engine::CanvasGroup* ui = self->uiHider.Get()) ui->blocksRaycasts = false;
    if (ShootingPanelHooks* panels = Panels()) panels->UpdateRangeOutcome(self->shootingRangeIndex, self->missedShots);
    GameplayManager* manager = GameplayManager::instance();
    const bool individual = manager && manager->disciplineData.disciplineType == DisciplineType::Individual;
    // In Individual races MissSteps has already sent a penalty of 1 for each miss, so the total
    // here would count them twice. In other disciplines two misses give one event carrying 2.
    if (!individual) GameEvents::OnPenalty.Invoke(self->missedShots);
    GameEvents::OnShootingEnded.Invoke();
    Loops(*self, false, false);
    self->missedShots = 0;
    self->index = 0;
    ++self->shootingRangeIndex;
    self->HideControl();
}

}  // namespace

void ShootingHandler::Awake() {}

void ShootingHandler::OnEnable() {
    events_.Add(GameEvents::OnCameraZoomed, this, [this] { ShowAll(); });
}

void ShootingHandler::OnDisable() { events_.Clear(); }

void ShootingHandler::OnDestroy() { events_.Clear(); }

bool ShootingHandler::IsIndividual() const {
    GameplayManager* manager = GameplayManager::instance();
    return manager && manager->disciplineData.disciplineType == DisciplineType::Individual;
}

// With a null player there are no attributes: both heart-rate handlers then return at once, and
// the breath time of 0 makes OnHoldBreathPress ignore presses.
void ShootingHandler::Init(LocalPlayer* localPlayer) {
    player = localPlayer;
    playerAttributes = localPlayer ? localPlayer->attributes : nullptr;
    canHoldBreath = true;
    canShoot = true;
    holdingBreathTime = playerAttributes ? playerAttributes->holdBreathMaxTime : 0.0f;
}

void ShootingHandler::SetPanel() {
    if (ShootingPanelHooks* panels = Panels()) panels->SetPanel();
    GameplayManager* manager = GameplayManager::instance();
    StagesController* stages = manager ? manager->stagesControl.Get() : nullptr;
    currentStage = stages ? stages->currentPlayerStage.Get() : nullptr;
    if (ShootingPanelHooks* panels = Panels()) panels->SetHistoryPanel();
    if (engine::GameObject* mask = maskObject.Get()) {
        mask->SetActive(false);
        mask->SetActive(true);
    }
}

void ShootingHandler::UpdateShooting(float heartRate) { UpdateShooting(heartRate, engine::Time::deltaTime()); }

void ShootingHandler::UpdateShooting(float heartRate, float dt) {
    currentHeartRate = heartRate;
    // Breath goes first so that the shooting gate has the last word on the gauge colour: a rise
    // past both thresholds in one update ends on colour 2, not 1.
    HandleBreathHolding(dt);
    HandleShootingHr(dt);
}

void ShootingHandler::SetStatusColor(int which) {
    // The index is not checked here, so it must be 0, 1 or 2.
    if (engine::Image* gauge = statusIndicator.Get()) gauge->color = statusColors[static_cast<size_t>(which)];
}

void ShootingHandler::SetInteractable(engine::Handle<engine::Button>& button, bool value) {
    if (engine::Button* b = button.Get()) b->interactable = value;
}

void ShootingHandler::HandleBreathHolding(float dt) {
    if (!playerAttributes) return;
    const float threshold = playerAttributes->holdBreathThreshold;
    // Testing the flag as well makes the button and colour change once per crossing, not on every
    // update. A rate exactly on the threshold flips nothing.
    if (currentHeartRate > threshold && canHoldBreath) {
        canHoldBreath = false;
        SetInteractable(holdBreathButton, false);
        SetStatusColor(1);
    } else if (currentHeartRate < threshold && !canHoldBreath) {
        canHoldBreath = true;
        SetInteractable(holdBreathButton, true);
        SetStatusColor(0);
    } else if (holdingBreath && canHoldBreath) {
        // std::clamp needs a lower bound no higher than the upper one, hence the floor at 0. With
        // a maximum of 5, 3 seconds left and dt 0.5, the time becomes 2.5 and the gauge half full.
        const float maxTime = std::max(0.0f, playerAttributes->holdBreathMaxTime);
        holdingBreathTime = std::clamp(holdingBreathTime - dt, 0.0f, maxTime);
        if (holdingBreathTime <= 0.0f) CoolDown2();
        if (engine::Image* gauge = statusIndicator.Get())
            gauge->SetFillAmount(maxTime > 0.0f ? holdingBreathTime / maxTime : 0.0f);
        // The skier's heart-rate model, which a held breath drives up.
        LocalPlayer* skier = player.Get();
        if (HeartRateHandler* heart = skier ? skier->heartRateHandler.get() : nullptr)
            heart->SetCurrentHeartRate(heart->CurrentHeartRate() + playerAttributes->breathHoldingHrGain * dt);
    }
}

void ShootingHandler::HandleShootingHr(float dt) {
    if (!playerAttributes) return;
    const float breathLimit = playerAttributes->holdBreathThreshold;
    const float shootLimit = playerAttributes->shootingHrThreshold;
    // Time gathers only below the breath threshold; otherwise the timer pauses and keeps its
    // value. With the default limit of 2 and steps of 0.5, the fourth step only equals the limit
    // and the fifth fires.
    if (currentHeartRate < breathLimit) {
        autoShootTimer += dt;
        if (autoShootTimer > automaticShootTime) {
            engine::Log::Warning("AutoShoot");
            Shoot(true);
            // Shoot clears the timer only when the skier is in the SHOOTING state; clearing it
            // here too makes a refused shot wait the full time again.
            autoShootTimer = 0.0f;
        }
    }
    if (currentHeartRate > shootLimit && canShoot) {
        if (engine::Image* limit = hrLimitIndicator.Get()) engine::Tweens::Fade(*limit, 1.0f, 0.75f).SetTarget(limit);
        SetInteractable(shootingButton, false);
        canShoot = false;
        SetStatusColor(2);
    } else if (currentHeartRate < shootLimit && !canShoot) {
        if (engine::Image* limit = hrLimitIndicator.Get()) engine::Tweens::Fade(*limit, 0.0f, 0.75f).SetTarget(limit);
        SetInteractable(shootingButton, true);
        canShoot = true;
        SetStatusColor(1);
    }
}

void ShootingHandler::OnHoldBreathPress(bool isHoldingBreath) {
    if (!canHoldBreath || !(holdingBreathTime > 0.0f)) return;
    holdingBreath = isHoldingBreath;
    // A held breath is heard as the heartbeat alone.
    Loops(*this, isHoldingBreath, !isHoldingBreath);
    GameEvents::OnHoldingBreath.Invoke(isHoldingBreath);
}

// Sets the flags directly, because when the breath has run out OnHoldBreathPress(false) would
// return early on a time of 0. ResetShooting then refills the time and the gauge for the next
// hold.
void ShootingHandler::CoolDown2() {
    GameEvents::OutOfBreath.Invoke(true);
    GameEvents::OnHoldingBreath.Invoke(false);
    SetInteractable(holdBreathButton, false);
    canHoldBreath = false;
    holdingBreath = false;
    SetStatusColor(1);
    ResetShooting();
}

void ShootingHandler::ChangeTarget(int buttonIndex) {
    // A control bound with a direction outside the four is a fault of the scene: said at once,
    // whether or not a stand is current, and nothing moves; the race goes on.
    if (!ShootingStage::IsAimMovement(buttonIndex)) {
        ShootingStage::RefuseMovement(buttonIndex);
        return;
    }
    if (ShootingStage* stage = currentStage.Get()) stage->ChangeAim(static_cast<AimMovement>(buttonIndex));
}

engine::GameObject* ShootingHandler::GetShootingButtonPosition() const {
    const engine::Button* b = shootingButton.Get();
    return b ? &b->gameObject() : nullptr;
}

engine::GameObject* ShootingHandler::GetBreathButtonPosition() const {
    const engine::Button* b = holdBreathButton.Get();
    return b ? &b->gameObject() : nullptr;
}

// Without a camera the hit comes back with no collider, which Shoot counts as a miss unless the
// hit is forced.
engine::RaycastHit ShootingHandler::AimRay() const {
    engine::RaycastHit hit;
    const engine::GameObject* camera = mainCamera.Get();
    if (!camera) return hit;
    const engine::Transform& view = camera->transform();
    engine::Physics::Raycast(view.position(), glm::normalize(view.forward()), hit, kShotRange,
                             engine::Physics::kDefaultRaycastLayers);
    return hit;
}

bool ShootingHandler::IsAimOnTarget() const {
    const engine::RaycastHit hit = AimRay();
    const engine::Collider* collider = hit.collider.Get();
    if (!collider || collider->gameObject().tag() != "ShootingTarget") return false;
    const ShootingStage* stage = currentStage.Get();
    const Target* target = stage ? stage->currentTarget.Get() : nullptr;
    // Besides the tag, the object struck must be the current target's own zone, so aiming at a
    // neighbouring target gives false.
    return target && target->target.Get() == &collider->gameObject();
}

void ShootingHandler::Shoot(bool forceHit) {
    LocalPlayer* local = player.Get();
    if (!local || local->playerState != GameState::SHOOTING) return;
    Play(Sound::Shoot, 1.0f);
    engine::StartCoroutine(*this, ReloadLater());
    autoShootTimer = 0.0f;
    // The ray is cast before the breath is released, so the listeners of OnHoldingBreath cannot
    // change where this shot lands.
    const engine::RaycastHit hit = AimRay();
    OnHoldBreathPress(false);
    // OnHoldBreathPress may have returned early, so the loops are set to breathing alone here
    // whatever it did.
    Loops(*this, false, true);

    ShootingStage* stage = currentStage.Get();
    Target* target = stage ? stage->currentTarget.Get() : nullptr;
    const engine::Collider* collider = hit.collider.Get();
    if (forceHit || collider) {
        const engine::GameObject* zone = target ? target->target.Get() : nullptr;
        const engine::Vector3 center = zone ? zone->transform().position() : engine::Vector3(0.0f);
        // The hit takes the centre's z, so the offset stays in the zone's plane: a hit at (1.02,
        // 2.01, 30.1) with the centre at (1, 2, 30) gives (0.02, 0.01, 0). A forced hit marks the
        // centre itself.
        const engine::Vector3 offset =
            forceHit ? engine::Vector3(0.0f) : engine::Vector3(hit.point.x, hit.point.y, center.z) - center;
        // If forceHit is false, the outer test has already shown that collider is not null, so its
        // tag can be read.
        if (forceHit || collider->gameObject().tag() == "ShootingTarget") {
            Play(Sound::CrowdHitReaction, 0.3f);
            if (target) target->HideTarget();
            if (ShootingPanelHooks* panels = Panels()) {
                panels->HitTarget(index);
                panels->ShowHitMark(offset, true);
            }
        } else {
            MissSteps();
            if (ShootingPanelHooks* panels = Panels()) panels->ShowHitMark(offset, false);
            Play(Sound::CrowdMissReaction, 0.3f);
        }
    } else {
        MissSteps();
        Play(Sound::CrowdMissReaction, 0.3f);
    }
    GameEvents::OnShoot.Invoke();
    // The index goes up last, because HitTarget and MissedCurrentTarget above need the number of
    // the target just shot. Without a stand the range ends after one shot.
    if (stage && stage->HasMoreTargets()) {
        GameEvents::OnTargetChange.Invoke();
        ++index;
        return;
    }
    engine::StartCoroutine(*this, EndRange(this));
}

void ShootingHandler::MissSteps() {
    if (IsIndividual()) {
        GameplayManager* manager = GameplayManager::instance();
        // Integer division keeps whole minutes only: a penalty value of 120 shows as "2min".
        const int minutes = manager ? manager->disciplineData.timePenaltyValue / 60 : 0;
        if (ShootingPanelHooks* panels = Panels()) panels->ShowFloatingText(std::to_string(minutes) + "min");
        GameEvents::OnPenalty.Invoke(1);
    }
    ++missedShots;
    ShootingStage* stage = currentStage.Get();
    if (Target* target = stage ? stage->currentTarget.Get() : nullptr) target->DisableTarget();
    if (engine::GameObject* indicator = missedShotIndicator.Get())
        engine::Tweens::PunchScale(*indicator, engine::Vector3(0.2f), 0.3f).SetTarget(indicator);
    if (ShootingPanelHooks* panels = Panels()) panels->MissedCurrentTarget(index);
}

void ShootingHandler::ShowAll() {
    ShowControl();
    ShowUi();
    ResetShooting();
}

void ShootingHandler::ShowControl() {
    if (engine::CanvasGroup* g = controlHider.Get()) g->blocksRaycasts = true;
    FadeGroup(controlHider, 1.0f, 1.0f);
}

void ShootingHandler::HideControl() {
    if (engine::CanvasGroup* g = controlHider.Get()) g->blocksRaycasts = false;
    FadeGroup(controlHider, 0.0f, 1.0f);
}

void ShootingHandler::ShowUi() {
    if (engine::CanvasGroup* g = uiHider.Get()) g->blocksRaycasts = true;
    FadeGroup(uiHider, 1.0f, 1.0f);
}

void ShootingHandler::ShowBreathButton() { ShowUi(); }

// The panel is reset when the fade completes, so its marks do not vanish while still visible.
// Without a group there is no fade to wait for, and the reset comes at once.
void ShootingHandler::HideUi() {
    engine::CanvasGroup* g = uiHider.Get();
    if (!g) {
        if (ShootingPanelHooks* panels = Panels()) panels->ResetPanel();
        return;
    }
    engine::Tweens::Kill(*g);
    engine::Tweens::Fade(*g, 0.0f, 1.0f).SetTarget(g).OnComplete([] {
        if (ShootingPanelHooks* panels = Panels()) panels->ResetPanel();
    });
}

void ShootingHandler::FadeBreathButton(float value) { FadeGroup(holdBreathHider, value, 0.5f); }

void ShootingHandler::ResetShooting() {
    if (engine::Image* gauge = statusIndicator.Get()) gauge->SetFillAmount(1.0f);
    holdingBreathTime = playerAttributes ? playerAttributes->holdBreathMaxTime : 0.0f;
}

}  // namespace race
