#include "app/ScriptInputTarget.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Log.h"
#include "engine/ui/EventSystem.h"

namespace bulwark {
namespace {

engine::TouchPhase ToTouchPhase(ScriptTouch::Phase phase) {
    switch (phase) {
    case ScriptTouch::Phase::Down: return engine::TouchPhase::Began;
    case ScriptTouch::Phase::Move: return engine::TouchPhase::Moved;
    case ScriptTouch::Phase::Stationary: return engine::TouchPhase::Stationary;
    case ScriptTouch::Phase::Up: return engine::TouchPhase::Ended;
    case ScriptTouch::Phase::Cancel: return engine::TouchPhase::Canceled;
    }
    return engine::TouchPhase::Canceled;
}

} // namespace

void ScriptInputTarget::Touch(const ScriptTouch& touch) {
    engine::Input::InjectTouch(touch.id, ToTouchPhase(touch.phase), touch.x, touch.y);
}

void ScriptInputTarget::Key(const ScriptKey& key) {
    const std::optional<engine::KeyCode> code = engine::KeyCodeFromName(key.key);
    if (!code) {
        engine::Log::Warning("Input script: unknown key \"{}\"", key.key);
        return;
    }
    if (key.phase != ScriptKey::Phase::Up) {
        engine::Input::InjectKey(*code, true);
    }
    if (key.phase != ScriptKey::Phase::Down) {
        engine::Input::InjectKey(*code, false);
    }
}

bool ScriptInputTarget::Click(std::string_view objectName) {
    const engine::Status clicked = engine::EventSystem::Current().ClickByName(objectName);
    if (!clicked) {
        engine::Log::Warning("Input script: cannot click \"{}\": {}", objectName, clicked.Error());
    }
    return clicked.IsOk();
}

void ScriptInputTarget::Mouse(const ScriptMouse& mouse) {
    if (mouse.hasPosition) {
        engine::Input::InjectMousePosition(mouse.x, mouse.y);
    }
    if (mouse.hasMotion) {
        engine::Input::InjectMouseMotion(mouse.dx, mouse.dy);
    }
    if (mouse.phase != ScriptMouse::Phase::Move) {
        engine::Input::InjectMouseButton(mouse.button, mouse.phase == ScriptMouse::Phase::Down);
    }
}

} // namespace bulwark
