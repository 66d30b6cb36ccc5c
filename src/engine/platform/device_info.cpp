/*
 * Maps a platform kind to its fixed name; a value outside the enum falls back to "Desktop".
 */
#include "engine/platform/device_info.h"

namespace engine {

const char* PlatformKindName(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::Android: return "Android";
    case PlatformKind::IPhone: return "IPhone";
    case PlatformKind::Desktop: return "Desktop";
    }
    return "Desktop";
}

}  // namespace engine
