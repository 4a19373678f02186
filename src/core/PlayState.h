#pragma once

#include "engine/math/Math.h"

#include <optional>

namespace bulwark {

/// The state of play as the player and its weapons read it: whether a stage is being played and
/// paused, where the current stage stands and how far the selected bonus stage lets the player
/// look. The mission implements it and publishes it as `Managers::PlayState`; without a mission
/// nothing is played, nothing is paused and there is no stage.
class PlayState {
public:
    virtual ~PlayState() = default;

    /// The look limits and start heading a bonus stage gives the player (degrees).
    struct BonusStageView {
        engine::Vec2 rotationConstraintX{0.0f}; ///< min, max pitch
        engine::Vec2 rotationConstraintY{0.0f}; ///< min, max heading
        float characterStartRotationY = 0.0f;
    };

    /// A stage (ordinary or bonus) is being played.
    [[nodiscard]] virtual bool InGame() const = 0;
    /// Play is paused: the player neither moves nor shoots.
    [[nodiscard]] virtual bool IsPaused() const = 0;
    /// Play is paused by the player's pause (the inventory), which a resume ends; a game over or
    /// the map pauses too, but no resume ends those.
    [[nodiscard]] virtual bool IsInventoryOpen() const { return false; }
    /// A stage is being fought: played, not paused, and no cinematic (a stage's start or end, a
    /// boss's entrance) holds the screen. Only a fight locks the pointer and may be paused.
    [[nodiscard]] virtual bool IsFought() const { return InGame() && !IsPaused(); }
    /// The centre of the stage of the current wave; nothing without a stage table.
    [[nodiscard]] virtual std::optional<engine::Vec3> CurrentStageCentre() const = 0;
    /// The view of the selected bonus stage; nothing while no bonus stage of the table is selected.
    [[nodiscard]] virtual std::optional<BonusStageView> SelectedBonusStageView() const = 0;
};

} // namespace bulwark
