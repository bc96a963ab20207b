// UUID v4 from the operating system's secure random source (OpenSSL).
#include "common/uuid.hpp"

#include <openssl/rand.h>

#include <array>
#include <random>
#include <stdexcept>

namespace pelmora {

std::string new_uuid_v4() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // The secure source failing is near-impossible; fall back to the
        // system's random device rather than handing out a fixed id.
        std::random_device device;
        for (auto& byte : bytes) byte = static_cast<unsigned char>(device());
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (size_t index = 0; index < bytes.size(); ++index) {
        if (index == 4 || index == 6 || index == 8 || index == 10) out.push_back('-');
        out.push_back(kHex[bytes[index] >> 4]);
        out.push_back(kHex[bytes[index] & 0x0F]);
    }
    return out;
}

}  // namespace pelmora
