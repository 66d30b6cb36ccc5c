#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/tween.h"

namespace engine {
class Label;
}

// An animated number label ("12" or "12/20"): a punch of its scale with an
// immediate change of the value, or a stepped count-up of up to `loops` steps that
// announces its end with `MyUIEvents::OnAddCardsAnimationFinish`.
class textAnimation1 : public engine::Component {
public:
    engine::Handle<engine::Label> Text;
    engine::Handle<engine::GameObject> TextTransform;
    std::vector<std::string> valueString;
    engine::Ease EZ = engine::Ease::OutQuad;
    bool isAnimating = false;
    int textValue = 0;
    int finalTextvalue = 0;
    bool ShowSign = false;
    engine::Sequence AddValueSequence;

    void Awake() override;

    void ChangeValue(int amount, float animDuration, float targetScale, bool showsign);
    void ChangeTextValue(int amount, bool showsign);
    // Reads the label into valueString and textValue. False (with a log line, the
    // label left as it is) when its number part is not an integer.
    bool GetTextValue();
    void SetFinalValue(bool showsign);
    void ChangeValueSequenceStart(int amount, int loops, bool showsign, float scale);
    void ChangeValueSequenceStop();

    // The label text for a value, keeping a "/max" part from the last read.
    std::string Format(int value, bool showsign) const;
    // A whole 32-bit integer with optional surrounding blanks and sign.
    static bool ParseLabelInt(const std::string& text, int& value);

private:
    void TakeOwnLabel();
};
