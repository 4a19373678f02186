#include "ui/UIStore.h"

#include "core/EventManager.h"
#include "core/events/UIEvents.h"
#include "ui/UIStoreSliderBase.h"
#include "ui/UIWindowOption.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace bulwark {

namespace {

constexpr std::size_t Index(UIStoreItemType type) {
    return static_cast<std::size_t>(type);
}

} // namespace

void UIStore::OnCreate() {
    m_InventoryOpen = EventManager::Subscribe(UIEvents::UI_INVENTORY_OPEN, this, &UIStore::Refresh);
}

void UIStore::OnDestroy() {
    m_InventoryOpen.Reset();
}

void UIStore::Refresh() {
    if (UIWindowOption* option = m_DefaultOption.Get()) {
        option->Click();
    }
}

engine::Routine UIStore::Init() {
    for (std::size_t i = 0; i < TAB_COUNT; ++i) {
        UIStoreSliderBase* slider = m_AvailableSliders[i].Get();
        if (slider == nullptr) {
            continue;
        }
        m_AvailableCanvases[i] = slider->GetSceneObject().GetComponent<engine::Canvas>();
        slider->Init();
    }
    m_ActiveIndex = UIStoreItemType::TURRET;
    for (std::size_t i = 0; i < TAB_COUNT; ++i) {
        SetTabShown(static_cast<UIStoreItemType>(i), i == Index(m_ActiveIndex));
        if (UIWindowOption* option = m_AvailableOptions[i].Get()) {
            option->m_OptionSelected.AddListener(
                [store = engine::Handle<UIStore>(this)](UIStoreItemType type) {
                    if (UIStore* self = store.Get()) {
                        self->OnOptionSelected(type);
                    }
                },
                "UIStore.OnOptionSelected");
        }
    }
    Refresh();
    co_return;
}

void UIStore::OnOptionSelected(UIStoreItemType type) {
    if (type == m_ActiveIndex || Index(type) >= TAB_COUNT) {
        return;
    }
    if (UIWindowOption* previous = m_AvailableOptions[Index(m_ActiveIndex)].Get()) {
        previous->Unclick();
    }
    SetTabShown(m_ActiveIndex, false);
    m_ActiveIndex = type;
    if (UIStoreSliderBase* slider = m_AvailableSliders[Index(type)].Get()) {
        slider->Refresh();
    }
    SetTabShown(type, true);
}

void UIStore::SetTabShown(UIStoreItemType type, bool shown) {
    if (engine::Canvas* canvas = m_AvailableCanvases[Index(type)].Get()) {
        canvas->SetEnabled(shown);
    }
}

} // namespace bulwark
