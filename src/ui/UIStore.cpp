/*
 * Runs a tabbed store. Init prepares the sliders, shows the turret tab, ties the options to
 * OnOptionSelected and then clicks the default option. After that a click goes through the
 * option's listener to the derived store, which can call SwitchTab to replace the shown slider.
 * OnCreate, Refresh and Init each stop early when the store is for the other device class.
 */
#include "ui/UIStore.h"

#include "core/EventManager.h"
#include "core/MathUtils.h"
#include "core/events/UIEvents.h"
#include "ui/UIStoreSliderBase.h"
#include "ui/UIWindowOption.h"

#include "engine/scene/SceneObject.h"

namespace bulwark {

namespace {

constexpr std::size_t Index(UIStoreItemType type) {
    return static_cast<std::size_t>(type);
}

} // namespace

bool UIStore::TakesPart() const {
    return !MathUtils::ShouldDisable(m_IsForTablet);
}

void UIStore::OnCreate() {
    if (!TakesPart()) {
        GetSceneObject().SetActive(false);
        return;
    }
    m_InventoryOpen = EventManager::Subscribe(UIEvents::UI_INVENTORY_OPEN, this, &UIStore::Refresh);
}

void UIStore::OnDestroy() {
    m_InventoryOpen.Reset();
}

void UIStore::Refresh() {
    if (!TakesPart()) {
        return;
    }
    if (UIWindowOption* option = m_DefaultOption.Get()) {
        option->Click();
    }
}

engine::Routine UIStore::Init() {
    if (!TakesPart()) {
        co_return;
    }
    for (const engine::Handle<UIStoreSliderBase>& handle : m_AvailableSliders) {
        if (UIStoreSliderBase* slider = handle.Get()) {
            slider->Init();
        }
    }
    m_ActiveIndex = UIStoreItemType::TURRET;
    for (std::size_t i = 0; i < TAB_COUNT; ++i) {
        SetTabShown(static_cast<UIStoreItemType>(i), i == Index(m_ActiveIndex));
        if (UIWindowOption* option = m_AvailableOptions[i].Get()) {
            // The listener holds a handle, looked up on each click, so a click that finds no store
            // is ignored.
            option->m_OptionSelected.AddListener(
                [store = engine::Handle<UIStore>(this)](UIStoreItemType type) {
                    if (UIStore* self = store.Get()) {
                        self->OnOptionSelected(type);
                    }
                },
                "UIStore.OnOptionSelected");
        }
    }
    // Has to follow the listeners, or the default option's click would not reach this store.
    Refresh();
}

void UIStore::SwitchTab(UIStoreItemType type) {
    // The cast to std::size_t turns a negative value into a huge one, so this single test covers
    // both ends of the range.
    if (Index(type) >= TAB_COUNT) {
        return;
    }
    if (type != m_ActiveIndex) {
        if (UIWindowOption* previous = m_AvailableOptions[Index(m_ActiveIndex)].Get()) {
            previous->Unclick();
        }
    }
    // Hiding comes before the assignment because m_ActiveIndex still names the old tab here.
    SetTabShown(m_ActiveIndex, false);
    m_ActiveIndex = type;
    if (UIStoreSliderBase* slider = Slider(type)) {
        slider->Refresh();
    }
    SetTabShown(type, true);
}

UIStoreSliderBase* UIStore::Slider(UIStoreItemType type) const {
    return Index(type) < TAB_COUNT ? m_AvailableSliders[Index(type)].Get() : nullptr;
}

} // namespace bulwark
