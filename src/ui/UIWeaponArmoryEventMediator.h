#pragma once

#include "ui/UICanvasBase.h"

#include "engine/scene/Handle.h"

#include <array>

namespace engine {
class ScrollRect;
class Text;
} // namespace engine

namespace bulwark {

class UIActualWeaponList;
class UIItemDescription;
class UIWeapon3DViewer;
class UIWeaponClassOptionList;
class WeaponInfo;

/// The armory's weapon tab: a carousel of the six weapon classes, the weapons of the selected
/// class in a scroll view and the item panel of the selected weapon. The selection (class,
/// carousel start, weapon) outlives closing the tab. A nested screen without a signature: the
/// armory opens and closes it.
class UIWeaponArmoryEventMediator final : public UICanvasBase {
public:
    static constexpr int CLASS_COUNT = 6;

    engine::Handle<UIItemDescription> m_ItemDescription;
    /// The 3D preview of the selected weapon.
    engine::Handle<UIWeapon3DViewer> weaponViewer;
    engine::Handle<engine::ScrollRect> weaponList;
    /// The selected class's name above the weapon list.
    engine::Handle<engine::Text> m_ClassNameText;
    int m_MaxVisibleClassOptionCount = CLASS_COUNT;
    engine::Handle<UIWeaponClassOptionList> m_WeaponClassOptionListLayoutGroup;
    engine::Handle<UIActualWeaponList> m_ActualWeaponList;

    engine::Routine Init() override;
    /// The first time the first handgun, afterwards the weapon selected last; then shows the tab.
    void Open() override;
    void Close() override;

    /// The carousel's arrows: the first visible class moves by one, wrapping round the six.
    void OnWeaponClassOptionForward();
    void OnWeaponClassOptionBackward();
    void SelectClass(int classID);
    void SelectWeapon(WeaponInfo& info);
    /// Repaints the slots, the class marks and the preview (the mounted attachments) after a change
    /// in the panel.
    void Refresh();

    /// The classes the carousel shows, left to right.
    [[nodiscard]] const std::array<int, CLASS_COUNT>& VisibleClasses() const noexcept {
        return m_CurrentVisibleOptionClassListIndices;
    }
    [[nodiscard]] int SelectedClass() const noexcept { return m_CurrentSelectedClassIndex; }
    /// The selected weapon's id, -1 before the first opening.
    [[nodiscard]] int SelectedWeaponID() const noexcept { return m_CurrentSelectedWeaponIndex; }

private:
    void ResetSelection();
    void ShowCarousel();

    std::array<int, CLASS_COUNT> m_CurrentVisibleOptionClassListIndices{};
    bool m_HasUpdatedComponentsBefore = false;
    int m_CurrentSelectedClassIndex = 0;
    int m_CurrentViewedClassStartOptionList = 0;
    int m_CurrentSelectedWeaponIndex = -1;
};

} // namespace bulwark
