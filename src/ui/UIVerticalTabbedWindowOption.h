#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
}

namespace bulwark {

/// One tab of a vertical tab column: its selected look is a background and a strip at its edge.
class UIVerticalTabbedWindowOption final : public engine::Component {
public:
    engine::Handle<engine::Image> m_SelectedBackground;
    engine::Handle<engine::Image> m_SelectedStrip;

    /// Enables the selected background and strip.
    void Select();
    /// Disables them.
    void Deselect();
    /// The selected background is enabled.
    [[nodiscard]] bool IsSelected() const;

private:
    void SetSelected(bool selected);
};

} // namespace bulwark
