#pragma once

#include "audio/SoundType.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>

namespace engine {
class Image;
}

namespace bulwark {

/// One place of the weapon-class carousel: the class's picture, the underline of the selected
/// class and the mark of a class with a newly unlocked weapon. A click reports the class id.
class UIWeaponClassOptionListSlot final : public engine::Component {
public:
    engine::Handle<engine::Image> m_Background;
    engine::Handle<engine::Image> m_WeaponClassIcon;
    engine::Handle<engine::Image> m_Underline;
    engine::Handle<engine::Image> m_WeaponUnlockedIndicator;
    int m_ClassID = 0;
    SoundType m_ClickSoundType = SoundType::PLASTIC;
    std::function<void(int classID)> m_OnClicked;

    /// Shows class `classID` with its picture.
    void SetClass(int classID, const std::string& icon);
    /// The selected class takes the selected colour and its underline.
    void SetSelected(bool selected);
    void SetUnlockedIndicator(bool shown);
    /// The slot's button: plays the click sound and reports the class.
    void OnClick();
};

} // namespace bulwark
