#include "profile/url_settings.h"

#include "engine/assets.h"
#include "engine/log.h"

std::optional<URLSettings>& URLSettings::instance() {
    static std::optional<URLSettings> loaded;
    return loaded;
}

const URLSettings* URLSettings::Instance() {
    std::optional<URLSettings>& loaded = instance();
    if (!loaded) {
        const engine::AssetJson asset = engine::Assets::LoadSettings("URLSettings");
        const nlohmann::json* game = nullptr;
        const nlohmann::json* test = nullptr;
        if (asset.Ok() && asset.value.is_object()) {
            auto g = asset.value.find("GameURL");
            auto t = asset.value.find("TestURL");
            game = g != asset.value.end() && g->is_string() ? &*g : nullptr;
            test = t != asset.value.end() && t->is_string() ? &*t : nullptr;
        }
        if (game == nullptr || test == nullptr) {
            engine::Log::Error("URLSettings could not be loaded from the settings assets" +
                               (asset.Ok() ? std::string(": GameURL and TestURL must be texts") : ": " + asset.error));
            return nullptr;
        }
        URLSettings settings;
        settings.GameURL = game->get<std::string>();
        settings.TestURL = test->get<std::string>();
        loaded = std::move(settings);
    }
    return &*loaded;
}

void URLSettings::ResetForTests() { instance().reset(); }
