#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {
class SceneObject;
}

namespace bulwark {

class StoreInfo;
class UIStoreItemBase;

/// A list of store items under a content object (whose layout group places them). The items come
/// from a pool made on first use and are reused: listing deactivates them all, then activates one
/// per entry, in order. As it is, it lists the base entry's store list (a store tab).
class UIStoreSliderBase : public engine::Component {
public:
    /// Items made at the first initialisation; more are made when a list is longer.
    static constexpr std::size_t POOL_SIZE = 5;

    /// Makes one item under the content (the item template).
    using ItemTemplate = std::function<UIStoreItemBase&(engine::SceneObject& content)>;

    ItemTemplate m_ItemTemplate;
    engine::Handle<engine::SceneObject> m_Content;
    /// A catalogue entry whose `StoreInfos` are the items listed; designer data.
    StoreInfo* m_BaseItemInfo = nullptr;

    [[nodiscard]] bool IsInit() const noexcept { return m_IsInit; }

    /// Makes the pool once, then lists the base entry's `StoreInfos`.
    virtual void Init();
    /// Lists the base entry's `StoreInfos` again.
    virtual void Refresh();

    /// The items shown, in list order.
    [[nodiscard]] std::vector<UIStoreItemBase*> ActiveItems() const;

protected:
    /// Makes the pool on the first call; later calls do nothing.
    void MakePool();
    /// Deactivates every item.
    void ClearItems();
    /// Shows one more item for `info`, after those already shown.
    void AddItem(StoreInfo& info);

private:
    /// The first inactive item of the pool, made when all are in use; nullptr without a template.
    UIStoreItemBase* TakeItem();
    /// A new item of the pool; nullptr, after logging, without a template or content.
    UIStoreItemBase* MakeItem();
    void ListBaseItems();

    std::vector<engine::Handle<UIStoreItemBase>> m_Pool;
    bool m_IsInit = false;
};

} // namespace bulwark
