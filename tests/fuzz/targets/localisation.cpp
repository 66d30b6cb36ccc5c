// A localisation file as the text store loads it, and its texts as labels show them: placeholders
// filled and rich text parsed.

#include "engine/game_object.h"
#include "engine/ui/rich_text.h"
#include "fuzz/fuzz_target.h"
#include "presentation/localization_manager.h"

FIVESHOT_FUZZ_TARGET(localisation) {
    fuzz::WriteScratchFile(LocalizationManager::kFallbackFile, input);
    engine::GameObject& object = engine::GameObject::Create("Texts");
    LocalizationManager& store = object.AddComponent<LocalizationManager>();
    store.LoadLocalizationFileNow(LocalizationManager::kFallbackFile);
    fuzz::Check(store.isReady, "every load ends ready, whatever the file held");
    store.LoadFrequentlyUsed();
    std::size_t shown = 0;
    for (const auto& [key, value] : store.localizedText) {
        if (++shown > 64) break;
        const std::string text = LocalizationManager::ReplaceTextVariable(value, "12", "<b>x</b>", "");
        std::string runs;
        for (const engine::RichText::Run& run : engine::RichText::Parse(text)) runs += run.text;
        fuzz::Check(runs == engine::RichText::Strip(text), "the runs of a text hold its text without markup");
    }
    engine::GameObject::Destroy(&object);
}
