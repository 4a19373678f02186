#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <string>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

namespace bulwark {

class Boss;
class UIBouncingButton;
class Zombie;

/// The end-of-wave claim: the kill rewards of the wave, multiplied, paid once more through the
/// coin flight. Shown with the proceed button after a wave that is not the stage's last.
class UIClaimEndWaveCoins final : public engine::Component {
public:
    static constexpr std::string_view CLAIM_KEY = "word.Claim";

    engine::Handle<UIBouncingButton> m_ClaimStoredButton;
    std::int32_t m_MultiplyAmount = 2;
    /// Where the coins start their flight.
    engine::Handle<engine::SceneObject> m_SourceCoinTransform;
    engine::Handle<engine::Text> m_StoredAmountText;

    [[nodiscard]] std::int32_t StoredAmount() const noexcept { return m_StoredAmount; }
    /// The caption: "Claim +40" for 20 stored and a multiplier of 2.
    [[nodiscard]] std::string ClaimText() const;
    /// Hides the button and starts the coin flight that pays the stored amount times the multiplier.
    void Claim();

protected:
    void OnCreate() override;

private:
    void RefreshText();
    void OnZombieKilled(Zombie& zombie);
    void OnBossKilled(Boss& boss);
    void OnWaveCleared(int wave);
    void Reset();
    void SetButtonShown(bool shown);

    std::int32_t m_StoredAmount = 0;
    EventSubscriptions<7> m_Subscriptions;
};

} // namespace bulwark
