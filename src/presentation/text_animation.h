#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Label;
}

// A count-up that pulses the label's font: the font grows and snaps back once per
// step while the value climbs in equal parts to its target. A count-up of fewer
// units than steps runs one step per unit and keeps that shorter length for later
// count-ups of the component.
class TextAnimation : public engine::Component {
public:
    engine::Handle<engine::Label> TestText;
    bool AddAnimation = false;
    float AnimationTime = 0.0f;
    float OriginalTextFontSize = 0.0f;
    std::vector<std::string> SplitString;
    std::string niecoNove;
    int OriginalTextValue = 0;
    int TargetValue = 0;
    int addPart = 0;
    int boopCounter = 0;
    float ShrinkSpeed = 50.0f;
    float AnimationDuration = 2.0f;
    float FontSizeIncrease = 10.0f;
    bool isAnimating = false;

    void Awake() override;
    void Update() override;

    void IncreaseValue(int AddAmount);
    void SkipAnimation();

private:
    std::string Joined(int value) const;
};
