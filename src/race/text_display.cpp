/*
 * Shows a number on a label and colours the label, an image or both by the value's band.
 */
#include "race/text_display.h"

#include "engine/ui/image.h"
#include "engine/ui/label.h"

#include <cmath>
#include <string>

namespace race {

engine::Color TextDisplay::ColorFor(float value) const {
    // Limits belong to the lower band: by default 10 is low, 30 medium, 30.5 normal.
    if (value <= lowLimit) return lowEnergycolor;
    if (value <= mediumLimit) return mediumEnergycolor;
    return normalEnergycolor;
}

void TextDisplay::SetNumberText(float value) {
    const engine::Color color = ColorFor(value);
    if (applyToImage)
        if (engine::Image* image = imageElement.Get()) image->color = color;
    engine::Label* label = textElement.Get();
    if (!label) return;
    if (applyToText) label->color = color;
    const float whole = std::trunc(value);
    // Infinity and NaN have no integer form.
    label->SetText(std::isfinite(whole) ? std::to_string(static_cast<long long>(whole)) : std::string("0"));
}

}  // namespace race
