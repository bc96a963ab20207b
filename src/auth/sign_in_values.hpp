// The secrets of one browser sign-in: the PKCE code verifier and its S256
// challenge (RFC 7636) and the state that ties the callback to this sign-in.
#pragma once

#include <string>
#include <string_view>

#include "common/expected.hpp"

namespace pelmora::auth {

struct SignInValues {
    std::string code_verifier;   // 32 random bytes, base64url: 43 characters
    std::string code_challenge;  // base64url of SHA-256 of the verifier: 43 characters
    std::string state;           // 16 random bytes, base64url: 22 characters
};

// Fails only when the system's secure random source fails.
Expected<SignInValues> make_sign_in_values();

std::string code_challenge_for(std::string_view code_verifier);

// Compares a received state with the stored one in time that does not
// depend on where they differ.
bool states_equal(std::string_view stored, std::string_view received);

}  // namespace pelmora::auth
