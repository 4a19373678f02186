#pragma once

#include "core/automation/IInputScriptTarget.h"

namespace bulwark {

/// Hands an input script's touches, keys and mouse actions to the engine's input layer as if they
/// came from the window, and its clicks to the UI.
class ScriptInputTarget final : public IInputScriptTarget {
public:
    void Touch(const ScriptTouch& touch) override;
    void Key(const ScriptKey& key) override;
    bool Click(std::string_view objectName) override;
    void Mouse(const ScriptMouse& mouse) override;
};

} // namespace bulwark
