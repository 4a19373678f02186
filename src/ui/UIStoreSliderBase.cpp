/*
 * Shows a list of entries through reusable item objects. An item's active flag doubles as its
 * in-use mark: ClearItems frees the whole pool, and each AddItem then claims one inactive item.
 * Without a ClearItems first, new entries are added to those already shown.
 */
#include "ui/UIStoreSliderBase.h"

#include "store/StoreInfo.h"
#include "ui/UIStoreItemBase.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

namespace bulwark {

void UIStoreSliderBase::Init() {
    MakePool();
    ListBaseItems();
}

void UIStoreSliderBase::Refresh() {
    ListBaseItems();
}

std::vector<UIStoreItemBase*> UIStoreSliderBase::ActiveItems() const {
    std::vector<UIStoreItemBase*> items;
    for (const engine::Handle<UIStoreItemBase>& handle : m_Pool) {
        UIStoreItemBase* item = handle.Get();
        if (item != nullptr && item->GetSceneObject().ActiveSelf()) {
            items.push_back(item);
        }
    }
    return items;
}

void UIStoreSliderBase::MakePool() {
    if (m_IsInit) {
        return;
    }
    // Set before the items are made, so a pool that could not be filled is not retried here;
    // TakeItem still tries to make an item for each entry.
    m_IsInit = true;
    for (std::size_t i = 0; i < POOL_SIZE; ++i) {
        if (UIStoreItemBase* item = MakeItem()) {
            item->GetSceneObject().SetActive(false);
        }
    }
}

void UIStoreSliderBase::ClearItems() {
    for (const engine::Handle<UIStoreItemBase>& handle : m_Pool) {
        if (UIStoreItemBase* item = handle.Get()) {
            item->GetSceneObject().SetActive(false);
        }
    }
}

void UIStoreSliderBase::AddItem(StoreInfo& info) {
    if (UIStoreItemBase* item = TakeItem()) {
        // Activation marks the item as taken, so the next TakeItem passes over it.
        item->GetSceneObject().SetActive(true);
        item->Init(info);
    }
}

UIStoreItemBase* UIStoreSliderBase::TakeItem() {
    // Scanning from the front keeps the entries in pool order. With 5 pooled items and 7 entries,
    // the first 5 are reused and MakeItem adds 2 more, which stay in the pool for later lists.
    for (const engine::Handle<UIStoreItemBase>& handle : m_Pool) {
        UIStoreItemBase* item = handle.Get();
        if (item != nullptr && !item->GetSceneObject().ActiveSelf()) {
            return item;
        }
    }
    return MakeItem();
}

UIStoreItemBase* UIStoreSliderBase::MakeItem() {
    engine::SceneObject* content = m_Content.Get();
    if (!m_ItemTemplate || content == nullptr) {
        engine::Log::Error("Store slider on {}: no item template or content to make items from",
                           GetSceneObject().Name());
        return nullptr;
    }
    UIStoreItemBase& item = m_ItemTemplate(*content);
    m_Pool.emplace_back(item);
    return &item;
}

void UIStoreSliderBase::ListBaseItems() {
    // Runs before the check below, so a slider without a base entry shows nothing.
    ClearItems();
    if (m_BaseItemInfo == nullptr) {
        engine::Log::Error("Store slider on {}: no base entry to list", GetSceneObject().Name());
        return;
    }
    for (StoreInfo* info : m_BaseItemInfo->StoreInfos()) {
        if (info != nullptr) {
            AddItem(*info);
        }
    }
}

} // namespace bulwark
