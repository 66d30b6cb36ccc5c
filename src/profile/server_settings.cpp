/*
 * Keeps one process-wide copy of the server settings, filled by the first Current() and reused
 * until it is dropped. The override values live in statics of their own, so they outlast a dropped
 * copy and are laid over the asset at the next load. Reload and both override setters just empty
 * the cache. A reference taken from Current() earlier must not be used after any of them.
 */
#include "profile/server_settings.h"

#include "engine/assets.h"
#include "engine/log.h"

namespace {
// An empty address stays empty, which Current() depends on to tell "no override" from a real one.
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

double& TimeoutOverride() {
    static double seconds = 0.0;
    return seconds;
}

// "scheme://host[:port]" of an address, or empty when it has none.
std::string Origin(const std::string& address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string::npos) {
        return {};
    }
    const std::size_t path = address.find_first_of("/?#", scheme + 3);
    return address.substr(0, path);
}

// The push-token upload lives on the game server's own host: it moves with the base
// address when the command line names another server.
std::string OnHostOf(const std::string& baseAddress, const std::string& uploadAddress) {
    const std::string origin = Origin(baseAddress);
    const std::string uploadOrigin = Origin(uploadAddress);
    if (origin.empty()) {
        return uploadAddress;
    }
    if (uploadOrigin.empty()) {
        return baseAddress + "setNotificationToken.php";
    }
    return origin + uploadAddress.substr(uploadOrigin.size());
}
}  // namespace

ServerSettings ServerSettings::Load() {
    engine::JsonResult<ServerSettings> read = engine::Assets::LoadSettingsRecord<ServerSettings>("ServerSettings");
    if (!read.HasValue()) {
        engine::Log::Warning("ServerSettings could not be read: " + read.error);
        return ServerSettings{};
    }
    ServerSettings settings = std::move(*read.value);
    settings.RequestAddress = WithSlash(settings.RequestAddress);
    // Written as a negation so that NaN also falls back to the default, besides zero and
    // negatives.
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
            loaded->NotificationTokenAddress = OnHostOf(Override(), loaded->NotificationTokenAddress);
        }
        if (TimeoutOverride() > 0.0) {
            loaded->RequestTimeoutSeconds = TimeoutOverride();
        }
    }
    return *loaded;
}

void ServerSettings::Reload() { Loaded().reset(); }

void ServerSettings::OverrideRequestAddress(const std::string& address) {
    Override() = WithSlash(address);
    Loaded().reset();
}

void ServerSettings::OverrideRequestTimeout(double seconds) {
    TimeoutOverride() = seconds > 0.0 ? seconds : 0.0;
    Loaded().reset();
}
