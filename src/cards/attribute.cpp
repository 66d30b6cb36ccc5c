/*
 * Pushes one attribute value into whichever icon, label and fill widgets are attached. Missing
 * widgets are skipped, and the icon and plain name also need the preloaded assets.
 */
#include "cards/attribute.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/fill.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"

void Attribute::SetAtributeValue(int value) {
    AttributeValue = value;
    // The limit is written back to the field, so 14 stays 11 afterwards and selects
    // "attribute_11". There is no lower limit here.
    if (attribute > 11) {
        attribute = 11;
    }
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    if (engine::Image* icon = AttributeIcon.Get(); icon != nullptr && assets != nullptr) {
        icon->sprite = assets->attribute_icon.At(attribute);
    }
    if (engine::Label* name = AttributeNameText.Get(); name != nullptr && assets != nullptr) {
        name->SetText(assets->AttributeNames.At(attribute));
    }
    if (LocalizedText* localized = localizedNameText.Get()) {
        localized->UpdateTextKey("attribute_" + std::to_string(attribute));
    }
    if (engine::Label* text = AttributeText.Get()) text->SetText(std::to_string(value));
    // The fill gets the raw value, not a share of a maximum.
    if (::Fill* fill = FillValues.Get()) fill->CurrentValue = static_cast<float>(value);
}
