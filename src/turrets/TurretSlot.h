#pragma once

#include "core/EventSubscription.h"
#include "turrets/TurretEnums.h"

#include "engine/audio/AudioClip.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <utility>

namespace engine {
class AudioSource;
class MeshRenderer;
class SceneObject;
} // namespace engine

namespace bulwark {

class TraceWriter;
class TurretBase;
class TurretInfo;

/// One turret slot of the base: owns one turret object per FireType, configures and activates the
/// one that matches a placed entry, and raises the turret events ("TURRET_PLACED", "TURRET_SOLD",
/// "TURRET_UPGRADED", "TURRET_SELECTED"). A slot is free while it has no turret in use or the one
/// in use is inactive. TurretSlotFactory builds a slot's objects.
class TurretSlot : public engine::Component {
public:
    /// The pooled hit effect played at `top` on a placement (CONSTRUCTION).
    static constexpr int PLACEMENT_EFFECT_INDEX = 5;
    /// Width of the range's outer edge, world units.
    static constexpr float RANGE_EDGE_WIDTH = 0.45f;

    // ---- designer data --------------------------------------------------------------------

    /// Index in the placer's list and `locationIndex` of the slot's saved turrets.
    int m_SlotId = 0;
    /// One turret object per FireType, at the index of the FireType's value.
    std::array<engine::Handle<TurretBase>, FIRE_TYPE_COUNT> m_AvailableTurrets;
    /// The platform under the turret, restyled for each placed entry.
    engine::Handle<engine::SceneObject> m_Platform;
    /// The coloured marker on the ground (TurretSelectionColours).
    engine::Handle<engine::MeshRenderer> m_SelectionIndicator;
    /// The placed turret's reach on the ground while the slot is selected: a faint sector of its
    /// firing width and range, and its outer edge.
    engine::Handle<engine::MeshRenderer> m_RangeIndicator;
    engine::Handle<engine::MeshRenderer> m_RangeEdge;
    /// Where the placement effect plays.
    engine::Handle<engine::SceneObject> top;
    /// The placement sound.
    engine::Handle<engine::AudioSource> audioSource;
    engine::AudioClipPtr audioClip;
    /// Placed when the slot starts; may be absent.
    const TurretInfo* initialTurret = nullptr;

    // ---- operations -----------------------------------------------------------------------

    /// Places `turretToPlace` on the turret object of its fire type and raises "TURRET_PLACED";
    /// an occupied slot ignores it.
    void PlaceTurret(const TurretInfo& turretToPlace);
    /// Raises "TURRET_SOLD" and frees the slot; nothing without an active turret.
    void SellTurret();
    /// Raises "TURRET_UPGRADED" (the turret still holding the old entry) and places the next level;
    /// nothing without an active turret or a next level.
    void UpgradeTurret();
    /// Marker green, selected; the placed turret's range shows.
    void PerformSelection();
    /// Marker white, not selected, the range hidden (also on "UI_INVENTORY_CLOSE").
    void RevokeSelection();
    /// A tap: raises "TURRET_SELECTED" with this slot while play is paused, otherwise nothing.
    void SelectTurret();
    /// The drag's look: marker green when free, yellow when occupied.
    void UpdateVisual();
    /// Marker white.
    void ResetVisual();

    [[nodiscard]] TurretBase* PlacedTurret() const noexcept;
    [[nodiscard]] int SlotId() const noexcept { return m_SlotId; }
    [[nodiscard]] bool IsSelected() const noexcept { return m_IsSelected; }
    [[nodiscard]] bool IsAvailable() const noexcept;
    [[nodiscard]] bool IsUpgradeable() const noexcept;
    [[nodiscard]] bool IsSellable() const noexcept;
    /// (IsUpgradeable, IsSellable): what the option menu offers.
    [[nodiscard]] std::pair<bool, bool> OptionStatus() const noexcept {
        return {IsUpgradeable(), IsSellable()};
    }
    /// The marker's current colour index (TurretSelectionColours).
    [[nodiscard]] int MarkerColour() const noexcept { return m_MarkerColour; }

protected:
    void OnStart() override;

private:
    /// The slot start: every turret object initialised and inactive, then the initial turret. Runs
    /// once, at the first frame or at the first placement if that comes earlier (a restore).
    void Prepare();
    /// Styles the platform for the entry, then configures and activates the turret in use.
    void Configure(const TurretInfo& turretToPlace);
    void PlayPlacementEffect() const;
    void SetMarker(int colour);
    /// Shows the range of the placed turret while selected, hides it otherwise.
    void ShowRange();

    engine::Handle<TurretBase> m_PlacedTurret;
    bool m_IsSelected = false;
    bool m_Prepared = false;
    int m_MarkerColour = 0;
    EventSubscription m_InventoryClose;
};

/// Trace form: {"TurretSlot": id}.
void WriteTraceValue(TraceWriter& writer, const TurretSlot& slot);

} // namespace bulwark
