/*
 * Loads the two addresses on first demand through a private record with optional fields, then
 * copies them into the public type and caches that. The cache is filled only after both were
 * found, so a failure returns null and the next call reads the asset again. Pointers handed out
 * end with ResetForTests.
 */
#include "profile/url_settings.h"

#include "engine/assets.h"
#include "engine/log.h"

std::optional<URLSettings>& URLSettings::instance() {
    static std::optional<URLSettings> loaded;
    return loaded;
}

namespace {

// Both addresses must be there as texts; an absent one and one of another type look alike.
struct URLSettingsAsset {
    std::optional<std::string> GameURL;
    std::optional<std::string> TestURL;
    FIVESHOT_FIELDS(URLSettingsAsset, GameURL, TestURL)
};

}  // namespace

const URLSettings* URLSettings::Instance() {
    std::optional<URLSettings>& loaded = instance();
    if (!loaded) {
        const engine::JsonResult<URLSettingsAsset> asset =
            engine::Assets::LoadSettingsRecord<URLSettingsAsset>("URLSettings");
        // HasValue() must be tested first, since the fields are reached through the value. An
        // address that is present but empty passes.
        if (!asset.HasValue() || !asset.value->GameURL || !asset.value->TestURL) {
            engine::Log::Error(
                "URLSettings could not be loaded from the settings assets" +
                (asset.HasValue() ? std::string(": GameURL and TestURL must be texts") : ": " + asset.error));
            return nullptr;
        }
        URLSettings settings;
        settings.GameURL = *asset.value->GameURL;
        settings.TestURL = *asset.value->TestURL;
        loaded = std::move(settings);
    }
    return &*loaded;
}

void URLSettings::ResetForTests() { instance().reset(); }
