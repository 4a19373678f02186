#pragma once

#include "core/EventSubscription.h"
#include "core/ObjectPool.h"
#include "ui/UIInformationText.h"

#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace bulwark {

/// Shows the notifications raised on the bus ("SPAWN_NOTIFICATION": text, positive) from a pool
/// of ten texts, each new one below those still shown; closing the inventory clears them.
class UIInfoTextContainer final : public engine::Component {
public:
    static constexpr int POOL_SIZE = 10;
    /// Canvas units between stacked notifications.
    static constexpr float LINE_HEIGHT = 46.0f;

    /// The texts shown now.
    [[nodiscard]] int ActiveCount() const;

protected:
    void OnCreate() override;

private:
    void OnSpawnNotification(std::string text, bool positive);
    void DeactivateAll();

    std::unique_ptr<ObjectPool<UIInformationText>> m_Pool;
    EventSubscriptions<2> m_Subscriptions;
};

} // namespace bulwark
