#pragma once

#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

/// An on/off control: a click while it is interactable flips it (within its group's rules),
/// shows its graphic (a check mark) only while on, and calls the value-changed listeners with the
/// new state once per change.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    using ToggleEvent = UiEvent<bool>;

    [[nodiscard]] bool IsOn() const noexcept { return m_IsOn; }
    /// Changes the state and, when it changed, tells the group and the listeners.
    void SetIsOn(bool on);
    /// Changes the state and the graphic without calling the listeners (loading saved settings);
    /// the group still keeps at most one toggle on.
    void SetIsOnWithoutNotify(bool on);

    /// The listeners of a change (AddListener, RemoveListener, RemoveAllListeners, Invoke).
    [[nodiscard]] ToggleEvent& OnValueChanged() noexcept { return m_OnValueChanged; }

    /// The graphic enabled while on, or nullptr.
    [[nodiscard]] Graphic* CheckGraphic() const { return m_CheckGraphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    [[nodiscard]] ToggleGroup* Group() const { return m_Group.Get(); }
    /// Joins `group` (nullptr leaves the current one). A toggle that joins on turns the others off.
    void SetGroup(ToggleGroup* group);

    /// Clicks the toggle as the player would: flips it when interactable, unless it is the on
    /// toggle of a group that must keep one on. Returns whether the state changed.
    bool Press();

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowCheck() const;

    bool m_IsOn = false;
    ToggleEvent m_OnValueChanged;
    Handle<Graphic> m_CheckGraphic;
    Handle<ToggleGroup> m_Group;
};

} // namespace engine
