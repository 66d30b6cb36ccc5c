#pragma once

#include <optional>
#include <string>

// The server addresses and the request time-out, read from the settings asset
// "ServerSettings" (data/settings/ServerSettings.json):
//   RequestAddress            the base address every script name is appended to (ends in "/")
//   NotificationTokenAddress  the push-token upload, a script on the game server's own host
//   RequestTimeoutSeconds     the time-out of every request (default 60)
//   AndroidStoreAddress, AppleStoreAddress   the app's pages in the two stores
// The command line may override the base address (`--server`); the push-token upload
// then moves to that server's host, keeping its own path.
class ServerSettings {
public:
    static constexpr double kDefaultTimeoutSeconds = 60.0;

    std::string RequestAddress;
    std::string NotificationTokenAddress;
    double RequestTimeoutSeconds = kDefaultTimeoutSeconds;
    std::string AndroidStoreAddress;
    std::string AppleStoreAddress;

    // The asset (read once and kept), with the override applied.
    static const ServerSettings& Current();
    // Reads the asset again (tests, after pointing the data root elsewhere).
    static void Reload();

    // Takes the place of the asset's base address; an empty text removes the override.
    // A missing trailing "/" is added.
    static void OverrideRequestAddress(const std::string& address);

private:
    static ServerSettings Load();
};
