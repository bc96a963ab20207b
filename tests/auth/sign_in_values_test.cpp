// PKCE values and the state of a browser sign-in.
#include <gtest/gtest.h>

#include <set>

#include "auth/id_token.hpp"
#include "auth/sign_in_values.hpp"

namespace pelmora::auth {
namespace {

// Checks the values behind one browser sign-in: the PKCE verifier, the challenge derived from it
// and the state. A published example first fixes the encoding and the hashing, so the second test
// can use code_challenge_for as its yardstick for generated values. The last test covers the
// comparison of the stored state with the one that came back.
TEST(SignInValues, MatchesTheS256ExampleOfRfc7636AppendixB) {
    const unsigned char random_bytes[32] = {116, 24,  223, 180, 151, 153, 224, 37, 79, 250, 96,
                                            125, 216, 173, 187, 186, 22,  212, 37, 77, 105, 214,
                                            191, 240, 91,  88,  5,   88,  83,  132, 141, 121};
    // The length is passed explicitly because the bytes are raw data without a terminating zero.
    std::string verifier = encode_base64url(std::string_view(reinterpret_cast<const char*>(random_bytes), 32));
    EXPECT_EQ(verifier, "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk");
    EXPECT_EQ(code_challenge_for(verifier), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(SignInValues, AreFreshUnpaddedBase64urlOfTheRightLengths) {
    std::set<std::string> seen;
    for (int round = 0; round < 20; ++round) {
        auto values = make_sign_in_values();
        ASSERT_TRUE(values.has_value());
        // Unpadded base64url carries six bits in a character: 32 bytes are 256 bits and need 43
        // characters, 16 bytes are 128 bits and need 22.
        EXPECT_EQ(values->code_verifier.size(), 43u);
        EXPECT_EQ(values->state.size(), 22u);
        EXPECT_EQ(values->code_challenge, code_challenge_for(values->code_verifier));
        EXPECT_TRUE(decode_base64url(values->code_verifier).has_value());
        EXPECT_TRUE(decode_base64url(values->state).has_value());
        // States and verifiers can share one set because their lengths differ, so a failed insert
        // means a repeat within one kind.
        EXPECT_TRUE(seen.insert(values->state).second) << "a state came twice";
        EXPECT_TRUE(seen.insert(values->code_verifier).second) << "a verifier came twice";
    }
}

TEST(SignInValues, StatesEqualOnlyByteForByte) {
    struct Case {
        const char* name;
        const char* stored;
        const char* received;
        bool equal;
    } cases[] = {
        {"same", "abcDEF123_-", "abcDEF123_-", true},
        {"last byte differs", "abcDEF123_-", "abcDEF123__", false},
        {"case differs", "abc", "ABC", false},
        {"prefix", "abcdef", "abc", false},
        {"longer", "abc", "abcdef", false},
        {"empty received", "abc", "", false},
    };
    for (const auto& row : cases) {
        // The shorter string appears on either side, so a comparison that stopped at the end of
        // one of them would fail a row.
        EXPECT_EQ(states_equal(row.stored, row.received), row.equal) << row.name;
    }
}

}  // namespace
}  // namespace pelmora::auth
