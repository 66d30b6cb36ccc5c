/*
 * Decides once, on waking, whether the fitter limits the canvas: a 2400 by 1080 screen (2.22)
 * exceeds the default 16:9 (1.78), so the fitter is switched on.
 */
#include "presentation/dynamic_canvas.h"

#include "engine/game_object.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/screen.h"

void DynamicCanvas::Awake() {
    engine::AspectRatioFitter* fitter = GetComponent<engine::AspectRatioFitter>();
    if (!fitter) return;
    const float screenRatio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // A maximum height of zero or less means no limit, and the fitter goes off.
    const float maxRatio = resolution.maxHeight > 0.0f ? resolution.maxWidth / resolution.maxHeight : 0.0f;
    if (maxRatio > 0.0f && screenRatio > maxRatio) {
        fitter->SetEnabled(true);
        fitter->aspectRatio = maxRatio;
    } else {
        fitter->SetEnabled(false);
    }
}
