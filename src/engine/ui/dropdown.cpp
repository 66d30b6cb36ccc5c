/*
 * Keeps a chosen index into a list of options and shows that option in the caption. Both setters
 * and Choose go through Apply, which clamps, refreshes the caption and then notifies.
 */
#include "engine/ui/dropdown.h"

#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace engine {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    // The index returns to 0 without raising onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int v) { Apply(v, true); }

void Dropdown::SetValueWithoutNotify(int v) { Apply(v, false); }

void Dropdown::Choose(int index) {
    if (!IsInteractable()) return;
    // Closed before the value is set, so listeners already find the list closed, and choosing the
    // current option closes it too.
    expanded_ = false;
    SetValue(index);
}

void Dropdown::Apply(int v, bool notify) {
    const int last = options_.empty() ? 0 : static_cast<int>(options_.size()) - 1;
    // With three options, 7 becomes 2 and -1 becomes 0; an empty list gives 0.
    v = v < 0 ? 0 : (v > last ? last : v);
    const bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    // With no options nothing is chosen, and the caption is emptied.
    const OptionData* chosen =
        value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[static_cast<size_t>(value_)] : nullptr;
    if (Label* l = captionText.Get()) l->SetText(chosen ? chosen->text : "");
    if (Image* i = captionImage.Get()) i->sprite = chosen ? chosen->image : nullptr;
}

}  // namespace engine
