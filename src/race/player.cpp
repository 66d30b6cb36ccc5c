/*
 * Moves a skier along the track and carries it through range stops and the finish. While the state
 * is SLIDING, Step casts for the ground, derives slope and speed, moves the skier and then lets
 * Navigation decide on a stop. StopPlayer and FinishRace leave SLIDING and hand the movement to a
 * glide coroutine; ContinueAfterShooting hands it back. So playerState decides whether Step may
 * write the position, and glide_ keeps the current glide so that a new one can replace it.
 */
#include "race/player.h"

#include "engine/log.h"
#include "engine/routine.h"
#include "engine/runtime.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "race/automatic_movement.h"
#include "race/character_animation.h"
#include "race/game_events.h"
#include "race/game_timer.h"
#include "race/gameplay_manager.h"
#include "race/match_info.h"
#include "race/player_world_canvas.h"
#include "race/race_services.h"
#include "race/track.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace race {

namespace {

constexpr float kGroundRayDown = 250.0f;
constexpr float kGroundRayUp = 350.0f;
constexpr float kSteepSlope = 9.0f;

// The pattern must hold exactly three floating-point conversions. Text beyond the buffer is cut
// off, not written past its end.
std::string Coordinates(const char* pattern, const engine::Vector3& v) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buffer;
}

// Turns the skier to `rotation` within the finish's turn time, the shortest way round.
void TurnTo(engine::Handle<engine::GameObject> skier, engine::Quaternion rotation) {
    if (!skier) return;
    const engine::Quaternion from = skier->transform().rotation();
    engine::Tweens::Value(0.0f, 1.0f, Player::kFinishTurnSeconds, [skier, from, rotation](float t) {
        // The skier may be destroyed during the turn, so the handle is tested on each step.
        if (!skier) return;
        // slerp takes the short arc only between quaternions of one hemisphere.
        const engine::Quaternion to = glm::dot(from, rotation) < 0.0f ? -rotation : rotation;
        skier->transform().SetRotation(glm::slerp(from, to, t));
    }).SetTarget(skier.Get());
}

// In a Pursuit race outside debug mode, a skier with a position above 0 first waits out its
// handicap; otherwise the body runs through without a pause.
engine::Routine StartRaceBody(Player* self) {
    GameplayManager* manager = GameplayManager::instance();
    if (manager && !manager->debugMode && manager->disciplineData.disciplineType == DisciplineType::Pursuit &&
        self->data && self->data->opponentInfo->position > 0 && manager->matchInfo) {
        // The handicap is a span of race time; the wait counts it in game seconds at the skiing
        // scale, so it is the same on every machine and in fast runs.
        const float wait = manager->timeData->FakeToNormalTime(manager->matchInfo->handicap);
        if (std::isfinite(wait) && wait > 0.0f) co_await engine::WaitSeconds(wait);
    }
    if (CharacterAnimation* a = self->animator.Get()) a->StartRace();
    // The two unit vectors add up to 2 along x, so with no other forces the skier covers twice
    // currentVelocity. Running this body again would add two more.
    self->forces.emplace_back(1.0f, 0.0f, 0.0f);
    self->forces.emplace_back(1.0f, 0.0f, 0.0f);
    // Set last: until then Step leaves the skier where it stands, also during the handicap.
    self->playerState = GameState::SLIDING;
}

}  // namespace

bool Player::IsDebugRace() const {
    GameplayManager* manager = GameplayManager::instance();
    return manager && manager->debugMode;
}

void Player::OnEnable() {
    // Calls the virtual StartRace, so an override in a derived skier is used.
    events_.Add(GameEvents::OnRaceStart, this, [this] { StartRace(); });
}

void Player::OnDisable() { events_.Clear(); }

void Player::StartRace() { engine::StartCoroutine(*this, StartRaceBody(this)); }

void Player::Init(std::shared_ptr<PlayerData> playerData, int position, const engine::Vector3& lane) {
    data = std::move(playerData);
    attributes = data ? data->attributes : nullptr;
    const bool isUser = data && data->opponentInfo && data->opponentInfo->isUser;
    // Built anew on each Init, so no stop or stamina state of an earlier set-up carries over.
    navigation.emplace(this);
    navigation->Init(position, isUser);
    GameplayManager* manager = GameplayManager::instance();
    staminaHandler.emplace(manager ? manager->timeData.get() : nullptr, [this] { StaminaLoss(); });
    thisFrameTransform = lastFrameTransform = transform().position();
    // Gives Move a height to work from before a first ground hit has been recorded.
    hitInfo.point = thisFrameTransform;
    if (CharacterAnimation* a = animator.Get()) a->Init(this, isUser);
    stats = PlayerStats{};
    if (manager && manager->disciplineType == DisciplineType::MassStart) {
        const engine::Vector3 p = transform().position();
        AutomaticMovement::MoveOnZ(*this, gameObject(), engine::Vector3(p.x, p.y, lane.z - p.z));
    }
}

