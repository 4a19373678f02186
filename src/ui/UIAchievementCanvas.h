#pragma once

#include "core/EventSubscription.h"
#include "ui/UICanvasBase.h"

#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class ScrollRect;
class SceneObject;
} // namespace engine

namespace bulwark {

class UIAchievementSlot;

/// The achievement list, a tab of the trophy screen: one slot per track of the catalogue, in its
/// order. Each shown track fills its slot itself; a hidden track's slot stays deactivated.
class UIAchievementCanvas final : public UICanvasBase {
public:
    /// The list's slots, made by the screen's builder; slot i shows catalogue track i.
    std::vector<engine::Handle<UIAchievementSlot>> m_AchievementSlots;
    /// The list's content, where the slots stack.
    engine::Handle<engine::SceneObject> m_LayoutTransform;
    engine::Handle<engine::ScrollRect> m_AchievementContentScrollBar;

    /// The canvas's own initialisation (nothing more for the other device class's variant); then
    /// initialises the catalogue's tracks, refills on every "ON_ACHIEVEMENT_STATUS_CHANGED" and
    /// refills once.
    engine::Routine Init() override;
    /// Refills (the claim pulses start again), scrolls the list to its top, then opens.
    void Open() override;
    /// Closes and stops the claim pulses, which nobody sees until it opens again.
    void Close() override;
    /// Hands every shown catalogue track its slot again; deactivates the others' slots.
    void Refill();
    /// Stops the claim pulse of every slot.
    void StopSlotBounce();

private:
    EventSubscription m_StatusChanged;
};

} // namespace bulwark
