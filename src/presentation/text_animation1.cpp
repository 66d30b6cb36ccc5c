/*
 * Changes the number at the front of a label, either at once with a scale punch or in steps driven
 * by a looping tween sequence. Both routes use ChangeTextValue, which reads the label afresh, adds
 * and writes back, so the label itself holds the running count. The stepped route works out its
 * exact target up front; SetFinalValue writes it on completion or on a stop, and only completion
 * raises the finish event.
 */
#include "presentation/text_animation1.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "profile/my_ui_events.h"

namespace {

// Gives at least one part and keeps empty ones: "12/20" yields "12" and "20", and "" yields one
// empty part.
std::vector<std::string> SplitAtSlash(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t slash = text.find('/', start);
        parts.push_back(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

}  // namespace

void textAnimation1::Awake() { TakeOwnLabel(); }

void textAnimation1::TakeOwnLabel() {
    Text = GetComponent<engine::Label>();
    TextTransform = &gameObject();
}

bool textAnimation1::ParseLabelInt(const std::string& text, int& value) {
    size_t b = 0, e = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    if (b == e) return false;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    // std::from_chars accepts a minus but no plus, and a label written with showsign, such as
    // "+5", has to parse again at the next step.
    if (*first == '+') ++first;
    if (first == last) return false;
    int v = 0;
    const auto r = std::from_chars(first, last, v);
    // Trailing characters or a number outside int fail here and leave `value` untouched.
    if (r.ec != std::errc() || r.ptr != last) return false;
    value = v;
    return true;
}

bool textAnimation1::GetTextValue() {
    if (!Text) TakeOwnLabel();
    engine::Label* label = Text.Get();
    if (!label) return false;
    std::vector<std::string> parts = SplitAtSlash(label->text());
    int value = 0;
    // An empty number part counts as 0, so "/20" can be counted up; other text is refused before
    // valueString or textValue changes.
    const bool empty = parts.empty() || parts[0].empty();
    if (!empty && !ParseLabelInt(parts[0], value)) {
        engine::Log::Error("Label does not hold a number: " + label->text());
        return false;
    }
    valueString = std::move(parts);
    textValue = value;
    return true;
}

std::string textAnimation1::Format(int value, bool showsign) const {
    std::string text = showsign && value >= 1 ? "+" + std::to_string(value) : std::to_string(value);
    if (valueString.size() >= 2) text += "/" + valueString[1];
    return text;
}

void textAnimation1::ChangeValue(int amount, float animDuration, float targetScale, bool showsign) {
    if (engine::GameObject* t = TextTransform.Get())
        engine::Tweens::PunchScale(*t, engine::Vector3(targetScale), animDuration, 10, 1.0f);
    ChangeTextValue(amount, showsign);
}

void textAnimation1::ChangeTextValue(int amount, bool showsign) {
    if (amount < 1) return;
    if (!GetTextValue()) return;
    // Widened so a count near the 32-bit limit cannot wrap round.
    const long long sum = static_cast<long long>(textValue) + amount;
    const int value = sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
    if (engine::Label* label = Text.Get()) label->SetText(Format(value, showsign));
}

void textAnimation1::SetFinalValue(bool showsign) {
    if (engine::Label* label = Text.Get()) label->SetText(Format(finalTextvalue, showsign));
    if (engine::GameObject* t = TextTransform.Get()) t->transform().SetLocalScale(engine::Vector3(1.0f));
    isAnimating = false;
}

void textAnimation1::ChangeValueSequenceStart(int amount, int loops, bool showsign, float scale) {
    if (!GetTextValue()) return;
    isAnimating = true;
    ShowSign = showsign;
    const long long target = static_cast<long long>(textValue) + amount;
    finalTextvalue = static_cast<int>(
        std::clamp<long long>(target, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (amount == 0) {
        // Nothing to count: the count-up is over at once and, as for any empty
        // count-up, no end event comes.
        isAnimating = false;
        return;
    }
    // Widened first, because the magnitude of the smallest int does not fit an int.
    const long long magnitude = std::llabs(static_cast<long long>(amount));
    long long steps = loops < 1 ? 1 : loops;
    while (magnitude / steps < 1) --steps;
    const int stepCount = static_cast<int>(steps);
    // The division drops the remainder: 25 in 10 steps adds 2 at a time and reaches 20, and
    // SetFinalValue then writes the full sum.
    const int perStep = static_cast<int>(amount / stepCount);
    // Ten steps take 0.2 seconds each; two steps would take 1 second each and are capped at 0.4.
    const float stepSeconds = std::min(2.0f / static_cast<float>(stepCount), 0.4f);

    engine::GameObject* target_ = TextTransform.Get();
    if (!target_) target_ = &gameObject();
    AddValueSequence = engine::Sequence::Create();
    AddValueSequence
        .Append(engine::Tweens::Scale(*target_, engine::Vector3(scale), stepSeconds).SetRelative().SetEase(EZ))
        .AppendCallback([this, perStep, showsign] { ChangeTextValue(perStep, showsign); });
    // SetFinalValue runs before the event, so listeners find the final text in place and
    // isAnimating already false.
    AddValueSequence.SetLoops(stepCount, engine::LoopType::Restart).SetTarget(this).OnComplete([this, showsign] {
        SetFinalValue(showsign);
        if (MyUIEvents::OnAddCardsAnimationFinish.HasListeners()) MyUIEvents::OnAddCardsAnimationFinish.Invoke();
    });
}

void textAnimation1::ChangeValueSequenceStop() {
    // A sequence never started (or long gone) is simply not there to stop.
    AddValueSequence.Kill(false);
    // Stopping jumps to the target and resets the scale instead of keeping a partial count, with
    // the sign choice stored at the start.
    SetFinalValue(ShowSign);
}
