#pragma once

#include "engine/handle.h"
#include "engine/signal.h"
#include "engine/ui/selectable.h"

namespace engine {

class Image;

// A value between minValue and maxValue; the fill image shows how far it is.
class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    // The image of the fill area, filled to the normalised value.
    Handle<Image> fillImage;
    Signal<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); raises onValueChanged on change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 across the range; 0 for an empty range.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

private:
    void Apply(float value, bool notify);
    float value_ = 0.0f;
};

}  // namespace engine
