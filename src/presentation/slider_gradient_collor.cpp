/*
 * Awake takes the slider on the same object and its fill image; FixedUpdate then recolours that
 * image, doing nothing while either handle is empty.
 */
#include "presentation/slider_gradient_collor.h"

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

void SliderGradientCollor::Awake() {
    slider = GetComponent<engine::Slider>();
    if (engine::Slider* s = slider.Get()) fillImage = s->fillImage;
}

void SliderGradientCollor::FixedUpdate() {
    engine::Slider* s = slider.Get();
    engine::Image* image = fillImage.Get();
    if (s && image) image->color = collors.Evaluate(s->value());
}
