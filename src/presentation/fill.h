#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

// A fill indicator with a "current/maximum" label, refreshed every frame.
class Fill : public engine::Component {
public:
    float CurrentValue = 0.0f;
    float MaxValue = 1.0f;
    bool ShowText = true;
    float FillAmount = 0.0f;
    engine::Handle<engine::Image> FillImage;
    engine::Handle<engine::Label> ProgressText;

    void Start() override;
    void Update() override;

    // A number as the label writes it: shortest form, C locale ("3", "2.5").
    static std::string NumberText(float value);
};
