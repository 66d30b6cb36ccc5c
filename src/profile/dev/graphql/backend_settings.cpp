/*
 * Loads the back end's addresses from a settings asset and keeps them in one function-local static
 * for the rest of the run. The accessor fills that static on demand, and the reset empties it so
 * that the next call loads again.
 */
#include "profile/dev/graphql/backend_settings.h"

#include "engine/assets.h"
#include "engine/log.h"

namespace Modules::GraphQL {

namespace {

struct BackendSettingsAsset {
    std::string editorUrl;
    std::string developmentBuildUrl;
    std::string releaseBuildUrl;
    FIVESHOT_FIELDS(BackendSettingsAsset, editorUrl, developmentBuildUrl, releaseBuildUrl)
};

}  // namespace

std::optional<BackendSettings>& BackendSettings::inst() {
    static std::optional<BackendSettings> loaded;
    return loaded;
}

// The pointer leads into the static, so it must not be used after ResetForTests.
const BackendSettings* BackendSettings::instance() {
    std::optional<BackendSettings>& loaded = inst();
    if (!loaded) {
        const engine::JsonResult<BackendSettingsAsset> asset =
            engine::Assets::LoadSettingsRecord<BackendSettingsAsset>("BackendSettings");
        if (!asset.HasValue()) {
            engine::Log::Error("Could not load BackendSettings from Resources");
            // A failure is not remembered: the next call tries the load again and logs again.
            return nullptr;
        }
        // Filled by position from three strings, so a changed member order would still compile but
        // mix up the addresses.
        loaded =
            BackendSettings{asset.value->editorUrl, asset.value->developmentBuildUrl, asset.value->releaseBuildUrl};
    }
    return &*loaded;
}

void BackendSettings::ResetForTests() { inst().reset(); }

}  // namespace Modules::GraphQL
