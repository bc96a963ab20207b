// One app per data folder: the folder's lock is taken once, not by a second
// taker whatever is put in the folder, and not kept by a program the app
// started once the app lets go. The refusal is told in the system's language.
#include "platform/instance_lock.hpp"

#include <gtest/gtest.h>

#include <set>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace pelmora::platform {
namespace {

TEST(InstanceLock, ASecondAppOnTheFolderIsRefusedUntilTheFirstLetsGo) {
    testing::TempDir dir;
    const auto data_dir = dir.path() / "share" / "com.pelmora.desktop";
    std::optional<FileLock> first;
    {
        auto locked = lock_data_folder(data_dir);
        ASSERT_TRUE(locked.has_value()) << locked.error().message;
        ASSERT_TRUE(locked->has_value());
        first = std::move(**locked);
    }
    // Nothing put in the folder, where an earlier version kept its lock
    // file, stands in for the lock.
    std::filesystem::create_directory(data_dir / "pelmora.lock");
    auto second = lock_data_folder(data_dir);
    ASSERT_TRUE(second.has_value()) << second.error().message;
    EXPECT_FALSE(second->has_value());

    // A program the app started (the browser) outlives it without its lock.
    testing::ChildProcess browser({"sleep", "30"});
    first.reset();
    auto after = lock_data_folder(data_dir);
    ASSERT_TRUE(after.has_value()) << after.error().message;
    EXPECT_TRUE(after->has_value());
}

TEST(InstanceLock, TheRefusalIsToldInTheSystemsLanguage) {
    const std::pair<std::vector<std::string>, std::string> choices[] = {
        {{"de_DE.UTF-8", "de_DE", "de.UTF-8", "de", "C"}, "de"},
        {{"pt_BR.UTF-8", "pt_BR", "pt", "C"}, "pt"},
        {{"sv_SE", "sv", "ja_JP", "C"}, "ja"},
        {{"en_GB", "zh", "C"}, "zh"},  // a language named exactly comes first
        {{"sv_SE", "sv", "C"}, "en"},
        {{}, "en"},
    };
    for (const auto& [system, language] : choices) EXPECT_EQ(refusal_language(system), language) << system.size();

    const std::filesystem::path folder = "/home/writer/.local/share/com.pelmora.desktop";
    std::set<std::string> texts;
    for (const char* language : {"en", "es", "fr", "de", "it", "ja", "ko", "pt", "ru", "zh"}) {
        const std::string text = data_folder_in_use_text(folder, language);
        EXPECT_NE(text.find(folder.string()), std::string::npos) << language;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 10u);
    EXPECT_EQ(data_folder_in_use_text(folder, "sv"), data_folder_in_use_text(folder));
}

}  // namespace
}  // namespace pelmora::platform
