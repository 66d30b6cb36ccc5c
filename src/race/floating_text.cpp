/*
 * Writes the text with a leading plus into the object's own label, if it has one.
 */
#include "race/floating_text.h"

#include "engine/game_object.h"
#include "engine/ui/label.h"

namespace race {

void FloatingText::ShowText(const std::string& text) {
    if (engine::Label* label = GetComponent<engine::Label>()) label->SetText("+" + text);
}

}  // namespace race
