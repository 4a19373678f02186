#pragma once

#include "turrets/TurretBase.h"

#include "engine/audio/AudioClip.h"

namespace bulwark {

/// Bursts of `bulletPerFire` shots BURST_SHOT_INTERVAL apart under a looping sound and the muzzle
/// flash; when the target is lost the flash and the loop stop and the fire tail plays.
class ContinuousFiringTurret final : public TurretBase {
public:
    /// Game-time seconds between two shots of a burst.
    static constexpr float BURST_SHOT_INTERVAL = 0.01f;

    /// Played once when a burst sequence ends; may be absent.
    engine::AudioClipPtr m_FireTail;

    [[nodiscard]] FireType GetFireType() const noexcept override { return FireType::CONTINUOUS; }

protected:
    void PostFire() override;
    engine::Routine FireRoutine() override;

private:
    engine::WaitForSeconds m_ShotWait{BURST_SHOT_INTERVAL};
};

} // namespace bulwark
