#include "engine/ui/slider.h"

#include <cmath>

#include "engine/math.h"
#include "engine/ui/image.h"

namespace engine {

void Slider::SetValue(float v) { Apply(v, true); }

void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }

float Slider::normalizedValue() const { return Mathf::InverseLerp(minValue, maxValue, value_); }

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t))); }

void Slider::Apply(float v, bool notify) {
    if (std::isnan(v)) v = minValue;
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    if (Image* fill = fillImage.Get()) fill->SetFillAmount(normalizedValue());
    if (changed && notify) onValueChanged.Invoke(value_);
}

}  // namespace engine
