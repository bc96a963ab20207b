// The Secret Service store, round trip through a real keyring. Runs under
// scripts/with-keyring.sh (a private bus with an unlocked GNOME keyring);
// elsewhere, with no Secret Service to reach, it skips.
#include "platform/secret_store/libsecret_store.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/uuid.hpp"

namespace pelmora::platform {
namespace {

std::string run_and_read(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
        pclose(pipe);
    }
    return output;
}

TEST(LibsecretStore, SavesReadsReplacesAndRemovesOneItem) {
    // A service name of its own, so no writer's sign-in is ever touched.
    std::string service = "pelmora-test-" + new_uuid_v4();
    SecretStore store = make_libsecret_store(service, kSecretAccount);

    auto missing = store.load();
    if (!missing && !std::getenv("PELMORA_SECRET_SERVICE_AVAILABLE")) {
        GTEST_SKIP() << "no Secret Service reachable (" << missing.error().message
                     << "); scripts/run-tests.sh provides one";
    }
    ASSERT_TRUE(missing.has_value()) << missing.error().message;
    EXPECT_FALSE(*missing);

    ASSERT_TRUE(store.save("first-token").has_value());
    auto first = store.load();
    ASSERT_TRUE(first.has_value()) << first.error().message;
    EXPECT_EQ(*first, "first-token");

    std::string rotated = "rotated-token-\xC3\xA9-" + std::string(2000, 'x');
    ASSERT_TRUE(store.save(rotated).has_value());
    EXPECT_EQ(*store.load(), rotated);

    // Other tools find the one item by its two attributes.
    EXPECT_EQ(run_and_read("secret-tool lookup service '" + service + "' account refresh_token 2>/dev/null"), rotated);
    EXPECT_EQ(run_and_read("secret-tool search --all service '" + service + "' 2>&1 | grep -c '^\\[/'"), "1\n");

    ASSERT_TRUE(store.remove().has_value());
    auto removed = store.load();
    ASSERT_TRUE(removed.has_value());
    EXPECT_FALSE(*removed);
    EXPECT_TRUE(store.remove().has_value()) << "removing a missing item is no failure";
}

TEST(LibsecretStore, ASecretThatIsNoUtf8TextIsRefused) {
    std::string service = "pelmora-test-" + new_uuid_v4();
    SecretStore store = make_libsecret_store(service, kSecretAccount);
    auto probe = store.load();
    if (!probe && !std::getenv("PELMORA_SECRET_SERVICE_AVAILABLE")) GTEST_SKIP() << probe.error().message;
    ASSERT_TRUE(probe.has_value()) << probe.error().message;
    // Written by another tool, as raw bytes.
    ASSERT_EQ(std::system(("printf '\\377\\376' | secret-tool store --label=t service '" + service +
                           "' account refresh_token")
                              .c_str()),
              0);
    auto loaded = store.load();
    ASSERT_FALSE(loaded.has_value());
    EXPECT_EQ(loaded.error().message, "Password cannot be UTF-8 encoded");
    EXPECT_TRUE(store.remove().has_value());
}

}  // namespace
}  // namespace pelmora::platform
