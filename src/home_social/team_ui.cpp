/*
 * Turns picture numbers, player-written names and text keys into what images and labels show, and
 * fills and scrolls lists of rows. Pictures and gradients come from PreloadedAssets and texts from
 * LocalizationManager; both are looked up on each call, so without them a caller gets an empty
 * picture, the plain name colour or the fallback text. The list helpers are handed the content
 * object and look for its ScrollList on the parent.
 */
#include "home_social/team_ui.h"

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "presentation/localization_manager.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"

namespace team_ui {

namespace {
const PreloadedAssets* Assets() { return PreloadedAssets::instance.Get(); }
}  // namespace

engine::SpriteRef Avatar(int number) { return Assets() ? Assets()->Avatars.At(number) : nullptr; }
engine::SpriteRef Flag(int number) { return Assets() ? Assets()->flags.At(number) : nullptr; }
engine::SpriteRef Logo(int number) { return Assets() ? Assets()->TeamLogo.At(number) : nullptr; }

void SetSprite(engine::Image* image, engine::SpriteRef sprite) {
    if (image) image->sprite = std::move(sprite);
}

void SetPlayerText(engine::Label* label, const std::string& text) {
    if (!label) return;
    label->SetPlainText(text);
}

// Both branches write the preset as well as the colour, since a row reused for another player
// would otherwise keep the last one's gradient. A positive specialName without a gradient in the
// assets gets the plain colour.
void SetPlayerName(engine::Label* label, const std::string& name, int specialName) {
    if (!label) return;
    SetPlayerText(label, name);
    const TextGradient* gradient = specialName > 0 && Assets() ? Assets()->GetTextGradient(specialName) : nullptr;
    if (gradient) {
        label->gradientPreset = gradient->name;
        label->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    } else {
        label->gradientPreset.clear();
        // A plain name is gold; the pale gold of dark panels would vanish on the light rows and
        // windows these names stand on, so it is the deep gold that reads there (contrast above 4.5).
        label->color = kPlainNameColor;
    }
}

void SetLocalized(engine::Label* label, LocalizedText* binding, const std::string& key, const std::string& text) {
    if (label) label->SetText(text);
    if (binding) binding->UpdateTextKey(key);
}

// The binding only takes the key; the finished text is written here, because the binding is not
// given x. An empty stored value counts as missing.
void SetTemplate(engine::Label* label, LocalizedText* binding, const std::string& key, const std::string& fallback,
                 const std::string& x) {
    if (!label) return;
    std::string text = fallback;
    if (const LocalizationManager* store = LocalizationManager::instance.Get()) {
        const std::string value = store->GetLocalizedValue(key);
        if (!value.empty()) text = value;
    }
    if (binding) binding->key = key;
    label->SetText(LocalizationManager::ReplaceTextVariable(text, x, "", ""));
}

namespace {

engine::ScrollList* ListOf(engine::GameObject* content) {
    engine::GameObject* viewport = content ? content->parent() : nullptr;
    return viewport ? viewport->GetComponent<engine::ScrollList>() : nullptr;
}

}  // namespace

void ArrangeList(engine::GameObject* content) {
    if (engine::ScrollList* list = ListOf(content)) list->Layout();
}

void ShowRows(engine::GameObject* content, int count, const RowMaker& make, RowFiller show) {
    if (!content) return;
    engine::ScrollList* list = ListOf(content);
    // Virtual rows need a list that scrolls this very content. An empty make then passes a count
    // of 0, which leaves the list without rows.
    if (list && list->content.Get() == &engine::RectTransform::Of(*content)) {
        list->SetVirtualRows(make ? count : 0, 0.0f, make, std::move(show));
        return;
    }
    for (const auto& child : content->children()) engine::GameObject::Destroy(child.get());
    if (!make) return;
    for (int index = 0; index < count; ++index) {
        engine::GameObject& row = make(content);
        if (show) show(row, index);
    }
}

void ScrollToEnd(engine::GameObject* content) {
    engine::ScrollList* list = ListOf(content);
    if (!list) return;
    // Laid out first so that the position is set against the newest rows, and again below so that
    // they move at once.
    list->Layout();
    const engine::Vector2 at = list->normalizedPosition();
    // A list that scrolls only sideways ends at x 1, others at y 0: (0.3, 0.8) becomes (0.3, 0) in
    // a vertical list.
    list->SetNormalizedPosition(list->horizontal && !list->vertical ? engine::Vector2{1.0f, at.y}
                                                                     : engine::Vector2{at.x, 0.0f});
    list->Layout();
}

}  // namespace team_ui
