#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/ui/sprite.h"

#include <vector>

namespace engine {
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace race {

// The shot card of the shooting panel: the range's title, a big target picture with a mark
// where each shot struck, and one small target, cartridge and miss marker per target.
class ShotsInfoPanel : public engine::Component {
public:
    // Half the width of the drawn target in world units: offsets this far out reach the
    // picture's edge.
    static constexpr float kHitRange = 0.054f;

    engine::Handle<engine::Label> rangeName;
    engine::SpriteRef proneSmallTarget, proneBigTargetSprite, standingSmallTarget, standingBigTargetSprite;
    engine::Handle<engine::Image> bigTarget;
    std::vector<engine::Handle<engine::Image>> smallTargets;
    std::vector<engine::Handle<engine::GameObject>> bullets;
    std::vector<engine::Handle<engine::GameObject>> hitInfo;
    engine::Prefab hitMark;
    std::vector<engine::Handle<engine::Image>> hitMarks;
    engine::Handle<engine::RectTransform> rect;

    void SetPanel();
    void HitTarget(int index);
    void MissedCurrentTarget(int index);
    void ShowHitMark(const engine::Vector3& position, bool targetHit);
    void ResetPanel();

    void Start() override;

private:
    void SetRow(int index, bool small, bool bullet, bool miss);
};

}  // namespace race
