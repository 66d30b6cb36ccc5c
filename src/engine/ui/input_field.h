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

private:
    void Apply(const std::string& text, bool notify);
    std::string text_;
};

}  // namespace engine
