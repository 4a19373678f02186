#pragma once

#include "core/automation/InputScript.h"

#include "engine/platform/Status.h"

#include <filesystem>
#include <string_view>

namespace bulwark {

/// Where an input script's touches, keys, clicks and mouse actions go. The input layer and the UI
/// toolkit implement it; the script player raises events and quits by itself.
class IInputScriptTarget {
public:
    virtual ~IInputScriptTarget() = default;

    virtual void Touch(const ScriptTouch& touch) = 0;
    virtual void Key(const ScriptKey& key) = 0;
    /// Clicks the active UI object named `objectName` (or at that path); false when there is none.
    virtual bool Click(std::string_view objectName) = 0;
    virtual void Mouse(const ScriptMouse& mouse) = 0;
    /// Test-only damage line: hits every living enemy; returns how many were hit, or -1 when the
    /// target has no enemies to reach (the default).
    virtual int Damage(const ScriptDamage& damage) {
        static_cast<void>(damage);
        return -1;
    }
    /// Test hook: writes every UI element to `file` (UiTreeRecord lines); called at the end of the
    /// frame of the script's `ui_tree` line. The default has no UI to list.
    [[nodiscard]] virtual engine::Status WriteUiTree(const std::filesystem::path& file) {
        return engine::Status::Fail(file.string() + ": this input target has no UI to list");
    }
};

} // namespace bulwark
