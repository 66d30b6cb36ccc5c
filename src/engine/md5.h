#pragma once

#include <string>
#include <string_view>

namespace engine {

// The MD5 digest of `data` as 32 lower-case hexadecimal digits (empty, with an error
// in the log, only when the crypto library cannot digest at all).
std::string Md5Hex(std::string_view data);

}  // namespace engine
