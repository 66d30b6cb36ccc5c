#pragma once

#include <string>

namespace engine {

// The kind of device the app runs on. Game code chooses store pages, sign-in
// paths and server fields by it.
enum class PlatformKind { Android, IPhone, Desktop };

// "Android", "IPhone" or "Desktop".
const char* PlatformKindName(PlatformKind kind);

// Facts about the device and the installed app.
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;

    // An identifier of this device that stays the same from run to run.
    virtual std::string UniqueDeviceId() const = 0;
    // The app's version, the one string the server's version check compares.
    virtual std::string AppVersion() const = 0;
    virtual PlatformKind Kind() const = 0;

    std::string KindName() const { return PlatformKindName(Kind()); }
};

}  // namespace engine
