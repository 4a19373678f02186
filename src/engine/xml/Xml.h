#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// One element of a parsed XML document: its name, attributes in document order, its inner text
/// (the text of its direct text children, joined) and its child elements in document order.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<XmlElement> children;
};

/// The outcome of reading an XML file: the root element, or an error naming the file and what is
/// wrong (missing, unreadable, not well-formed with the byte offset).
struct XmlReadResult {
    std::optional<XmlElement> root;
    std::string error;
};

/// A small XML reader over the system's XML parser, so game code needs no third-party header.
class Xml {
public:
    /// Parses the file at `path`. Never throws for bad input.
    [[nodiscard]] static XmlReadResult ReadFile(const std::filesystem::path& path);
    /// Parses `text`; `sourceName` names it in errors.
    [[nodiscard]] static XmlReadResult ReadText(std::string_view text, std::string_view sourceName);
};

} // namespace engine
