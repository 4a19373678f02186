/*
 * Takes a snapshot of the UI as a flat list of records. The engine's probe supplies the elements,
 * and Collect turns each into a record, adding the game's component names and a canvas or window
 * signature. Screen rectangles are converted to a top-left origin on the way.
 */
#include "app/UiTreeCollector.h"

#include "ui/UICanvasBase.h"
#include "ui/UIWindowBase.h"

#include "engine/core/TypeName.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiProbe.h"

#include <string_view>

namespace bulwark {

namespace {

constexpr std::string_view GAME_NAMESPACE = "bulwark::";
// A component class local to one source file is still the game's; its file's scope is not a name.
constexpr std::string_view ANONYMOUS_NAMESPACE = "(anonymous namespace)::";

// The canvas is asked first, so an object with both components reports the canvas signature.
std::optional<std::string> SignatureOf(const engine::SceneObject& object) {
    if (const auto* canvas = object.GetComponent<UICanvasBase>()) {
        return canvas->CanvasSignature();
    }
    if (const auto* window = object.GetComponent<UIWindowBase>()) {
        return window->WindowSignature();
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> UiTreeCollector::GameComponents(const engine::SceneObject& object) {
    std::vector<std::string> names;
    for (const auto& component : object.Components()) {
        const std::string qualified = engine::TypeName(typeid(*component));
        if (!qualified.starts_with(GAME_NAMESPACE)) {
            continue;
        }
        // The game's prefix has to go first, because the anonymous scope is only looked for at the
        // start of what remains. "bulwark::(anonymous namespace)::Foo" becomes "Foo", while a
        // named inner namespace stays in the name.
        std::string_view name = std::string_view(qualified).substr(GAME_NAMESPACE.size());
        if (name.starts_with(ANONYMOUS_NAMESPACE)) {
            name.remove_prefix(ANONYMOUS_NAMESPACE.size());
        }
        names.emplace_back(name);
    }
    return names;
}

std::vector<UiTreeRecord> UiTreeCollector::Collect(engine::EventSystem& events) {
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    std::vector<UiTreeRecord> records;
    // Takes the element by mutable reference because its text and targets are moved out, so an
    // element can be added only once.
    const auto add = [&](engine::UiElementInfo& element) {
        const engine::SceneObject& object = *element.Object;
        // The engine measures y upward from the bottom, the record downward from the top. On a 720
        // high screen, a rectangle from y = 100 to 150 gets the top edge 720 - 150 = 570.
        const engine::Rect& rect = element.ScreenRect;
        records.push_back({.name = object.Name(),
                           .path = object.Path(),
                           .components = GameComponents(object),
                           .signature = SignatureOf(object),
                           .text = std::move(element.Text),
                           .rect = {rect.X, screenHeight - rect.YMax(), rect.Width, rect.Height},
                           .shown = element.Shown,
                           .interactable = element.Interactable,
                           .targets = std::move(element.Targets)});
    };
    for (engine::UiElementInfo& element : engine::UiProbe::Inspect(events)) {
        add(element);
    }
    // The pointer targets of the 3D scene follow the UI, one record each, placed where a tap reaches them.
    for (engine::UiElementInfo& element : engine::UiProbe::InspectScene(events)) {
        add(element);
    }
    return records;
}

} // namespace bulwark
