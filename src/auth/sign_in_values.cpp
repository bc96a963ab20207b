/*
 * Draws the verifier and state from OpenSSL's random generator, derives the challenge from the
 * verifier and compares states when a callback returns.
 */
#include "auth/sign_in_values.hpp"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>

#include "auth/id_token.hpp"

namespace pelmora::auth {
namespace {

template <size_t kSize>
Expected<std::string> random_base64url() {
    // Base64url carries 6 bits per character, so 32 bytes (256 bits) give 43 characters and 16
    // bytes (128 bits) give 22.
    std::array<unsigned char, kSize> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        char reason[256] = "the secure random source failed";
        // The fallback text stays when OpenSSL has queued no error code.
        if (unsigned long code = ERR_get_error()) ERR_error_string_n(code, reason, sizeof reason);
        return make_error(reason);
    }
    return encode_base64url(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

Expected<SignInValues> make_sign_in_values() {
    auto verifier = random_base64url<32>();
    if (!verifier) return verifier.error();
    auto state = random_base64url<16>();
    if (!state) return state.error();
    SignInValues values;
    // Must come before the move below, which gives up the verifier's text.
    values.code_challenge = code_challenge_for(*verifier);
    values.code_verifier = std::move(*verifier);
    values.state = std::move(*state);
    return values;
}

std::string code_challenge_for(std::string_view code_verifier) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(code_verifier.data()), code_verifier.size(), digest);
    return encode_base64url(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

bool states_equal(std::string_view stored, std::string_view received) {
    // Lengths are not secret (every state has 22 characters); the bytes are.
    if (stored.size() != received.size()) return false;
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the length check has to
    // come first.
    return CRYPTO_memcmp(stored.data(), received.data(), stored.size()) == 0;
}

}  // namespace pelmora::auth
