#include "race/player_world_canvas.h"

#include "engine/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "race/gameplay_manager.h"
#include "race/player.h"

namespace race {

void PlayerWorldCanvas::Awake() { staticRot = transform().rotation(); }

void PlayerWorldCanvas::Start() {
    const GameplayManager* manager = GameplayManager::instance();
    showPosition = !(manager && manager->disciplineData.disciplineType == DisciplineType::Individual);
    if (engine::GameObject* holder = positionHolder.Get()) holder->SetActive(showPosition);
    skier_ = gameObject().GetComponentInParent<Player>();
}

void PlayerWorldCanvas::LateUpdate() {
    const auto* skier = static_cast<const Player*>(skier_.Get());
    if (!skier) {
        transform().SetRotation(staticRot);
        return;
    }
    // The track does not turn, so only a turn of the skier moves the label with it.
    if (skier->transform().localRotation() != lastSkierTurn_) {
        lastSkierTurn_ = skier->transform().localRotation();
        transform().SetRotation(staticRot);
    }
    SetPosition(skier->currentPosition);
}

void PlayerWorldCanvas::SetPosition(int p) {
    if (p == position || !showPosition) return;
    position = p;
    if (engine::Label* text = positionText.Get()) text->SetText(std::to_string(p));
}

void PlayerWorldCanvas::FadeTo(float alpha, float duration) {
    // The latest fade wins: a skier that leaves a range's area and crosses the finish soon
    // after is hidden, not shown again by the earlier fade.
    engine::Tweens::Kill(*this);
    if (engine::CanvasGroup* g = group.Get()) engine::Tweens::Fade(*g, alpha, duration).SetTarget(this);
}

void PlayerWorldCanvas::HideWorldCanvas(float hideDuration) { FadeTo(0.0f, hideDuration); }
void PlayerWorldCanvas::ShowWorldCanvas(float hideDuration) { FadeTo(1.0f, hideDuration); }

}  // namespace race
