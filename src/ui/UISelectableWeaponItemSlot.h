#pragma once

#include "audio/SoundType.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace bulwark {

class WeaponInfo;

/// One weapon of the weapon tab's list: its picture and name, the frame that tells equipped and
/// selected, the price icons of a weapon not owned and the mark of a newly unlocked weapon.
class UISelectableWeaponItemSlot final : public engine::Component {
public:
    /// Which frame a slot shows.
    enum class Frame { NONE, EQUIPPED_SELECTED, EQUIPPED_UNSELECTED, SELECTED };

    engine::Handle<engine::Image> m_BorderFrame;
    engine::Handle<engine::Image> m_WeaponIcon;
    engine::Handle<engine::Text> m_WeaponName;
    engine::Handle<engine::Image> m_UnlockedIndicatorIcon;
    std::vector<engine::Handle<engine::Image>> m_PurchaseMethodImages;
    SoundType m_SoundType = SoundType::PLASTIC;
    std::function<void(WeaponInfo&)> m_OnClicked;

    /// Shows `info` (nullptr hides the slot).
    void SetWeapon(WeaponInfo* info);
    [[nodiscard]] WeaponInfo* Weapon() const noexcept { return m_WeaponInfo; }
    /// Frame, price icons and unlocked mark for the weapon selected in the tab.
    void Repaint(int selectedWeaponID);
    /// The frame the slot shows now.
    [[nodiscard]] Frame CurrentFrame() const noexcept { return m_Frame; }
    /// The slot's button: plays the click sound, clears the weapon's unlocked mark, reports it.
    void OnClick();

private:
    void ShowPriceIcon(const std::string& icon);

    WeaponInfo* m_WeaponInfo = nullptr;
    Frame m_Frame = Frame::NONE;
};

} // namespace bulwark
