/*
 * Builds a button's caption with its key and presses the button on its object when that key goes
 * down while the pointer is locked.
 */
#include "ui/UIKeyShortcut.h"

#include "core/LocalizationManager.h"
#include "player/DesktopInputs.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

#include <array>

namespace bulwark {

std::string UIKeyShortcut::Caption(std::string_view text) const {
    // The order matters: the caption form takes the text first and the key second.
    const std::array<std::string, 2> values{std::string(text), std::string(engine::KeyCodeName(m_Key))};
    return LocalizationManager::GetWithValue(HINT_KEY, values);
}

void UIKeyShortcut::OnFrame() {
    if (m_Key == engine::KeyCode::None || !engine::Input::GetKeyDown(m_Key) ||
        !DesktopInputs::ShouldLockPointer()) {
        return;
    }
    if (engine::Button* const button = GetSceneObject().GetComponent<engine::Button>()) {
        (void)button->Press();
    }
}

} // namespace bulwark
