/*
 * Looks up a text by key and falls back to the key when there is no text store or its value is
 * empty.
 */
#include "competitions/tournament_texts.h"

#include "presentation/localization_manager.h"

namespace tournament_texts {

std::string Localized(const std::string& key) {
    const LocalizationManager* texts = LocalizationManager::instance.Get();
    std::string value = texts ? texts->GetLocalizedValue(key) : std::string();
    return value.empty() ? key : value;
}

}  // namespace tournament_texts
