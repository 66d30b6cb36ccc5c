#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/signal.h"

#include <vector>

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace race {

// The range bar at the top of the race screen: one icon per range of the track (standing or
// prone) with a check mark that pops in as each range is finished. It slides into view when
// the skier comes near a range and when the camera has zoomed in at the stand.
class ShootingsCounterUi : public engine::Component {
public:
    std::vector<engine::Handle<engine::Image>> targets;
    std::vector<engine::Handle<engine::RectTransform>> checkMarks;
    engine::Handle<engine::RectTransform> rectTransform;
    engine::Vector3 hiddenPosition{0.0f};
    engine::Vector3 showedPosition{0.0f};
    int index = 0;

    void AddVisitedRange();
    void Show();
    void ShootingRangeClose(bool isClose);
    void Close();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void MoveBarTo(float y);
    engine::ScopedSubscriptions events_;
};

}  // namespace race
