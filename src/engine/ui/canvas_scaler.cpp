/*
 * Computes the factor between a reference resolution and the screen, and lays the canvas out again
 * when the scaler is switched on or off.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace engine {

float CanvasScaler::ScaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // A 100 by 200 reference on a 300 by 400 screen gives factors 3 and 2, and 2 is used.
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(static_cast<float>(Screen::width()) / referenceResolution.x,
                        static_cast<float>(Screen::height()) / referenceResolution.y);
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms treats growing and shrinking evenly: factors 2 and 8 at match 0.5 give
    // 4, not 5.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::OnEnable() { RectTransform::Layout(gameObject()); }

void CanvasScaler::OnDisable() {
    // Only a switched-off scaler gives up its scale; a hidden canvas keeps it.
    if (enabled() || !IsAlive() || gameObject().parent()) return;
    // The scale must be back at 1 before the layout runs.
    transform().SetLocalScale(Vector3(1.0f));
    RectTransform::Layout(gameObject());
}

}  // namespace engine
