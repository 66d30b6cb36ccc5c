#include "profile/dev/graphql/backend_settings.h"

#include "engine/assets.h"
#include "engine/log.h"

namespace Modules::GraphQL {

namespace {
std::string Text(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::optional<BackendSettings>& BackendSettings::inst() {
    static std::optional<BackendSettings> loaded;
    return loaded;
}

const BackendSettings* BackendSettings::instance() {
    std::optional<BackendSettings>& loaded = inst();
    if (!loaded) {
        const engine::AssetJson asset = engine::Assets::LoadSettings("BackendSettings");
        if (!asset.Ok() || !asset.value.is_object()) {
            engine::Log::Error("Could not load BackendSettings from Resources");
            return nullptr;
        }
        loaded = BackendSettings{Text(asset.value, "editorUrl"), Text(asset.value, "developmentBuildUrl"),
                                 Text(asset.value, "releaseBuildUrl")};
    }
    return &*loaded;
}

void BackendSettings::ResetForTests() { inst().reset(); }

}  // namespace Modules::GraphQL
