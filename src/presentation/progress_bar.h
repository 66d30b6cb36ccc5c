#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/tween.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// A bar that fills to a fraction, or up to a marker placed along it.
class ProgressBar : public engine::Component {
public:
    engine::Handle<engine::RectTransform> barRect;
    engine::Handle<engine::Image> bar;
    engine::Handle<engine::RectTransform> target;  // used only while a scene is laid out
    engine::Tween tweenerCore;

    void SetProgress(float value, bool animate);
    // The fraction is the distance between the bar and the marker over the bar's
    // width; a bar of no width shows nothing rather than dividing by zero.
    void SetProgress(engine::RectTransform* targetPosition, bool animate);
};
