#pragma once

#include <string>

#include "engine/handle.h"
#include "engine/signal.h"
#include "engine/ui/selectable.h"

namespace engine {

class Label;

// A one-line text entry. What the player types is shown with markup switched off.
class InputField : public Selectable {
public:
    // 0 means no limit; counted in characters (UTF-8 sequences), not bytes.
    int characterLimit = 0;
    Handle<Label> textComponent;
    Handle<Label> placeholder;
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the limit; updates the shown label; raises onValueChanged on change.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    // What a finished edit sends: the typed text, then onEndEdit.
    void SubmitText(const std::string& text);

    // The field that typed text goes to: the one the finger last tapped, or the one a screen
    // handed the focus to (a form that opens for typing); none while nobody types.
    static InputField* focused() { return focused_.Get(); }
    void ActivateInputField() { focused_ = this; }
    bool isFocused() const { return focused_.Get() == this; }
    static void SetFocused(InputField* field) { focused_ = field; }

private:
    void Apply(const std::string& text, bool notify);
    std::string text_;
    static inline Handle<InputField> focused_;
};

}  // namespace engine
