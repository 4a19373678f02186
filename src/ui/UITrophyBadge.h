#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
class Text;
} // namespace engine

namespace bulwark {

/// The count of achievements ready to claim on the menu's trophy button; the badge shows only
/// while there is one.
class UITrophyBadge final : public engine::Component {
public:
    engine::Handle<engine::SceneObject> m_Badge;
    engine::Handle<engine::Text> m_CountText;

    /// Shows the achievement manager's count of tracks completed and not finished.
    void Refresh();

protected:
    void OnCreate() override;

private:
    EventSubscriptions<3> m_Subscriptions;
};

} // namespace bulwark
