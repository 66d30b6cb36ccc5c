/*
 * Supplies a device id kept in a small text file, with an in-memory copy in front of it. A lookup
 * works out the file path, returns the cached id if it came from that path, and otherwise reads
 * the file or makes and stores a new id.
 */
#include "engine/platform/desktop_device_info.h"

#include <algorithm>
#include <random>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/paths.h"

namespace engine {
namespace {

constexpr std::size_t kIdLength = 32;

// Accepts only the lowercase digits that NewId() writes; an id holding 'A' to 'F' counts as
// damaged and is replaced.
bool IsValidId(const std::string& id) {
    return id.size() == kIdLength &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    id.reserve(kIdLength);
    while (id.size() < kIdLength) {
        // One 32-bit draw gives eight digits, lowest four bits first, so four draws fill an id. A
        // draw ending in 0x1A adds 'a' and then '1'.
        std::uint32_t bits = device();
        for (int i = 0; i < 8 && id.size() < kIdLength; ++i) {
            id.push_back(kHex[bits & 0x0F]);
            bits >>= 4;
        }
    }
    return id;
}

// A crash never leaves half an id: the file is replaced atomically.
bool StoreId(const std::filesystem::path& file, const std::string& id, std::string& error) {
    return WriteFileAtomically(file, id + "\n", error);
}

}  // namespace

DesktopDeviceInfo::DesktopDeviceInfo(std::filesystem::path homeDir, std::string appVersion)
    : homeDir_(std::move(homeDir)), appVersion_(std::move(appVersion)) {}

std::filesystem::path DesktopDeviceInfo::IdFile() const {
    return (homeDir_.empty() ? Paths::HomeRoot() : homeDir_) / "device_id";
}

std::string DesktopDeviceInfo::UniqueDeviceId() const {
    const std::filesystem::path file = IdFile();
    // With an empty homeDir_ the path follows Paths::HomeRoot(), so an id cached from another
    // folder must not be returned.
    if (cachedId_.empty() || cachedFile_ != file) {
        cachedId_ = ReadOrCreateId(file);
        cachedFile_ = file;
    }
    return cachedId_;
}

std::string DesktopDeviceInfo::ReadOrCreateId(const std::filesystem::path& file) const {
    // An id and a line break; anything much larger is not an id file.
    const FileText stored = ReadFileBounded(file, 256);
    // A missing file is the ordinary first run and passes without a warning.
    if (!stored.missing) {
        std::istringstream in(stored.text);
        std::string id;
        in >> id;
        if (stored.Ok() && IsValidId(id)) {
            return id;
        }
        Log::Warning("The device id file " + file.string() + " is damaged or unreadable" +
                     (stored.Ok() ? std::string() : " (" + stored.error + ")") + "; a new device id is made");
    }
    std::string id = NewId();
    std::string error;
    // A failed write is not fatal: the id is still returned, and UniqueDeviceId() caches it.
    if (!StoreId(file, id, error)) {
        Log::Warning("The device id could not be stored (" + error + "); it holds for this run only");
    }
    return id;
}

}  // namespace engine
