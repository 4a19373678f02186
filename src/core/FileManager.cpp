/*
 * Reads a text table through the XML parser but writes it as plain lines of text. Paths go through
 * one shared folder setting, so changing it redirects reads and writes alike. Both writing methods
 * build the complete new contents in memory and then hand them to ReplaceFile, which swaps the
 * file in one step. ReplaceEntry edits by line rather than by XML structure, so it depends on the
 * layout WriteDataIntoFile produces: the key on the entry's opening line, and "</root>" alone on
 * its line.
 */
#include "core/FileManager.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/xml/Xml.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace bulwark {

namespace {

// Empty: the Localization folder of the game's asset root.
std::filesystem::path& FolderSetting() {
    static std::filesystem::path folder;
    return folder;
}

// Works on one source character at a time, so the "&" of an inserted entity is not escaped again:
// a<b becomes a&lt;b. Apostrophes stay as they are, because attributes are written in double
// quotes.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

// Writes `contents` next to `target` and renames it over the target, so a failed write leaves the
// old table as it was.
bool ReplaceFile(const std::filesystem::path& target, const std::string& contents) {
    std::error_code error;
    // The outcome is not checked here: if the folder could not be made, opening the temporary file
    // fails and is reported below.
    std::filesystem::create_directories(target.parent_path(), error);
    const std::filesystem::path temporary = target.string() + ".tmp";
    {
        // The end of this block closes the stream, so the file is complete and no longer held open
        // when it is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << contents;
        // Flushing first brings buffered write errors into the stream state tested next; in the
        // destructor they would go unnoticed.
        out.flush();
        if (!out) {
            engine::Log::Error("Cannot write the text table {}", temporary.string());
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        engine::Log::Error("Cannot replace the text table {}: {}", target.string(), error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace

std::filesystem::path FileManager::Folder() {
    return FolderSetting().empty() ? engine::Paths::AssetRoot() / "Localization" : FolderSetting();
}

void FileManager::SetFolder(std::filesystem::path folder) { FolderSetting() = std::move(folder); }

std::filesystem::path FileManager::PathOf(std::string_view fileName) {
    return Folder() / (std::string(fileName) + ".xml");
}

FileManager::ReadResult FileManager::ReadDataFromXMLIntoDictionary(std::string_view fileName, Language language) {
    ReadResult result;
    const std::filesystem::path path = PathOf(fileName);
    const engine::XmlReadResult document = engine::Xml::ReadFile(path);
    // Without a root there is nothing to keep, so the parser's own message is passed on and the
    // map stays empty.
    if (!document.root) {
        result.ok = false;
        result.error = document.error;
        return result;
    }
    const std::string_view languageName = LanguageName(language);
    for (const engine::XmlElement& entry : document.root->children) {
        if (entry.attributes.empty()) {
            engine::Log::Warning("{}: an <{}> element without a key attribute is skipped", path.string(), entry.name);
            continue;
        }
        // The key is the value of the first attribute, whatever that attribute is called.
        const std::string& key = entry.attributes.front().second;
        for (const engine::XmlElement& text : entry.children) {
            // An entry that lacks an element for this language adds nothing to the map, so its key
            // counts as missing rather than empty.
            if (text.name != languageName) {
                continue;
            }
            if (!result.map.Add(key, text.text)) {
                result.ok = false;
                result.error = fmt::format("{}: the key {} appears twice; reading stopped there", path.string(), key);
                return result;
            }
        }
    }
    return result;
}

bool FileManager::WriteDataIntoFile(std::string_view fileName, const std::vector<TextMap>& maps) {
    std::string contents = "<root>\n";
    if (!maps.empty()) {
        // The first map decides which keys are written; a key found only in a later map does not
        // reach the file.
        for (const std::string& key : maps.front().Keys()) {
            contents += fmt::format("\t<entry key=\"{}\">\n", Escape(key));
            for (int i = 0; i < static_cast<int>(Language::count); ++i) {
                const std::string_view name = LanguageName(static_cast<Language>(i));
                // A language without a map or without this key still gets an element, with empty
                // text.
                const std::string* text =
                    static_cast<std::size_t>(i) < maps.size() ? maps[static_cast<std::size_t>(i)].Find(key) : nullptr;
                contents += fmt::format("\t\t<{}>{}</{}>\n", name, Escape(text != nullptr ? *text : ""), name);
            }
            contents += "\t</entry>\n";
        }
    }
    contents += "</root>\n";
    return ReplaceFile(PathOf(fileName), contents);
}

// The new entry is inserted unescaped, so it must already be well-formed XML ending in a line
// break. A key that is not in the table drops nothing, and the entry is simply added.
bool FileManager::ReplaceEntry(std::string_view fileName, std::string_view key, std::string_view newEntry) {
    const std::filesystem::path path = PathOf(fileName);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("Cannot read the text table {}", path.string());
        return false;
    }
    // The entry's own key attribute, so that "word.equip" does not also match "word.equip1".
    const std::string keyAttribute = fmt::format("key=\"{}\"", Escape(key));
    std::string contents;
    std::string line;
    bool dropping = false;
    while (std::getline(in, line)) {
        if (dropping) {
            if (line.find("</entry>") != std::string::npos) {
                dropping = false;
            }
            continue;
        }
        if (line.find(keyAttribute) != std::string::npos) {
            // An entry closed on its opening line is dropped alone; otherwise dropping runs on
            // through the line holding "</entry>".
            dropping = line.find("</entry>") == std::string::npos;
            continue;
        }
        if (line == "</root>") {
            contents += newEntry;
        }
        contents += line;
        contents += '\n';
    }
    return ReplaceFile(path, contents);
}

} // namespace bulwark
