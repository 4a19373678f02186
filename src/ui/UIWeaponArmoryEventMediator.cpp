/*
 * Turns clicks on the class slots, the weapon slots and the item panel into one selection and
 * pushes it back out to those widgets and the 3D preview. Init hangs the callbacks on the widgets,
 * so it has to finish before a click can reach the tab. SelectClass fills the weapon list,
 * SelectWeapon fills the item panel, and both repaint the carousel. The selected weapon is kept as
 * an id and looked up again when needed.
 */
#include "ui/UIWeaponArmoryEventMediator.h"

#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "economy/InventoryManager.h"
#include "ui/UIActualWeaponList.h"
#include "ui/UIItemDescription.h"
#include "ui/UISelectableWeaponItemSlot.h"
#include "ui/UIWeapon3DViewer.h"
#include "ui/UIWeaponClassOptionList.h"
#include "ui/UIWeaponClassOptionListSlot.h"
#include "weapons/WeaponInfo.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <vector>

namespace bulwark {

namespace {

// The remainder of a negative number is negative in C++, so the count is added before the second
// remainder: -1 gives -1, then 5, and 6 gives 0. The result lies in 0 to 5.
int Wrapped(int classIndex) {
    constexpr int count = UIWeaponArmoryEventMediator::CLASS_COUNT;
    return ((classIndex % count) + count) % count;
}

void SetListEnabled(const engine::Handle<engine::ScrollRect>& list, bool enabled) {
    if (engine::ScrollRect* scroll = list.Get()) {
        scroll->SetEnabled(enabled);
    }
}

} // namespace

engine::Routine UIWeaponArmoryEventMediator::Init() {
    co_await UICanvasBase::Init();
    // The callbacks below capture this handle instead of a bare pointer and ask it at each call,
    // so one that finds the tab gone does nothing.
    const engine::Handle<UIWeaponArmoryEventMediator> self(this);
    if (UIWeaponClassOptionList* classes = m_WeaponClassOptionListLayoutGroup.Get()) {
        for (const auto& handle : classes->m_Slots) {
            if (UIWeaponClassOptionListSlot* slot = handle.Get()) {
                slot->m_OnClicked = [self](int classID) {
                    if (UIWeaponArmoryEventMediator* tab = self.Get()) {
                        tab->SelectClass(classID);
                    }
                };
            }
        }
    }
    if (UIActualWeaponList* weapons = m_ActualWeaponList.Get()) {
        for (const auto& handle : weapons->m_Slots) {
            if (UISelectableWeaponItemSlot* slot = handle.Get()) {
                slot->m_OnClicked = [self](WeaponInfo& info) {
                    if (UIWeaponArmoryEventMediator* tab = self.Get()) {
                        tab->SelectWeapon(info);
                    }
                };
            }
        }
    }
    if (UIItemDescription* panel = m_ItemDescription.Get()) {
        // Repaint is a list that is appended to, unlike the single m_OnClicked of a slot, so
        // running Init twice would refresh twice per change.
        panel->Repaint.emplace_back([self] {
            if (UIWeaponArmoryEventMediator* tab = self.Get()) {
                tab->Refresh();
            }
        });
    }
    ResetSelection();
}

void UIWeaponArmoryEventMediator::ResetSelection() {
    m_CurrentSelectedClassIndex = 0;
    m_CurrentViewedClassStartOptionList = 0;
    m_CurrentSelectedWeaponIndex = -1;
    // The starting order is the identity, class k in place k, which matches a carousel start of 0.
    for (int k = 0; k < CLASS_COUNT; ++k) {
        m_CurrentVisibleOptionClassListIndices[static_cast<std::size_t>(k)] = k;
    }
}

void UIWeaponArmoryEventMediator::Open() {
    // Before the first opening, and for an id that Find no longer knows, this is null and the tab
    // starts from the defaults.
    WeaponInfo* last =
        m_HasUpdatedComponentsBefore ? WeaponInfo::Find(m_CurrentSelectedWeaponIndex) : nullptr;
    if (last == nullptr) {
        ResetSelection();
        // The class goes first because it fills the weapon list, whose slots SelectWeapon then
        // marks.
        SelectClass(0);
        const auto& handguns = WeaponInfo::GetAllInfosInAGroup(WeaponClassGroup::HANDGUN);
        if (!handguns.empty()) {
            SelectWeapon(*handguns.front());
        }
        m_HasUpdatedComponentsBefore = true;
    } else {
        // Class and weapon are restored separately, since another class may have been browsed
        // without picking a weapon from it.
        SelectClass(m_CurrentSelectedClassIndex);
        SelectWeapon(*last);
    }
    ShowCarousel();
    SetListEnabled(weaponList, true);
    UICanvasBase::Open();
}

void UIWeaponArmoryEventMediator::Close() {
    UICanvasBase::Close();
    SetListEnabled(weaponList, false);
}

void UIWeaponArmoryEventMediator::OnWeaponClassOptionForward() {
    // Only the first visible class moves, from 5 on to 0; the selected class stays as it is.
    m_CurrentViewedClassStartOptionList = Wrapped(m_CurrentViewedClassStartOptionList + 1);
    ShowCarousel();
}

void UIWeaponArmoryEventMediator::OnWeaponClassOptionBackward() {
    m_CurrentViewedClassStartOptionList = Wrapped(m_CurrentViewedClassStartOptionList - 1);
    ShowCarousel();
}

void UIWeaponArmoryEventMediator::ShowCarousel() {
    // Capped at the size of the index array. With a start of 4 and six visible, the order is 4, 5,
    // 0, 1, 2, 3.
    const int visible = std::min(m_MaxVisibleClassOptionCount, CLASS_COUNT);
    std::vector<int> classes;
    for (int k = 0; k < visible; ++k) {
        const int classID = Wrapped(m_CurrentViewedClassStartOptionList + k);
        m_CurrentVisibleOptionClassListIndices[static_cast<std::size_t>(k)] = classID;
        classes.push_back(classID);
    }
    if (UIWeaponClassOptionList* list = m_WeaponClassOptionListLayoutGroup.Get()) {
        list->Fill(classes, m_CurrentSelectedClassIndex);
    }
}

void UIWeaponArmoryEventMediator::SelectClass(int classID) {
    // Wrapping keeps the index in range for the class data lookup and the cast to WeaponClassGroup
    // below.
    m_CurrentSelectedClassIndex = Wrapped(classID);
    ShowCarousel();
    if (engine::Text* name = m_ClassNameText.Get()) {
        const InventoryManager* inventory = Managers::InventoryManager.Get();
        name->SetText(inventory != nullptr
                          ? LocalizationManager::GetValueOrKey(
                                inventory->GetWeaponClassData(m_CurrentSelectedClassIndex).weaponClassKey)
                          : std::string());
    }
    if (UIActualWeaponList* list = m_ActualWeaponList.Get()) {
        list->Fill(
            WeaponInfo::GetAllInfosInAGroup(static_cast<WeaponClassGroup>(m_CurrentSelectedClassIndex)));
        list->RefreshSlots(m_CurrentSelectedWeaponIndex);
    }
}

void UIWeaponArmoryEventMediator::SelectWeapon(WeaponInfo& info) {
    // Stored before the panel is shown, because Refresh, which is also on the panel's Repaint
    // list, finds the weapon through this id.
    m_CurrentSelectedWeaponIndex = info.ID();
    if (UIItemDescription* panel = m_ItemDescription.Get()) {
        panel->Show(info);
    }
    Refresh();
}

void UIWeaponArmoryEventMediator::Refresh() {
    if (UIActualWeaponList* list = m_ActualWeaponList.Get()) {
        list->RefreshSlots(m_CurrentSelectedWeaponIndex);
    }
    // Needed even when the class stays the same, since filling the carousel works out the unlocked
    // marks anew.
    ShowCarousel();
    UIWeapon3DViewer* viewer = weaponViewer.Get();
    const WeaponInfo* selected = WeaponInfo::Find(m_CurrentSelectedWeaponIndex);
    if (viewer != nullptr && selected != nullptr) {
        viewer->ShowWeapon(*selected);
    }
}

} // namespace bulwark
