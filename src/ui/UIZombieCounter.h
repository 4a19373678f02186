#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>

namespace engine {
class Text;
}

namespace bulwark {

class UIDynamicFillBar;
class Zombie;

/// The zombies left in the wave: a count and a bar of the wave's share still standing.
class UIZombieCounter final : public engine::Component {
public:
    engine::Handle<engine::Text> m_CountText;
    engine::Handle<UIDynamicFillBar> m_ProgressBar;
    bool m_IsForTablet = false;

    [[nodiscard]] std::int32_t Count() const noexcept { return m_Count; }

protected:
    void OnCreate() override;

private:
    /// Zombie entries of the wave being played; 0 without a mission or stage table.
    [[nodiscard]] static int WaveSize();
    void SetCount(int count);
    void OnStageStarted();
    void OnWaveStarted(int wave);
    void OnZombieGone(Zombie& zombie);
    void SetShown(bool shown);

    std::int32_t m_Count = 0;
    EventSubscriptions<10> m_Subscriptions;
};

} // namespace bulwark
