#include "engine/md5.h"

#include <openssl/evp.h>

#include "engine/log.h"

namespace engine {

std::string Md5Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // MD5 is part of OpenSSL's default provider; failing here means a broken
    // installation, not bad input. The empty text then fails whatever check uses it.
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16) {
        Log::Error("MD5 digest is not available from OpenSSL");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex(2 * length, '0');
    for (unsigned int i = 0; i < length; ++i) {
        hex[2 * i] = kHex[digest[i] >> 4];
        hex[2 * i + 1] = kHex[digest[i] & 0x0F];
    }
    return hex;
}

}  // namespace engine
