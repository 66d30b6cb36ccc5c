/*
 * Fills a bar image, at once or as a half-second linear tween. The marker overload only works out
 * a fraction and passes it to the other one, which stops the old tween before it sets a new value.
 */
#include "presentation/progress_bar.h"

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

void ProgressBar::SetProgress(float value, bool animate) {
    if (tweenerCore.IsActive()) tweenerCore.Kill(false);  // stopped where it stands
    engine::Image* image = bar.Get();
    if (!image) return;
    if (std::isnan(value)) value = 0.0f;
    if (animate) {
        tweenerCore =
            engine::Tweens::FillAmount(*image, engine::Mathf::Clamp01(value), 0.5f).SetEase(engine::Ease::Linear);
    } else {
        image->SetFillAmount(value);
    }
}

void ProgressBar::SetProgress(engine::RectTransform* targetPosition, bool animate) {
    const engine::RectTransform* rect = barRect.Get();
    float fraction = 0.0f;
    if (rect && targetPosition) {
        const float width = rect->width();
        // The distance has no sign: a marker 150 units to either side on a width of 600 gives
        // 0.25.
        const float distance = glm::length(targetPosition->anchoredPosition() - rect->anchoredPosition());
        fraction = width > 0.0f ? distance / width : 0.0f;
    }
    SetProgress(fraction, animate);
}
