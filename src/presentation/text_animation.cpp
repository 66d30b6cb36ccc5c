/*
 * Counts a label's number up in equal parts while its font grows and snaps back. IncreaseValue
 * parses the label and sets up the run, Update grows the font and adds one part per snap, and
 * elapsed time ends the run by writing the exact target. Awake must have stored the label and its
 * resting font size first.
 */
#include "presentation/text_animation.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/label.h"
#include "presentation/text_animation1.h"

void TextAnimation::Awake() {
    TestText = GetComponent<engine::Label>();
    if (engine::Label* l = TestText.Get()) OriginalTextFontSize = l->fontSize;
}

std::string TextAnimation::Joined(int value) const {
    std::string text = std::to_string(value);
    // Part 0 is the old number, so joining starts at 1: value 15 with parts "12" and "20" gives
    // "15/20".
    for (size_t i = 1; i < SplitString.size(); ++i) text += "/" + SplitString[i];
    return text;
}

void TextAnimation::IncreaseValue(int AddAmount) {
    // A run in progress is finished first, so the label holds its target and the new amount adds
    // to that.
    if (AddAnimation) SkipAnimation();
    engine::Label* label = TestText.Get();
    if (!label) return;
    SplitString.clear();
    const std::string& text = label->text();
    size_t start = 0;
    while (true) {
        const size_t slash = text.find('/', start);
        SplitString.push_back(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    int parsed = 0;
    if (textAnimation1::ParseLabelInt(SplitString[0], parsed)) OriginalTextValue = parsed;
    // With the defaults, 50 * 2 / 10 gives 10 steps. Adding 25 then makes parts of 2, and the
    // final text supplies what the parts do not reach.
    boopCounter = static_cast<int>(std::ceil(ShrinkSpeed * AnimationDuration / FontSizeIncrease));
    if (boopCounter <= 0) boopCounter = 1;
    TargetValue = OriginalTextValue + AddAmount;
    addPart = AddAmount / boopCounter;
    if (addPart <= 0) {
        addPart = 1;
        boopCounter = AddAmount;
        // Adding 3 with the default sizes takes 10 * 3 / 50 = 0.6 seconds.
        AnimationDuration = FontSizeIncrease * static_cast<float>(AddAmount) / ShrinkSpeed;
    }
    AnimationTime = 0.0f;
    AddAnimation = true;
}

void TextAnimation::Update() {
    isAnimating = AddAnimation;
    if (!AddAnimation) return;
    engine::Label* label = TestText.Get();
    if (!label) return;
    const float dt = engine::Time::deltaTime();
    if (label->fontSize >= OriginalTextFontSize + FontSizeIncrease) {
        OriginalTextValue += addPart;
        label->SetText(Joined(OriginalTextValue));
        label->fontSize = OriginalTextFontSize;
    }
    label->fontSize += ShrinkSpeed * dt;
    AnimationTime += dt;
    if (AnimationTime >= AnimationDuration) {
        AddAnimation = false;
        label->SetText(Joined(TargetValue));
        label->fontSize = OriginalTextFontSize;
    }
    isAnimating = AddAnimation;
}

void TextAnimation::SkipAnimation() {
    engine::Label* label = TestText.Get();
    if (!label) return;
    AddAnimation = false;
    AnimationTime = AnimationDuration;
    label->fontSize = OriginalTextFontSize;
    niecoNove = Joined(TargetValue);
    label->SetText(niecoNove);
}
