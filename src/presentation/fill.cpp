/*
 * Turns the current and maximum values into a bar fraction and a label text on each update, using
 * the image and label found in Start; whichever is missing is skipped.
 */
#include "presentation/fill.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

std::string Fill::NumberText(float value) {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, r.ptr);
}

void Fill::Start() {
    FillImage = GetComponent<engine::Image>();
    ProgressText = gameObject().GetComponentInChildren<engine::Label>();
}

void Fill::Update() {
    if (CurrentValue < 0.0f || std::isnan(CurrentValue)) CurrentValue = 0.0f;
    // A maximum of 0 has no fraction: the bar shows empty.
    const float fraction = MaxValue != 0.0f && !std::isnan(MaxValue) ? CurrentValue / MaxValue : 0.0f;
    // Infinity divided by infinity is NaN, hence the second test. Clamping affects the bar alone:
    // 3 of 2 fills it, yet the label reads "3/2".
    FillAmount = engine::Mathf::Clamp01(std::isnan(fraction) ? 0.0f : fraction);
    if (engine::Image* image = FillImage.Get()) image->SetFillAmount(FillAmount);
    if (engine::Label* label = ProgressText.Get())
        label->SetText(ShowText ? NumberText(CurrentValue) + "/" + NumberText(MaxValue) : std::string());
}
