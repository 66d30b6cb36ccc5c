/*
 * Drives one shop tab in both directions: a change of its toggle asks ShopManager to scroll to the
 * tab's section, and the scroll position, read every frame, decides whether the tab counts as
 * selected. Both paths meet in isSelected, which Select and Deselect use to act only on a change,
 * and both resize the label through TweenWidth. Without a ShopManager instance the tab can still
 * resize its label, but nothing scrolls or follows.
 */
#include "boxes_shop/shop_button_script.h"

#include <algorithm>
#include <cmath>

#include "boxes_shop/shop_manager.h"
#include "boxes_shop/shop_tables.h"
#include "engine/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "presentation/localized_text.h"

namespace {

constexpr float kTweenSeconds = 0.4f;
constexpr float kOpenMargin = 15.0f;
constexpr float kSnapSlack = 0.5f;
// The label's measure without a font: half the font size per character.
constexpr float kCharacterWidth = 0.5f;

// The tables are indexed by ButtonNr itself, not by ButtonNr - 1 as the section list in Update is;
// an index outside the table gives an empty text.
const char* Entry(const auto& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<size_t>(index)] : "";
}

}  // namespace

void ShopButtonScript::Awake() {
    if (!toggle) toggle = gameObject().GetComponentInChildren<engine::Toggle>(true);
    if (!label) label = gameObject().GetComponentInChildren<engine::Label>(true);
    if (engine::Label* l = label.Get()) {
        l->SetText(Entry(ShopTables::ShopSections, ButtonNr));
        if (!labelText) labelText = l->gameObject().GetComponent<LocalizedText>();
    }
    if (engine::Toggle* t = toggle.Get()) subscriptions_.Add(t->onValueChanged, this, [this](bool) { ShowText(); });
}

void ShopButtonScript::Start() {
    if (LocalizedText* text = labelText.Get()) text->key = Entry(ShopTables::ShopSectionKeys, ButtonNr);
}

float ShopButtonScript::OpenWidth() const {
    const engine::Label* l = label.Get();
    if (!l) return kOpenMargin;
    // Ten characters at font size 20 give 10 * 20 * 0.5 + 15 = 115.
    return static_cast<float>(l->text().size()) * l->fontSize * kCharacterWidth + kOpenMargin;
}

float ShopButtonScript::ClosedWidth() const {
    const engine::RectTransform* tab = gameObject().GetComponent<engine::RectTransform>();
    // A tab 200 wide leaves 200 - 30 = 170; one narrower than 30 gives 0 rather than a negative
    // width.
    return tab ? std::max(0.0f, tab->size().x - 2.0f * kOpenMargin) : 0.0f;
}

void ShopButtonScript::TweenWidth(float width) {
    engine::Label* l = label.Get();
    if (!l) return;
    engine::Handle<engine::RectTransform> rect(&engine::RectTransform::Of(l->gameObject()));
    // The running tween is stopped first, or two would write the same width; the new one starts
    // from the width reached so far, so a quick change of selection does not jump.
    widthTween_.Kill();
    const float height = rect->size().y;
    widthTween_ = engine::Tweens::Value(rect->size().x, width, kTweenSeconds, [rect, height](float w) {
                      if (engine::RectTransform* r = rect.Get()) r->SetSize({std::round(w), height});
                  }).SetTarget(&l->gameObject());
}

void ShopButtonScript::ShowText() {
    const bool on = toggle && toggle->isOn();
    isSelected = on;
    TweenWidth(on ? std::max(OpenWidth(), ClosedWidth()) : ClosedWidth());
    if (ShopManager* shop = ShopManager::Instance()) shop->SelectButton(ButtonNr);
}

void ShopButtonScript::Update() {
    ShopManager* shop = ShopManager::Instance();
    if (!shop) return;
    const auto& sections = shop->ShopSectionTransform;
    const int count = static_cast<int>(sections.size());
    if (ButtonNr < 1 || ButtonNr > count) return;
    auto S = [&](int n) -> float {
        const engine::RectTransform* t = sections[static_cast<size_t>(n - 1)].Get();
        return t ? shop->SectionX(*t) : 0.0f;
    };
    // Half a unit of slack: a snap lands the content on a section's S, which the canvas's scale
    // can carry a rounding away from the content's own position.
    const float x = shop->ContentX() - kSnapSlack;
    // With sections 800 apart, S is 0, -800 and -1600. Content at -800 gives x = -800.5, which is
    // past S(2) but not S(3): tab 2 is inside and tab 1 is not. The last tab has no next section,
    // so it has no lower bound.
    const bool inside = ButtonNr == count ? x <= S(count) : x <= S(ButtonNr) && x > S(ButtonNr + 1);
    if (inside) Select();
    else Deselect();
}

void ShopButtonScript::Select() {
    if (isSelected) return;
    isSelected = true;
    TweenWidth(std::max(OpenWidth(), ClosedWidth()));
    if (engine::GameObject* mark = CheckMark.Get()) mark->SetActive(true);
    if (ButtonNr == ShopTables::kDailyDealsSection)
        if (ShopManager* shop = ShopManager::Instance(); shop && shop->TimeRemWindow)
            shop->TimeRemWindow->SetActive(true);
}

void ShopButtonScript::Deselect() {
    if (!isSelected) return;
    if (ButtonNr == ShopTables::kDailyDealsSection)
        if (ShopManager* shop = ShopManager::Instance(); shop && shop->TimeRemWindow)
            shop->TimeRemWindow->SetActive(false);
    isSelected = false;
    TweenWidth(ClosedWidth());
    if (engine::GameObject* mark = CheckMark.Get()) mark->SetActive(false);
}
