/*
 * Turns a UI tree dump, one JSON object per line, into a flat vector of elements and answers
 * questions about it. The hierarchy lives only in the path strings: a parent is found by cutting
 * off the last segment and looking up the rest. The finders return pointers into the vector they
 * were given, so the tree must outlive them and must not be changed meanwhile. Faults are recorded
 * as non-fatal test failures, so a caller still receives whatever could be read.
 */
#include "UiTreeFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>

namespace bulwark::e2e {
namespace {

// A value that is neither null nor a string throws here; ReadUiTree catches it and reports the
// line.
std::optional<std::string> OptionalText(const nlohmann::json& value) {
    return value.is_null() ? std::nullopt : std::optional<std::string>(value.get<std::string>());
}

bool Contains(const std::vector<std::string>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The first element at or below `ancestorPath` (anywhere when it is empty) that `matches`.
template <typename Match>
const UiElement* FindUnder(const UiTree& tree, std::string_view ancestorPath, const Match& matches) {
    // The trailing slash keeps out siblings that share a beginning: for "Hud/Panel",
    // "Hud/Panel/Ok" lies under it and "Hud/Panel2" does not.
    const std::string prefix = std::string(ancestorPath) + "/";
    const auto found = std::find_if(tree.begin(), tree.end(), [&](const UiElement& e) {
        const bool under = ancestorPath.empty() || e.path == ancestorPath || e.path.starts_with(prefix);
        return under && matches(e);
    });
    return found == tree.end() ? nullptr : &*found;
}

} // namespace

bool UiElement::HasComponent(std::string_view component) const {
    return Contains(components, component);
}

bool UiElement::HasTarget(std::string_view target) const {
    return Contains(targets, target);
}

std::string UiElement::ParentPath() const {
    // "Hud/Panel/Ok" gives "Hud/Panel"; "Hud" has no slash and gives an empty string, which ends
    // the upward walks.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

UiTree ReadUiTree(const std::filesystem::path& file) {
    UiTree tree;
    std::ifstream lines(file);
    // A file that cannot be opened fails the test but does not stop it: the loop reads nothing and
    // the tree comes back empty.
    EXPECT_TRUE(lines) << "no UI tree at " << file;
    std::string line;
    while (std::getline(lines, line)) {
        try {
            const nlohmann::json parsed = nlohmann::json::parse(line);
            // The values are positional, so their order must follow UiElement's declaration. Every
            // key must be present, since at() throws on a missing one; only signature and text may
            // be null.
            tree.push_back({parsed.at("name").get<std::string>(), parsed.at("path").get<std::string>(),
                            parsed.at("components").get<std::vector<std::string>>(),
                            OptionalText(parsed.at("signature")), OptionalText(parsed.at("text")),
                            parsed.at("rect").get<std::array<double, 4>>(), parsed.at("shown").get<bool>(),
                            parsed.at("interactable").get<bool>(),
                            parsed.at("targets").get<std::vector<std::string>>()});
        } catch (const nlohmann::json::exception& error) {
            // Caught per line, so a bad line, even a blank one, is left out and the lines after it
            // are still read.
            ADD_FAILURE() << file << ": not a UI tree line (" << error.what() << "): " << line;
        }
    }
    return tree;
}

const UiElement* FindByPath(const UiTree& tree, std::string_view path) {
    const auto found =
        std::find_if(tree.begin(), tree.end(), [&](const UiElement& e) { return e.path == path; });
    return found == tree.end() ? nullptr : &*found;
}

const UiElement* FindByName(const UiTree& tree, std::string_view name, std::string_view ancestorPath) {
    return FindUnder(tree, ancestorPath, [&](const UiElement& e) { return e.name == name; });
}

const UiElement* FindByTarget(const UiTree& tree, std::string_view target, std::string_view ancestorPath) {
    return FindUnder(tree, ancestorPath, [&](const UiElement& e) { return e.HasTarget(target); });
}

const UiElement* FindBySignature(const UiTree& tree, std::string_view signature) {
    // An element without a signature never matches, not even an empty search text, because an
    // empty optional differs from every string.
    const auto found =
        std::find_if(tree.begin(), tree.end(), [&](const UiElement& e) { return e.signature == signature; });
    return found == tree.end() ? nullptr : &*found;
}

std::vector<const UiElement*> WithComponent(const UiTree& tree, std::string_view component) {
    std::vector<const UiElement*> found;
    for (const UiElement& element : tree) {
        if (element.HasComponent(component)) {
            found.push_back(&element);
        }
    }
    return found;
}

std::vector<const UiElement*> ShownWithComponent(const UiTree& tree, std::string_view component) {
    std::vector<const UiElement*> found = WithComponent(tree, component);
    std::erase_if(found, [](const UiElement* element) { return !element->shown; });
    return found;
}

std::vector<const UiElement*> ShownCanvases(const UiTree& tree) {
    std::vector<const UiElement*> canvases;
    for (const UiElement& element : tree) {
        if (!element.shown || !element.signature) {
            continue;
        }
        // Climbs parent by parent until an ancestor with a signature turns up, hidden or not. With
        // signatures on "Hud" and "Hud/Panel/Window", the window's climb passes "Hud/Panel" and
        // stops at "Hud", so only "Hud" is listed. Each step shortens the path, so the climb ends.
        bool underSignature = false;
        for (std::string above = element.ParentPath(); !above.empty() && !underSignature;) {
            const UiElement* parent = FindByPath(tree, above);
            underSignature = parent != nullptr && parent->signature.has_value();
            above = parent != nullptr ? parent->ParentPath() : std::string();
        }
        if (!underSignature) {
            canvases.push_back(&element);
        }
    }
    return canvases;
}

void ExpectSoundTree(const UiTree& tree, double width, double height) {
    EXPECT_FALSE(tree.empty()) << "a tree with no elements";
    std::set<std::string> paths;
    for (const UiElement& element : tree) {
        EXPECT_TRUE(paths.insert(element.path).second) << "two elements at " << element.path;
        // The slash is part of the comparison so that "Hud/OkButton" does not pass for an element
        // named "Button"; a root's path is its bare name.
        EXPECT_TRUE(element.path == element.name || element.path.ends_with("/" + element.name))
            << element.path << " does not end in its name " << element.name;
        const std::string parentPath = element.ParentPath();
        const UiElement* parent = parentPath.empty() ? nullptr : FindByPath(tree, parentPath);
        // The check below dereferences the parent, so it runs only when one was found.
        const bool canvasRoot = parent == nullptr;
        if (element.shown && !canvasRoot) {
            EXPECT_TRUE(parent->shown) << element.path << " is shown under a hidden parent";
        }
        if (element.shown) {
            const auto& [x, y, w, h] = element.rect;
            // The edges are inclusive and zero sizes pass: on a 1280 wide screen, x 1200 with w 80
            // fits and w 81 does not.
            EXPECT_TRUE(w >= 0 && h >= 0 && x >= 0 && y >= 0 && x + w <= width && y + h <= height)
                << element.path << " is shown off the " << width << "x" << height << " screen at [" << x
                << ", " << y << ", " << w << ", " << h << "]";
        }
        EXPECT_TRUE(element.shown || !element.interactable)
            << element.path << " is interactable but not shown";
    }
}

} // namespace bulwark::e2e