void Player::Update() { Step(engine::Time::deltaTime()); }

void Player::Step(float dt) {
    thisFrameTransform = transform().position();
    moved_ = false;
    // Remembered to notice below whether navigation stopped the skier during this step.
    const GameState stateBefore = playerState;
    if (playerState == GameState::SLIDING && attributes) {
        static const uint32_t pathMask = engine::Physics::GetMask({"Path"});
        // The order matters: the hit gives the normal for the slope, the slope picks the target
        // speed, and the speed scales the move.
        engine::Physics::Raycast(thisFrameTransform, rayCastDirection, hitInfo, kGroundRayDown, pathMask);
        CalculateRotation();
        CalculateSpeed(dt);
        Move(CalculateForces(), dt);
        if (!hitInfo.collider) {
            // Nothing below means the skier may have sunk under the track, so the search goes
            // upward from the same point.
            engine::Physics::Raycast(thisFrameTransform, -rayCastDirection, hitInfo, kGroundRayUp, pathMask);
            if (hitInfo.collider) {
                engine::Log::Error("CORRECTION");
                transform().SetPosition(hitInfo.point + engine::Vector3(0.0f, distanceToGround, 0.0f));
                // The correction replaces the position Move wrote, so movedTo_ must not be used
                // for lastFrameTransform.
                moved_ = false;
            }
        }
        if (!hitInfo.collider) {
            GameplayManager* manager = GameplayManager::instance();
            Track* track = manager ? manager->track.Get() : nullptr;
            const engine::Vector3 trackPosition = track ? track->transform().position() : engine::Vector3(-1.0f);
            const std::string text = "Skier could not find ground!! \n" +
                                     Coordinates("Skiers position is x: %g, y: %g, z: %g\n", transform().position()) +
                                     Coordinates("Track position is: (%g, %g, %g)", trackPosition);
            engine::Log::Error(text);
            // The remote log posts each report at once; one per skier and race says enough.
            if (!reportedNoGround_) {
                reportedNoGround_ = true;
                RaceServices::Current().LogEngineError(text);
            }
        }
        if (staminaHandler) staminaHandler->Update(playerState, dt);
        // Runs after the move, so a stand passed in this frame stops the skier in this frame.
        if (navigation) navigation->Update();
        if (CharacterAnimation* a = animator.Get()) a->SetMovementAnim(currentVelocity, currentGround, isOnSteepHill);
    }
    // Where this frame's move put the skier, unless something else placed it since.
    // (a stop at a range starts a glide that moves the skier at once).
    lastFrameTransform = moved_ && playerState == stateBefore ? movedTo_ : transform().position();
    UpdateStats();
}

// Derives slope angle and ground type from the last hit and turns the skier part of the way toward
// the slope. The angle and the turn are cached, keyed on the bytes of their inputs.
void Player::CalculateRotation() {
    const engine::Vector3 n = hitInfo.normal;
    // The ground under a skier stays the same for many frames: the same normal (to the bit) gives
    // the same angle and the same answer whether there is a normal at all.
    if (!slopeKnown_ || std::memcmp(&n, &slopeNormal_, sizeof n) != 0) {
        slopeKnown_ = true;
        // A normal of (-0.17, 0.98, 0) gives about -9.8 degrees: uphill, and past the 9 degree
        // limit for a steep hill.
        slopeNormal_ = n;
        // Signed angle from the normal to world up about +z; for a normal in the x-y plane this is
        // atan2(n.x, n.y): ground rising toward +x tilts the normal to -x and gives a negative angle.
        slopeOfNormal_ = (n.x == 0.0f && n.y == 0.0f) ? 0.0f : std::atan2(n.x, n.y) * engine::Mathf::Rad2Deg;
        normalHasLength_ = glm::length(n) > 0.0f;
    }
    slopeAngle = slopeOfNormal_;
    if (normalHasLength_) {
        const engine::Quaternion current = transform().rotation();
        if (n != tiltNormal_) {
            tiltNormal_ = n;
            // The rotation that takes world up onto the normal; normalizing needs a length above
            // 0, which normalHasLength_ has ensured.
            tilt_ = engine::Quaternion(engine::Vector3(0, 1, 0), glm::normalize(n));
        }
        const engine::Quaternion& tilt = tilt_;
        // Settled on this slope already: nothing to turn (saves a walk up the parents).
        if (std::fabs(glm::dot(current, tilt)) < 1.0f - 1e-7f) {
            // The share of the remaining turn made in this frame: 0.02 seconds at a rotationSpeed
            // of 5 gives a tenth. The clamp keeps a long frame from turning past the slope.
            const float t = std::clamp(engine::Time::deltaTime() * rotationSpeed, 0.0f, 1.0f);
            // A turn that rounds back to where it began meets the same three values next frame.
            static_assert(sizeof(TurnStep) == 9 * sizeof(float), "compared byte for byte");
            const TurnStep step{current, tilt, t};
            // Comparing bytes works because the step is nine floats without padding, as the
            // assertion above makes sure.
            if (!turnKnown_ || std::memcmp(&step, &lastTurn_, sizeof step) != 0) {
                turnKnown_ = true;
                lastTurn_ = step;
                turned_ = glm::slerp(current, tilt, t);
            }
            transform().SetRotation(turned_);
        }
    }
    currentGround =
        slopeAngle > 0.0f ? GroundType::DOWNHILL : (slopeAngle < 0.0f ? GroundType::UPHILL : GroundType::FLAT);
    // The absolute value makes steep descents count as well as steep climbs.
    isOnSteepHill = std::fabs(slopeAngle) > kSteepSlope;
}

