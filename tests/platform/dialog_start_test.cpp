// Where the save dialog starts: the folder it opens in and the name it proposes.
#include "platform/dialog_start.hpp"

#include <gtest/gtest.h>

namespace pelmora::platform {
namespace {

TEST(DialogStart, ProposesATitleAsOneFileNameAndAnAbsolutePathAsFolderAndName) {
    struct Case {
        const char* name;
        std::string default_path;
        std::optional<std::string> folder;
        std::string proposed;
    };
    const Case cases[] = {
        {"a title as it is", "The Salt Ledger – Deep Analysis.pdf", std::nullopt, "The Salt Ledger – Deep Analysis.pdf"},
        {"a slash in a title names no folder", "Either/Or – Deep Analysis.pdf", std::nullopt, "Either-Or – Deep Analysis.pdf"},
        {"every slash", "1/2/3 – Standardanalyse.pdf", std::nullopt, "1-2-3 – Standardanalyse.pdf"},
        {"a title starting with a dot and a slash", "./Notes.pdf", std::nullopt, ".-Notes.pdf"},
        {"an absolute path", "/home/writer/Exports/report.pdf", "/home/writer/Exports", "report.pdf"},
        {"an absolute path ending in a slash", "/home/writer/Exports/", "/home/writer/Exports/", ""},
        {"a name that is no ASCII", "潮の帳簿 – 詳細分析.pdf", std::nullopt, "潮の帳簿 – 詳細分析.pdf"},
    };
    for (const Case& c : cases) {
        DialogStart start = dialog_start(c.default_path);
        EXPECT_EQ(start.folder, c.folder) << c.name;
        EXPECT_EQ(start.name, c.proposed) << c.name;
    }
}

}  // namespace
}  // namespace pelmora::platform
