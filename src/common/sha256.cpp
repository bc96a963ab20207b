/*
 * Hashes the text with OpenSSL's one-shot digest call and spells the result in hex, high half of
 * each byte first.
 */
#include "common/sha256.hpp"

#include <openssl/evp.h>

namespace pelmora {

std::string sha256_hex(std::string_view text) {
    // Sized for OpenSSL's largest digest; `length` tells how much was filled.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int index = 0; index < length; ++index) {
        out.push_back(kHex[digest[index] >> 4]);
        out.push_back(kHex[digest[index] & 0x0F]);
    }
    return out;
}

}  // namespace pelmora