// Eases currentVelocity toward a target speed. A boost swaps in its own target and scales the
// acceleration, except uphill, where the acceleration stays plain.
void Player::CalculateSpeed(float dt) {
    float target;
    float factor;
    if (isBoosted) {
        target = attributes->maxBoostSpeed;
        factor = attributes->boostEffectivity;
    } else {
        target = attributes->GetMaxSpeed(currentGround);
        factor = 1.0f;
    }
    const float rate =
        currentGround == GroundType::UPHILL ? attributes->acceleration * dt : factor * attributes->acceleration * dt;
    float next = engine::Mathf::SmoothStep(currentVelocity, target, rate);
    // A lower result means the target lies below the present speed, so the step is taken again
    // from the same start with the deceleration rate.
    if (next < currentVelocity)
        next = engine::Mathf::SmoothStep(currentVelocity, target, attributes->deceleration * dt);
    currentVelocity = next;
}

engine::Vector3 Player::CalculateForces() const {
    engine::Vector3 sum(0.0f);
    for (const auto& f : forces) sum += f;
    return sum;
}

void Player::Move(const engine::Vector3& direction, float dt) {
    // Stamina scales the distance, not the stored speed: a force of 2 at velocity 5, stamina 0.8
    // and 0.02 seconds moves the skier 0.16.
    const engine::Vector3 step = direction * (currentVelocity * currentStamina * dt);
    // The height comes from the ground under the frame's starting point, not from the step, so a y
    // component in the forces has no effect.
    movedTo_ = engine::Vector3(thisFrameTransform.x + step.x, hitInfo.point.y + distanceToGround,
                               thisFrameTransform.z + step.z);
    moved_ = true;
    transform().SetPosition(movedTo_);
}

void Player::StaminaLoss() {
    if (!attributes) return;
    const float floor = attributes->GetCalculatedMinStaminaLimit();
    currentStamina -= (100.0f - floor) / 100.0f / 100.0f;
    // The inner min keeps the lower bound from exceeding the upper one, which std::clamp requires.
    currentStamina = std::clamp(currentStamina, std::min(floor / 100.0f, 1.0f), 1.0f);
}

// Ends free skiing and glides the skier to the stand; the callback then starts the shooting
// animation. The state changes first, so that Step stops writing positions that would fight the
// glide.
void Player::StopPlayer(engine::GameObject& targetPosition, StageType type) {
    playerState = GameState::WAITINGFORCAMERA;
    // ContinueAfterShooting uses this z to bring the skier back to its line.
    basePosition = thisFrameTransform;
    CharacterAnimation* a = animator.Get();
    const float trigger = a ? a->shootingAnimationStartDistance : 0.0f;
    // A handle, since the animator may be gone by the time the glide calls back.
    engine::Handle<CharacterAnimation> handle = a;
    StopGlide();
    glide_ = AutomaticMovement::MoveToGradient(
        *this, gameObject(), targetPosition, currentVelocity,
        [handle, type] {
            if (CharacterAnimation* anim = handle.Get()) anim->StartShootingSequence(type);
        },
        trigger);
}

void Player::FinishedShooting() {
    if (CharacterAnimation* a = animator.Get()) a->LeaveShootingSequence();
}

