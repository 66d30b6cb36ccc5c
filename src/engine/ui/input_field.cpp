/*
 * Funnels each way of setting the text through Apply(), which cuts it to the limit, stores it,
 * updates label and placeholder, and signals last.
 */
#include "engine/ui/input_field.h"

#include "engine/game_object.h"
#include "engine/ui/label.h"

namespace engine {

namespace {

// Cuts after `limit` whole UTF-8 sequences.
std::string CutToCharacters(const std::string& s, int limit) {
    if (limit <= 0) return s;
    size_t i = 0;
    int count = 0;
    while (i < s.size() && count < limit) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length; a stray continuation byte counts as one
        // character.
        size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A sequence broken off at the end takes only the bytes left.
        if (i + len > s.size()) len = s.size() - i;
        i += len;
        ++count;
    }
    return s.substr(0, i);
}

}  // namespace

void InputField::SetText(const std::string& t) { Apply(t, true); }

void InputField::SetTextWithoutNotify(const std::string& t) { Apply(t, false); }

void InputField::SubmitText(const std::string& t) {
    if (!IsInteractable()) return;
    Apply(t, true);
    onEndEdit.Invoke(text_);
}

void InputField::Apply(const std::string& t, bool notify) {
    std::string cut = CutToCharacters(t, characterLimit);
    // Compared after the cut: with a limit of 3, "abcd" over "abc" is no change and raises no
    // signal.
    const bool changed = cut != text_;
    text_ = std::move(cut);
    if (Label* l = textComponent.Get()) {
        l->richText = false;
        l->SetText(text_);
    }
    if (GameObject* p = placeholder ? &placeholder->gameObject() : nullptr) p->SetActive(text_.empty());
    if (changed && notify) onValueChanged.Invoke(text_);
}

}  // namespace engine
