/*
 * Moves a marker around a smoothed penalty path, one lap for each missed target, and reports back
 * when the laps are done. Preparation runs once: it samples a curve through the waypoints,
 * measures it and creates a paused, endlessly looping tween. Playing raises the lap target and
 * resumes that tween, whose updates place the marker and check the completed laps.
 */
#include "race/player_penalty.h"

#include "engine/transform.h"
#include "race/penalty_counter.h"

#include <algorithm>
#include <cmath>

namespace race {

void PlayerPenalty::Start() { Prepare(); }

namespace {

// The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the direction at those
// ends.
engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                           const engine::Vector3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace

void PlayerPenalty::PreparePath() {
    samples_.clear();
    lengths_.clear();
    const engine::GameObject* marker = pos.Get();
    const engine::GameObject* space = marker ? marker->parent() : nullptr;
    std::vector<engine::Vector3> points;
    // Waypoints whose handle gives no object are skipped. Points are stored in the space of the
    // marker's parent, so the path moves along with that parent.
    for (const auto& w : waypoints)
        if (const engine::GameObject* o = w.Get()) {
            const engine::Vector3 world = o->transform().position();
            points.push_back(space ? space->transform().InverseTransformPoint(world) : world);
        }
    if (points.empty()) return;
    samples_.push_back(points.front());
    // A drawing that ends where it began is a closed loop: its ends bend into each other.
    const size_t n = points.size();
    const bool closed = n > 2 && glm::distance(points.front(), points.back()) < 1e-3f;
    auto at = [&](long i) -> const engine::Vector3& {
        if (closed) {
            const long m = static_cast<long>(n) - 1;  // the last point repeats the first
            // The remainder of a negative index is negative in C++, hence the second step. With
            // five points m is 4: index −1 becomes 3, the last distinct point, and index 5 becomes
            // 1.
            return points[static_cast<size_t>(((i % m) + m) % m)];
        }
        return points[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
    };
    // Sampling starts at s = 1 because the point at t = 0 is already stored as the end of the
    // segment before.
    for (long i = 0; i + 1 < static_cast<long>(n); ++i)
        for (int s = 1; s <= kPathResolution; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(kPathResolution);
            samples_.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), t));
        }
    // lengths_[i] is the distance from the start to samples_[i]; PointAt relies on both lists
    // having equal size.
    float total = 0.0f;
    lengths_.push_back(0.0f);
    for (size_t i = 1; i < samples_.size(); ++i) {
        total += glm::distance(samples_[i], samples_[i - 1]);
        lengths_.push_back(total);
    }
}

// Looks up by distance, so the marker keeps an even pace however unevenly the waypoints lie. With
// lengths 0, 2, 6 and progress 0.5, d is 3 and the point lies a quarter of the way from sample 1
// to sample 2.
engine::Vector3 PlayerPenalty::PointAt(float lapProgress) const {
    if (samples_.empty()) return engine::Vector3(0.0f);
    const float total = lengths_.back();
    if (total <= 0.0f) return samples_.front();
    const float d = std::clamp(lapProgress, 0.0f, 1.0f) * total;
    const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), d);
    size_t i = static_cast<size_t>(std::distance(lengths_.begin(), it));
    if (i == 0) return samples_.front();
    if (i >= samples_.size()) i = samples_.size() - 1;
    const float seg = lengths_[i] - lengths_[i - 1];
    const float f = seg > 0.0f ? (d - lengths_[i - 1]) / seg : 1.0f;
    return samples_[i - 1] + (samples_[i] - samples_[i - 1]) * f;
}

void PlayerPenalty::Prepare() {
    // Play may come before Start; without this check the later Start would create a second tween
    // and hide the object in mid-penalty.
    if (prepared_) return;
    prepared_ = true;
    PreparePath();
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
    if (!marker || samples_.empty()) return;
    const engine::Vector3 p = PointAt(lapProgress);
    // The choice of local or world position must match the space PreparePath stored the points in.
    if (marker->parent()) marker->transform().SetLocalPosition(p);
    else marker->transform().SetPosition(p);
}

void PlayerPenalty::OnLap() {
    // Runs on every tween update, not just at a lap's end, so most calls stop here.
    if (tween.CompletedLoops() < currentSteps) return;
    tween.Pause();
    std::function<void()> done = std::move(callback);
    // Emptying the member before the call keeps a finished penalty from reporting twice.
    callback = nullptr;
    if (done) done();
    gameObject().SetActive(false);
}

void PlayerPenalty::Play(int missedTargets, std::function<void()> onFinished) {
    Prepare();
    gameObject().SetActive(true);
    callback = std::move(onFinished);
    // The target adds up because the tween is paused, never rewound: after 2 finished laps, one
    // more miss makes it 3.
    currentSteps += missedTargets;
    tween.Play();
    if (PenaltyCounter* c = counter.Get()) c->StartCountdown(missedTargets, nullptr, true);
}

}  // namespace race
