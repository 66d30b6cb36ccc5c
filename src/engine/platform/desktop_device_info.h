#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/device_info.h"

namespace engine {

// The desktop's device facts. A desktop has no device identifier of its own, so
// one is made up on first use: 32 random hexadecimal digits, stored in the file
// "device_id" under the home folder and read back on every later run. When the
// file cannot be written the id still holds for the rest of the run (with a
// warning); a damaged file is replaced by a fresh id. Main thread only.
//
// An empty home folder means the engine's home root (`Paths::HomeRoot()`) as it is
// when the id is read, so a home set from the command line after start-up counts.
class DesktopDeviceInfo final : public DeviceInfo {
public:
    DesktopDeviceInfo(std::filesystem::path homeDir, std::string appVersion);

    std::string UniqueDeviceId() const override;
    std::string AppVersion() const override { return appVersion_; }
    PlatformKind Kind() const override { return PlatformKind::Desktop; }

    std::filesystem::path IdFile() const;

private:
    std::string ReadOrCreateId(const std::filesystem::path& file) const;

    std::filesystem::path homeDir_;
    std::string appVersion_;
    mutable std::filesystem::path cachedFile_;  // where the cached id came from
    mutable std::string cachedId_;
};

}  // namespace engine