void Player::StopGlide() {
    if (glide_) engine::StopCoroutine(glide_);
    // Cleared so that a later call does not stop the same coroutine again.
    glide_ = {};
}

// Glides from the stand to a point 5 further along x on the old line. Step takes over when the
// glide ends, starting from a speed of 3 instead of the one held before the stop.
void Player::ContinueAfterShooting() {
    const engine::Vector3 goal(thisFrameTransform.x + 5.0f, thisFrameTransform.y, basePosition.z);
    StopGlide();
    glide_ = AutomaticMovement::MoveTo(*this, gameObject(), goal, 2.0f, [this] {
        playerState = GameState::SLIDING;
        currentVelocity = 3.0f;
    });
}

void Player::BoostPlayer(bool boost) {
    // Requests in other states are ignored, whether they switch the boost on or off.
    if (playerState == GameState::SLIDING) isBoosted = boost;
}

void Player::SetShootingRangeProximity(bool shootingRangeClose) {
    if (PlayerWorldCanvas* label = playerCanvas.Get()) {
        if (shootingRangeClose) label->HideWorldCanvas(kLabelFadeNearRange);
        else label->ShowWorldCanvas(kLabelFadeNearRange);
    }
    // Cleared on entering and on leaving the range's surroundings, so no boost carries across
    // either change.
    isBoosted = false;
}

void Player::UpdateStats() {
    stats.stamina = currentStamina;
    // This is x at the start of the frame, before Move; Step calls this last.
    stats.position = thisFrameTransform.x;
}

// Records the result first, then hides the label, picks the finish animation and glides the skier
// to the finish point.
void Player::FinishRace(engine::GameObject& finishPoint) {
    if (!IsDebugRace()) RecordResults();
    if (PlayerWorldCanvas* label = playerCanvas.Get()) label->HideWorldCanvas(kLabelFadeAtFinish);
    GameplayManager* manager = GameplayManager::instance();
    const int winners = manager ? manager->disciplineData.maxPositionWinAnimation : 0;
    // With 3 winning places, position 3 gets the winning animation and position 4 does not.
    if (CharacterAnimation* a = animator.Get()) a->FinishRace(winners >= currentPosition);
    playerState = GameState::FINISHED;
    engine::Handle<engine::GameObject> self(&gameObject());
    // Copied now, so the turn at the end of the glide does not need the finish point to exist
    // still.
    const engine::Quaternion rotation = finishPoint.transform().rotation();
    StopGlide();
    glide_ = AutomaticMovement::MoveToGradient(
        *this, gameObject(), finishPoint, currentVelocity, [self, rotation] { TurnTo(self, rotation); }, 5.0f);
}

// Writes position and time into the match entry with this skier's opponentID, and stops at the
// first match. Nothing is recorded without a manager, match or opponent data.
void Player::RecordResults() {
    GameplayManager* manager = GameplayManager::instance();
    if (!manager || !manager->matchInfo || !data || !data->opponentInfo) return;
    for (auto& entry : manager->matchInfo->Opponents) {
        if (!entry || entry->opponentID != data->opponentInfo->opponentID) continue;
        entry->position = data->opponentInfo->position;
        entry->result = manager->CurrentRaceTime();
        // Individual races add misses as time: a race time of 120 with 2 misses at a penalty of 10
        // is stored as 140.
        if (manager->disciplineData.disciplineType == DisciplineType::Individual)
            entry->result += static_cast<float>(manager->disciplineData.timePenaltyValue) *
                             static_cast<float>(data->opponentInfo->missedTargets);
        return;
    }
}

// An interim result on the same time rule as RecordResults, but returned to the caller and not
// stored in the match.
SplitTimeData Player::GetSplitTimeData() const {
    SplitTimeData split;
    if (!data) return split;
    GameplayManager* manager = GameplayManager::instance();
    split.opponentInfo = data->opponentInfo;
    split.position = currentPosition;
    split.missedTargets = data->opponentInfo->missedTargets;
    split.time = manager ? manager->CurrentRaceTime() : 0.0f;
    if (manager && manager->disciplineData.disciplineType == DisciplineType::Individual)
        split.time +=
            static_cast<float>(manager->disciplineData.timePenaltyValue) * static_cast<float>(split.missedTargets);
    return split;
}

// Keeps two tallies: the race total on the opponent entry, used for time penalties, and the
// skier's own stats, from which NpcPlayer takes the misses of its last shooting.
void Player::AddMissedShots(int missedShots) {
    if (data && data->opponentInfo) data->opponentInfo->missedTargets += missedShots;
    stats.AddShots(missedShots);
}

}  // namespace race
