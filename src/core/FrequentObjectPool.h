#pragma once

#include "core/IFrequentPoolableObject.h"
#include "core/ObjectPool.h"

#include <concepts>

namespace bulwark {

/// A pool for very frequent effects: members stay active in the scene and report themselves free
/// through IFrequentPoolableObject, which saves the cost of activating and deactivating objects.
template <typename T>
    requires std::derived_from<T, IFrequentPoolableObject>
class FrequentObjectPool final : public ObjectPool<T> {
public:
    FrequentObjectPool(int initialSize, engine::SceneObject* parent, typename ObjectPool<T>::Template memberTemplate = {})
        : ObjectPool<T>(0, parent, std::move(memberTemplate)) {
        this->Fill(initialSize);
    }

    void DeactivateOne(T& item) override { item.Deactivate(); }
    void ActivateOne(T& item, glm::vec3 target) override { item.Activate(target); }
    [[nodiscard]] bool IsAvailable(const T& item) const override { return !item.BeingUsed(); }
};

} // namespace bulwark
