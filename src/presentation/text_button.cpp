/*
 * Writes texts and sprites into a button's label and image references, matched by position. The
 * single setters fill the first slot and log an error when the list is empty; the plural ones log
 * when there are more values than slots and fill those that exist. A slot whose handle is empty is
 * passed over silently.
 */
#include "presentation/text_button.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

void TextButton::Awake() { button_ = GetComponent<engine::Button>(); }

// Falls back to a lookup when the stored handle is empty, for example before Awake; being const,
// it does not store what it finds.
engine::Button* TextButton::button() const {
    if (engine::Button* b = button_.Get()) return b;
    return GetComponent<engine::Button>();
}

void TextButton::SetText(const std::string& content) {
    if (textFields.empty()) {
        engine::Log::Error("Cant set text on TextButton");
        return;
    }
    if (engine::Label* l = textFields[0].Get()) l->SetText(content);
}

void TextButton::SetMultipleTexts(const std::vector<std::string>& texts) {
    if (texts.size() > textFields.size())
        engine::Log::Error("Text button received more texts than has Text references. Setting only " +
                           std::to_string(textFields.size()) + " of " + std::to_string(texts.size()) + " texts");
    // The shorter list sets the count: 3 texts for 2 labels set two, and 1 text leaves the second
    // label as it was.
    const size_t n = std::min(texts.size(), textFields.size());
    for (size_t i = 0; i < n; ++i)
        if (engine::Label* l = textFields[i].Get()) l->SetText(texts[i]);
}

void TextButton::SetImage(const engine::SpriteRef& sprite) {
    if (images.empty()) {
        engine::Log::Error("Cant set image on TextButton");
        return;
    }
    if (engine::Image* i = images[0].Get()) i->sprite = sprite;
}

void TextButton::SetMultipleImages(const std::vector<engine::SpriteRef>& sprites) {
    if (sprites.size() > images.size())
        engine::Log::Error("Text button received more sprites than has Image references. Setting only " +
                           std::to_string(images.size()) + " of " + std::to_string(sprites.size()) + " sprites");
    const size_t n = std::min(sprites.size(), images.size());
    for (size_t i = 0; i < n; ++i)
        if (engine::Image* img = images[i].Get()) img->sprite = sprites[i];
}
