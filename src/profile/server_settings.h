#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/json_fields.h"
#include "engine/web_transport.h"

// The server addresses and the request time-out, read from the settings asset
// "ServerSettings" (data/settings/ServerSettings.json):
//   RequestAddress            the base address every script name is appended to (ends in "/")
//   NotificationTokenAddress  the push-token upload, a script on the game server's own host
//   RequestTimeoutSeconds     the time-out of every request (default 60)
//   MaxReplyBytes             the largest reply taken in (default 8 MB); a larger one fails the request
//   AndroidStoreAddress, AppleStoreAddress   the app's pages in the two stores
// The command line may override the base address (`--server`); the push-token upload
// then moves to that server's host, keeping its own path.
class ServerSettings {
public:
    static constexpr double kDefaultTimeoutSeconds = 60.0;
    static constexpr std::int64_t kDefaultMaxReplyBytes = engine::WebTransport::kDefaultMaxReplyBytes;

    std::string RequestAddress;
    std::string NotificationTokenAddress;
    double RequestTimeoutSeconds = kDefaultTimeoutSeconds;
    std::string AndroidStoreAddress;
    std::string AppleStoreAddress;
    std::int64_t MaxReplyBytes = kDefaultMaxReplyBytes;

    FIVESHOT_FIELDS(ServerSettings, RequestAddress, NotificationTokenAddress, RequestTimeoutSeconds,
                    AndroidStoreAddress, AppleStoreAddress, MaxReplyBytes)

    // The asset (read once and kept), with the override applied.
    static const ServerSettings& Current();
    // Reads the asset again (tests, after pointing the data root elsewhere).
    static void Reload();

    // Takes the place of the asset's base address; an empty text removes the override.
    // A missing trailing "/" is added.
    static void OverrideRequestAddress(const std::string& address);
    // Takes the place of the asset's request time-out (a run that must not wait a minute for
    // a server that never answers); 0 removes the override.
    static void OverrideRequestTimeout(double seconds);

private:
    static ServerSettings Load();
};
