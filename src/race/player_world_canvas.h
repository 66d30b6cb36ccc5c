#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class CanvasGroup;
class Label;
}  // namespace engine

namespace race {

// The floating label above a skier with its live race position. It keeps the rotation it was
// created with, so it does not turn with the skier, and it is hidden in Individual races.
class PlayerWorldCanvas : public engine::Component {
public:
    engine::Handle<engine::GameObject> positionHolder;
    engine::Handle<engine::Label> positionText;
    engine::Handle<engine::CanvasGroup> group;
    bool showPosition = false;
    int position = 0;
    engine::Quaternion staticRot{1, 0, 0, 0};

    void SetPosition(int p);
    void HideWorldCanvas(float hideDuration);
    void ShowWorldCanvas(float hideDuration);

    void Awake() override;
    void Start() override;
    // The skier's live position is rewritten here after every frame's ranking.
    void LateUpdate() override;

private:
    engine::Handle<engine::Component> skier_;
    engine::Quaternion lastSkierTurn_{0, 0, 0, 0};
    void FadeTo(float alpha, float duration);
};

}  // namespace race
