/*
 * Reads XML with pugixml and copies the tree into plain XmlElement values, so the result does not
 * depend on the parser's document. ReadFile and ReadText differ in how they load; both end in
 * FromDocument, which either fills in an error or converts the root.
 */
#include "engine/xml/Xml.h"

#include <pugixml.hpp>

#include <fmt/format.h>

#include <system_error>

namespace engine {

namespace {

// Calls itself for each child element, so the stack grows with the nesting depth of the document.
XmlElement Convert(const pugi::xml_node& node) {
    XmlElement element;
    element.name = node.name();
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        element.attributes.emplace_back(attribute.name(), attribute.value());
    }
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) {
            element.children.push_back(Convert(child));
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // Text pieces are joined without a separator: "x", a child element and "y" give "xy",
            // and where the child stood is lost.
            element.text += child.value();
        }
    }
    return element;
}

XmlReadResult FromDocument(const pugi::xml_document& document, const pugi::xml_parse_result& parsed,
                           std::string_view sourceName) {
    XmlReadResult result;
    if (!parsed) {
        result.error = fmt::format("{}: not well-formed XML at byte {}: {}", sourceName, parsed.offset,
                                   parsed.description());
        return result;
    }
    const pugi::xml_node root = document.document_element();
    if (!root) {
        result.error = fmt::format("{}: no root element", sourceName);
        return result;
    }
    result.root = Convert(root);
    return result;
}

} // namespace

XmlReadResult Xml::ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload reports a failed lookup without throwing. A directory is turned away
    // here too.
    if (!std::filesystem::is_regular_file(path, error)) {
        return XmlReadResult{std::nullopt, fmt::format("{}: no such file", path.string())};
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    // Load failures are caught first, so that FromDocument's message with a byte offset is kept
    // for files that could be read.
    if (parsed.status == pugi::status_file_not_found || parsed.status == pugi::status_io_error) {
        return XmlReadResult{std::nullopt, fmt::format("{}: cannot be read", path.string())};
    }
    return FromDocument(document, parsed, path.string());
}

XmlReadResult Xml::ReadText(std::string_view text, std::string_view sourceName) {
    pugi::xml_document document;
    // The length is passed along, so the text need not end in a null character.
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    return FromDocument(document, parsed, sourceName);
}

} // namespace engine
