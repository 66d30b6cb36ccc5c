#include "race/player_penalty.h"

#include "engine/transform.h"
#include "race/penalty_counter.h"

#include <algorithm>
#include <cmath>

namespace race {

void PlayerPenalty::Start() { Prepare(); }

void PlayerPenalty::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    engine::Handle<PlayerPenalty> self(this);
    // One lap per segment, looping without end, paused between penalties.
    tween = engine::Tweens::Value(0.0f, 1.0f, static_cast<float>(std::max(1, segmentDuration)),
                                  [self](float u) {
                                      if (PlayerPenalty* p = self.Get()) p->PlaceMarker(u);
                                  })
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1)
                .SetAutoKill(false)
                .SetTarget(this);
    tween.OnUpdate([self] {
        if (PlayerPenalty* p = self.Get()) p->OnLap();
    });
    tween.Pause();
    gameObject().SetActive(false);
}

void PlayerPenalty::PlaceMarker(float lapProgress) {
    engine::GameObject* marker = pos.Get();
    if (!marker || waypoints.empty()) return;
    if (waypoints.size() == 1) {
        marker->transform().SetPosition(waypoints.front());
        return;
    }
    const float along = std::clamp(lapProgress, 0.0f, 1.0f) * static_cast<float>(waypoints.size() - 1);
    const size_t i = std::min(static_cast<size_t>(along), waypoints.size() - 2);
    marker->transform().SetPosition(engine::Lerp(waypoints[i], waypoints[i + 1], along - static_cast<float>(i)));
}

void PlayerPenalty::OnLap() {
    if (tween.CompletedLoops() < currentSteps) return;
    tween.Pause();
    std::function<void()> done = std::move(callback);
    callback = nullptr;
    if (done) done();
    gameObject().SetActive(false);
}

void PlayerPenalty::Play(int missedTargets, std::function<void()> onFinished) {
    Prepare();
    gameObject().SetActive(true);
    callback = std::move(onFinished);
    currentSteps += missedTargets;
    tween.Play();
    if (PenaltyCounter* c = counter.Get()) c->StartCountdown(missedTargets, nullptr, true);
}

}  // namespace race
