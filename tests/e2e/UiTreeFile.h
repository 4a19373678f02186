#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark::e2e {

/// One element of a UI tree file (the input script's `ui_tree` line).
struct UiElement {
    std::string name;
    std::string path;
    std::vector<std::string> components;
    std::optional<std::string> signature;
    std::optional<std::string> text;
    std::array<double, 4> rect{}; ///< x, y, width, height: screen pixels, origin top-left
    bool shown = false;
    bool interactable = false;
    std::vector<std::string> targets;

    [[nodiscard]] bool HasComponent(std::string_view component) const;
    [[nodiscard]] bool HasTarget(std::string_view target) const;
    /// The path of the object above it; empty for a root object.
    [[nodiscard]] std::string ParentPath() const;
};

using UiTree = std::vector<UiElement>;

/// The elements of a tree file in file order; lines that are not elements fail the calling test.
UiTree ReadUiTree(const std::filesystem::path& file);

/// The element at `path`, or nullptr.
const UiElement* FindByPath(const UiTree& tree, std::string_view path);
/// The first element named `name` at or below the object at `ancestorPath` (anywhere when it is
/// empty), or nullptr.
const UiElement* FindByName(const UiTree& tree, std::string_view name, std::string_view ancestorPath = {});
/// The first element at or below `ancestorPath` (anywhere when it is empty) whose click runs the
/// listener labelled `target` ("UI_CANVAS_TRANSITION SETTINGS_CANVAS"), or nullptr.
const UiElement* FindByTarget(const UiTree& tree, std::string_view target,
                              std::string_view ancestorPath = {});
/// The first element whose signature is `signature`, or nullptr.
const UiElement* FindBySignature(const UiTree& tree, std::string_view signature);
/// Every element with the game component `component`, in file order.
std::vector<const UiElement*> WithComponent(const UiTree& tree, std::string_view component);
/// The shown elements with the game component `component` (a canvas class such as
/// "UICanvasBase" lists the canvases on screen), in file order.
std::vector<const UiElement*> ShownWithComponent(const UiTree& tree, std::string_view component);

/// The screens on show: shown elements with a signature and none above them (a window's
/// signature sits under its canvas's), in file order.
std::vector<const UiElement*> ShownCanvases(const UiTree& tree);

/// Checks what every tree must hold, failing the calling test for each fault: paths unique, each
/// ending in its name under a listed parent; shown elements under shown parents (canvas roots
/// aside) and on a `width` × `height` screen; interactable elements shown.
void ExpectSoundTree(const UiTree& tree, double width, double height);

} // namespace bulwark::e2e
