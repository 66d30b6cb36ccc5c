/*
 * Shows how much energy a pick-up gives as a text flying across the UI: StarMoving places, fills
 * and shows the text, and the tween's end hands over to OnComplete, which hides it.
 */
#include "race/magnet_text.h"

#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/screen.h"
#include "race/gameplay_manager.h"

#include <string>

namespace race {

void MagnetText::StarMoving(const engine::Vector3& fromPosition, engine::GameObject* /*other*/) {
    engine::GameObject* text = textObject.Get();
    if (!text) return;
    // The start is a point of the screen (pixels from the top-left); the text lives in the UI's space.
    const engine::Vector2 start = engine::Screen::ToWorld(engine::Vector2(fromPosition.x, fromPosition.y));
    text->transform().SetPosition(engine::Vector3(start, 0.0f));
    GameplayManager* manager = GameplayManager::instance();
    // Without a manager or local attributes the text still flies and reads "+0".
    const int amount = manager && manager->localPlayerAttributes ? manager->localPlayerAttributes->boostPickUp : 0;
    if (engine::Label* label = ammount.Get()) label->SetText("+" + std::to_string(amount));
    text->SetActive(true);
    const engine::Vector3 goal = destination ? destination->transform().position() : fromPosition;
    // The callback reaches this component through a handle and checks it, so it does nothing once
    // the handle no longer resolves.
    engine::Tweens::Move(*text, goal, flightTime).SetTarget(text).OnComplete([self = engine::Handle<MagnetText>(this)] {
        if (MagnetText* m = self.Get()) m->OnComplete();
    });
}

void MagnetText::OnComplete() {
    if (engine::GameObject* text = textObject.Get()) text->SetActive(false);
}

}  // namespace race
