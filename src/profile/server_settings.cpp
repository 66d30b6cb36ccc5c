#include "profile/server_settings.h"

#include "engine/assets.h"
#include "engine/log.h"

namespace {
std::string WithSlash(std::string address) {
    if (!address.empty() && address.back() != '/') {
        address += '/';
    }
    return address;
}

std::optional<ServerSettings>& Loaded() {
    static std::optional<ServerSettings> loaded;
    return loaded;
}

std::string& Override() {
    static std::string address;
    return address;
}
}  // namespace

ServerSettings ServerSettings::Load() {
    const engine::AssetJson asset = engine::Assets::LoadSettings("ServerSettings");
    engine::JsonResult<ServerSettings> read =
        asset.Ok() ? engine::JsonFields::FromJson<ServerSettings>(asset.value) : engine::JsonResult<ServerSettings>{};
    if (!asset.Ok() || read.Failed() || !read.HasValue()) {
        engine::Log::Warning("ServerSettings could not be read: " + (asset.Ok() ? read.error : asset.error));
        return ServerSettings{};
    }
    ServerSettings settings = std::move(*read.value);
    settings.RequestAddress = WithSlash(settings.RequestAddress);
    if (!(settings.RequestTimeoutSeconds > 0.0)) {
        settings.RequestTimeoutSeconds = kDefaultTimeoutSeconds;
    }
    if (settings.MaxReplyBytes <= 0) {
        settings.MaxReplyBytes = kDefaultMaxReplyBytes;
    }
    return settings;
}

const ServerSettings& ServerSettings::Current() {
    std::optional<ServerSettings>& loaded = Loaded();
    if (!loaded) {
        loaded = Load();
        if (!Override().empty()) {
            loaded->RequestAddress = Override();
        }
    }
    return *loaded;
}

void ServerSettings::Reload() { Loaded().reset(); }

void ServerSettings::OverrideRequestAddress(const std::string& address) {
    Override() = WithSlash(address);
    Loaded().reset();
}
