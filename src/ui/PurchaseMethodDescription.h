#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace bulwark {

/// One purchase row of the item panel: the price icon, the price (or the ads left) and the button
/// that pays it. The entry's purchase method decides what the row shows; the panel binds the click.
class PurchaseMethodDescription final : public engine::Component {
public:
    engine::Handle<engine::Image> m_Icon;
    engine::Handle<engine::Text> m_Text;
    engine::Handle<engine::Button> m_Button;

    /// Shows `icon` (a UI picture name; none hides the icon) and `text`, and makes the button run
    /// `onClick` (labelled `label`) when `interactable`.
    void SetValues(const std::string& icon, const std::string& text, bool interactable,
                   std::function<void()> onClick, std::string label);
    /// Shows the row.
    void Activate();
    /// Hides the row and forgets its click.
    void Deactivate();
};

} // namespace bulwark
