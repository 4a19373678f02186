#pragma once

#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

/// Settings for a whole subtree of UI elements, combined with every enabled group above:
/// alpha multiplies, and interactable and blocks-raycasts hold only where every group allows.
/// A disabled group has no effect. Windows show and hide through their group (alpha 1, blocking,
/// interactable / alpha 0, not blocking, not interactable).
class CanvasGroup : public Component {
public:
    /// 0..1 (clamped); multiplies the alpha of everything drawn below.
    [[nodiscard]] float Alpha() const noexcept { return m_Alpha; }
    void SetAlpha(float alpha) noexcept;
    /// False: buttons below are not interactable and pointer handlers below receive no down,
    /// click or drag-begin events (the elements still take the hit, so nothing under them does).
    [[nodiscard]] bool Interactable() const noexcept { return m_Interactable; }
    void SetInteractable(bool interactable) noexcept { m_Interactable = interactable; }
    /// False: elements below take no pointer hits; the pointer goes through to what is under them.
    [[nodiscard]] bool BlocksRaycasts() const noexcept { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) noexcept { m_BlocksRaycasts = blocks; }

    /// The combined alpha at `object` (its own groups and every parent's).
    [[nodiscard]] static float AlphaAt(const SceneObject& object);
    /// Whether every enabled group at `object` and above is interactable.
    [[nodiscard]] static bool InteractableAt(const SceneObject& object);
    /// Whether every enabled group at `object` and above blocks raycasts.
    [[nodiscard]] static bool BlocksRaycastsAt(const SceneObject& object);

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
};

} // namespace engine
