// Builds Scrivener packages in a temporary folder for the reader's tests:
// the binder file and the item files of either layout.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora::testing {

inline void write_test_file(const std::filesystem::path& path, std::string_view content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// RTF as macOS writes it: a header, then each paragraph ended by a
// backslash and a line feed.
inline std::string mac_rtf(const std::vector<std::string>& paragraphs) {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n"
        "{\\fonttbl\\f0\\fnil\\fcharset0 Palatino-Roman;}\n"
        "{\\colortbl;\\red255\\green255\\blue255;}\n"
        "\\pard\\tx360\\sl264\\slmult1\\pardirnatural\\partightenfactor0\n\n"
        "\\f0\\fs26 \\cf0 ";
    for (size_t index = 0; index < paragraphs.size(); ++index) {
        rtf += paragraphs[index];
        if (index + 1 < paragraphs.size()) rtf += "\\\n";
    }
    return rtf + "}";
}

class ScrivenerPackageBuilder {
public:
    explicit ScrivenerPackageBuilder(std::filesystem::path package) : package_(std::move(package)) {
        std::filesystem::create_directories(package_);
    }

    const std::filesystem::path& path() const { return package_; }

    void write_binder(std::string_view xml, const std::string& file_name = "Novel.scrivx") const {
        write_test_file(package_ / file_name, xml);
    }

    // Newer layout: Files/Data/<uuid>/content.rtf and synopsis.txt.
    std::filesystem::path newer_text_path(const std::string& uuid) const {
        return package_ / "Files" / "Data" / uuid / "content.rtf";
    }
    void write_newer_text(const std::string& uuid, std::string_view rtf) const {
        write_test_file(newer_text_path(uuid), rtf);
    }
    void write_newer_synopsis(const std::string& uuid, std::string_view text) const {
        write_test_file(package_ / "Files" / "Data" / uuid / "synopsis.txt", text);
    }

    // Older layout: Files/Docs/<id>.rtf.
    void write_older_text(const std::string& id, std::string_view rtf) const {
        write_test_file(package_ / "Files" / "Docs" / (id + ".rtf"), rtf);
    }

private:
    std::filesystem::path package_;
};

}  // namespace pelmora::testing
