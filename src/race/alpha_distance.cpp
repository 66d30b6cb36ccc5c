#include "race/alpha_distance.h"

#include "race/gameplay_manager.h"

#include <glm/glm.hpp>

namespace race {

void AlphaDistance::Init(engine::GameObject* selfObject, engine::GameObject* targetObject) {
    self = selfObject;
    target = targetObject;
    if (const GameplayManager* manager = GameplayManager::instance()) opacityData = manager->disciplineData.opacityData;
}

float AlphaDistance::GetAlpha() {
    const engine::GameObject* a = self.Get();
    const engine::GameObject* b = target.Get();
    const float d = a && b ? glm::distance(a->transform().position(), b->transform().position()) : 0.0f;
    currentAlpha = d;
    // The discipline's fade keeps an empty span finite (no division by a zero width).
    return opacityData.AlphaAt(d);
}

}  // namespace race
