#pragma once

#include "core/EventSubscription.h"
#include "services/AdService.h"
#include "ui/UIDefaultCanvas.h"

#include "engine/scene/Handle.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace bulwark {

class UIGameOverWindow;
class Weapon;

/// The play screen "HUD_CANVAS": the wave text, the aim and reload buttons the equipped weapon
/// allows, the weapon-unlocked mark, and the game-over and bonus-stage exit targets. Besides the
/// paid second chance the game-over window offers one for watching a sponsor's advert, once per
/// attempt at a stage: a restart or a new stage offers it again.
class UIHUDCanvas final : public UIDefaultCanvas {
public:
    static constexpr std::string_view WAVE_WORD_KEY = "word.wave";
    static constexpr std::string_view EXIT_STAGE_KEY = "short_dialogue.exitStage";
    static constexpr std::string_view SECOND_CHANCE_KEY = "hud.secondChancePrompt";
    static constexpr std::string_view SECOND_CHANCE_NO_MONEY_KEY = "hud.secondChanceNoMoney";
    /// The advert's placement in logs and analytics.
    static constexpr std::string_view SECOND_CHANCE_AD_PLACEMENT = "second_chance";

    engine::Handle<engine::Text> m_WaveText;
    engine::Handle<engine::Image> m_InventoryWeaponUnlockedIndicator;
    engine::Handle<engine::SceneObject> m_AimButton;
    engine::Handle<engine::SceneObject> m_ReloadButton;
    engine::Handle<engine::Button> m_BonusStageExitButton;
    /// The game-over window and its advert offer, not interactable once this attempt has used it.
    engine::Handle<UIGameOverWindow> m_GameOverWindow;
    engine::Handle<engine::Button> m_SecondChanceAdButton;
    /// The device layouts under the canvas; the other device's is deactivated at creation.
    engine::Handle<engine::SceneObject> m_PhoneLayout;
    engine::Handle<engine::SceneObject> m_TabletLayout;

    /// "Wave\n4/5": the word, the wave's place in its stage plus `addition`, the stage's waves.
    [[nodiscard]] static std::string WaveText(std::string_view word, int position, int waveCount, int addition);
    /// What a second chance costs in a stage of that reward.
    [[nodiscard]] static int SecondChancePrice(int stageReward) noexcept { return stageReward / 2; }

    /// Offers the second chance for half the stage reward (no advertisement).
    void ContinueGameAd();
    /// Shows a sponsor's advert: watched to the end, play goes on ("CONTINUE_SECOND_CHANCE") for
    /// nothing; skipped or unavailable, the game-over window stays as it was. Once per attempt.
    void WatchAdForSecondChance();
    /// This attempt at the stage has not yet continued through an advert.
    [[nodiscard]] bool IsAdSecondChanceOffered() const noexcept { return !m_IsAdSecondChanceUsed; }
    /// Leaves the stage: "ABORT_GAME".
    void ReturnToMainMenu();
    /// "RESTART_WAVE", then the wave text anew.
    void RestartWave();
    /// Pauses the bonus stage and asks whether to leave it.
    void ExitBonusStage();

    /// Binds a click to one of the targets above, labelled "UIHUDCanvas.<Target>".
    void BindContinueGameAd(engine::Button& button);
    /// Also makes `button` the window's advert offer.
    void BindWatchAdForSecondChance(engine::Button& button);
    void BindReturnToMainMenu(engine::Button& button);
    void BindRestartWave(engine::Button& button);
    void BindExitBonusStage(engine::Button& button);

    void Open() override;

protected:
    void OnCreate() override;

private:
    /// Form A: the current wave's place plus `addition`.
    void SetWaveText(int addition);
    /// Form B: plus one, with the trailing space of the language refresh.
    void SetWaveTextRefreshed();
    [[nodiscard]] std::string CurrentWaveText(int addition) const;
    void OnWaveCleared(int wave);
    void OnGunEquipped(Weapon& weapon);
    void OnAdSecondChanceFinished(AdResult result);
    /// A new attempt (a restart, a stage started) offers the advert again.
    void OfferAdSecondChance();
    void Bind(engine::Button& button, void (UIHUDCanvas::*target)(), std::string_view name);

    bool m_IsAdSecondChanceUsed = false;
    EventSubscriptions<8> m_Subscriptions;
};

} // namespace bulwark
