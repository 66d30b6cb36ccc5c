/*
 * Fills a tooltip's three labels and shows or hides it by scaling it to 1 or 0 over 0.2 seconds; a
 * missing label or object is skipped.
 */
#include "presentation/simple_tooltip.h"

#include "engine/game_object.h"
#include "engine/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"

void SimpleTooltip::SetTooltipContent(const std::string& Topic, const std::string& Text1, const std::string& Text2) {
    if (engine::Label* l = TopicText.Get()) l->SetText(Topic);
    if (engine::Label* l = Text1Text.Get()) l->SetText(Text1);
    if (engine::Label* l = Text2Text.Get()) l->SetText(Text2);
    engine::Canvas::ForceUpdateCanvases();
}

void SimpleTooltip::ShowTooltip() {
    if (engine::GameObject* t = tooltipTransform.Get()) engine::Tweens::Scale(*t, 1.0f, 0.2f);
}

// Changes only the scale: the object stays active at size zero.
void SimpleTooltip::HideTooltip() {
    if (engine::GameObject* t = tooltipTransform.Get()) engine::Tweens::Scale(*t, 0.0f, 0.2f);
}
