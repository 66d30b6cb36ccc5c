#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace race {

// A number label coloured by thresholds (the boost energy on the HUD).
class TextDisplay : public engine::Component {
public:
    float lowLimit = 10.0f;
    float mediumLimit = 30.0f;
    engine::Color lowEnergycolor{0.9f, 0.1f, 0.1f, 1.0f};
    engine::Color mediumEnergycolor{1.0f, 0.8f, 0.1f, 1.0f};
    engine::Color normalEnergycolor{1.0f, 1.0f, 1.0f, 1.0f};
    bool applyToImage = false;
    engine::Handle<engine::Image> imageElement;
    bool applyToText = true;
    engine::Handle<engine::Label> textElement;

    // The value cut toward zero to a whole number, in the colour of its band.
    void SetNumberText(float value);
    // The colour a value is shown in.
    engine::Color ColorFor(float value) const;
};

}  // namespace race
