#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

#include <cstdint>

namespace engine {

class Graphic;

/// How a selectable shows its state.
enum class SelectableTransition : std::uint8_t { None, ColorTint };

/// The tint of each state of a ColorTint transition (multiplied with the graphic's colour).
struct ColorBlock {
    Vec4 NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4 HighlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Vec4 PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Scales every tint (then clamped to 1 per channel) [Limit: >= 0].
    float ColorMultiplier = 1.0f;
};

/// The state a selectable shows.
enum class SelectionState : std::uint8_t { Normal, Highlighted, Pressed, Disabled };

/// Base of controls the player presses (Button): an interactable flag, which canvas groups can
/// veto, and a transition that tints a target graphic by state.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    /// The own flag; IsInteractable also asks the canvas groups.
    [[nodiscard]] bool Interactable() const noexcept { return m_Interactable; }
    void SetInteractable(bool interactable);
    /// Interactable, enabled, active, and every canvas group above allows it.
    [[nodiscard]] bool IsInteractable() const;

    [[nodiscard]] SelectableTransition Transition() const noexcept { return m_Transition; }
    void SetTransition(SelectableTransition transition);
    [[nodiscard]] const ColorBlock& Colors() const noexcept { return m_Colors; }
    void SetColors(const ColorBlock& colors);
    /// The graphic the transition tints; none uses the first Graphic on the same object.
    [[nodiscard]] Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    [[nodiscard]] SelectionState CurrentSelectionState() const;
    [[nodiscard]] bool IsPointerInside() const noexcept { return m_PointerInside; }
    [[nodiscard]] bool IsPointerDown() const noexcept { return m_PointerDown; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Canvas groups may change without telling anyone, so the tint follows once per frame.
    void OnLateFrame() override;
    void ApplyTransition();

private:
    bool m_Interactable = true;
    SelectableTransition m_Transition = SelectableTransition::ColorTint;
    ColorBlock m_Colors;
    Handle<Graphic> m_TargetGraphic;
    bool m_PointerInside = false;
    bool m_PointerDown = false;
};

} // namespace engine
