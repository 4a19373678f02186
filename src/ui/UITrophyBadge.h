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
/// while there is one. Taken at the end of a frame in which an achievement's state may have moved.
class UITrophyBadge final : public engine::Component {
public:
    engine::Handle<engine::SceneObject> m_Badge;
    engine::Handle<engine::Text> m_CountText;

    /// Shows the achievement manager's count of tracks completed and not finished.
    void Refresh();

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    bool m_RefreshDue = false;
    EventSubscriptions<4> m_Subscriptions;
};

} // namespace bulwark
