#pragma once

#include "audio/SoundType.h"

#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

namespace bulwark {

/// A button that goes back one screen transition. Its click listener on the engine Button of the
/// same object is labelled "UIManager.OnBackButtonClicked"; the Escape key presses it too.
class UIBackButton : public engine::Component {
public:
    /// Kept from older layouts; m_SoundType is the sound played.
    int clickSound = 0;
    /// Runs after going back on every click.
    engine::UiEvent<> m_AdditionalAction;
    SoundType m_SoundType = SoundType::SUBTLE;

    /// The click: sound, back, additional action.
    void Click();

protected:
    void OnCreate() override;
};

} // namespace bulwark
