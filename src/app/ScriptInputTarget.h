#pragma once

#include "core/automation/IInputScriptTarget.h"

namespace bulwark {

/// Hands an input script's touches, keys and mouse actions to the engine's input layer as if they
/// came from the window, its clicks to the UI, and its test-only damage lines to the enemies' hit
/// colliders; it writes the UI tree files of the test hook.
class ScriptInputTarget final : public IInputScriptTarget {
public:
    void Touch(const ScriptTouch& touch) override;
    void Key(const ScriptKey& key) override;
    bool Click(std::string_view objectName) override;
    void Mouse(const ScriptMouse& mouse) override;
    /// Hits every living zombie and boss of the loaded scenes once through one of its hit colliders
    /// (the upper body where it has one), as the player's weapon would; `untilDead` repeats the hit
    /// until it dies. Returns how many were hit (with `untilDead`: how many died).
    int Damage(const ScriptDamage& damage) override;
    /// Writes every UI element of every canvas, shown or not (UiTreeCollector).
    [[nodiscard]] engine::Status WriteUiTree(const std::filesystem::path& file) override;
};

} // namespace bulwark
