#pragma once

#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/signal.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"

namespace engine {

class Label;
class Image;

// A choice of one option from a list; the caption shows the chosen one.
class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        SpriteRef image;
    };

    Handle<Label> captionText;
    Handle<Image> captionImage;
    Signal<int> onValueChanged;

    const std::vector<OptionData>& options() const { return options_; }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();

    int value() const { return value_; }
    // Clamped to the options; raises onValueChanged on change.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void RefreshShownValue();

    bool expanded() const { return expanded_; }
    // A press opens the list; choosing closes it.
    void Choose(int index);

protected:
    void OnPress() override { expanded_ = !expanded_; }

private:
    void Apply(int value, bool notify);
    std::vector<OptionData> options_;
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
