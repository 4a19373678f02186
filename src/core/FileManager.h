#pragma once

#include "core/Language.h"
#include "core/TextMap.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark {

/// Reads the XML text table and, for authoring, writes it. Files are "<folder>/<fileName>.xml".
class FileManager {
public:
    /// What reading a table found.
    struct ReadResult {
        TextMap map;
        bool ok = true;     ///< false when the file is missing, damaged or holds a key twice
        std::string error;  ///< names the file, and the key for a duplicate
    };

    FileManager() = delete;

    /// The folder of the text tables: "Localization" under the asset root unless set (tests; an
    /// empty path restores the default).
    [[nodiscard]] static std::filesystem::path Folder();
    static void SetFolder(std::filesystem::path folder);
    [[nodiscard]] static std::filesystem::path PathOf(std::string_view fileName);

    /// Reads the texts of `language` from the table. A key found twice stops reading at its second
    /// occurrence (the texts before it are kept).
    [[nodiscard]] static ReadResult ReadDataFromXMLIntoDictionary(std::string_view fileName, Language language);
    /// Writes the table (the keys of the first map, every language per key) to a temporary file and
    /// then puts it in place of the table. Texts are escaped so the file stays well-formed.
    [[nodiscard]] static bool WriteDataIntoFile(std::string_view fileName, const std::vector<TextMap>& maps);
    /// Replaces the entry of `key` (from its line to its "</entry>") and writes `newEntry` just before
    /// "</root>"; through a temporary file as above.
    [[nodiscard]] static bool ReplaceEntry(std::string_view fileName, std::string_view key, std::string_view newEntry);
};

} // namespace bulwark
