#pragma once

#include "core/EventSubscription.h"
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

class Weapon;

/// The play screen "HUD_CANVAS": the wave text, the aim and reload buttons the equipped weapon
/// allows, the weapon-unlocked mark, and the game-over and bonus-stage exit targets.
class UIHUDCanvas final : public UIDefaultCanvas {
public:
    static constexpr std::string_view WAVE_WORD_KEY = "word.wave";
    static constexpr std::string_view EXIT_STAGE_KEY = "short_dialogue.exitStage";
    static constexpr std::string_view SECOND_CHANCE_KEY = "hud.secondChancePrompt";
    static constexpr std::string_view SECOND_CHANCE_NO_MONEY_KEY = "hud.secondChanceNoMoney";

    engine::Handle<engine::Text> m_WaveText;
    engine::Handle<engine::Image> m_InventoryWeaponUnlockedIndicator;
    engine::Handle<engine::SceneObject> m_AimButton;
    engine::Handle<engine::SceneObject> m_ReloadButton;
    engine::Handle<engine::Button> m_BonusStageExitButton;
    /// The device layouts under the canvas; the other device's is deactivated at creation.
    engine::Handle<engine::SceneObject> m_PhoneLayout;
    engine::Handle<engine::SceneObject> m_TabletLayout;

    /// "Wave\n4/5": the word, the wave's place in its stage plus `addition`, the stage's waves.
    [[nodiscard]] static std::string WaveText(std::string_view word, int position, int waveCount, int addition);
    /// What a second chance costs in a stage of that reward.
    [[nodiscard]] static int SecondChancePrice(int stageReward) noexcept { return stageReward / 2; }

    /// Offers the second chance for half the stage reward (no advertisement).
    void ContinueGameAd();
    /// Leaves the stage: "ABORT_GAME".
    void ReturnToMainMenu();
    /// "RESTART_WAVE", then the wave text anew.
    void RestartWave();
    /// Pauses the bonus stage and asks whether to leave it.
    void ExitBonusStage();

    /// Binds a click to one of the targets above, labelled "UIHUDCanvas.<Target>".
    void BindContinueGameAd(engine::Button& button);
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
    void Bind(engine::Button& button, void (UIHUDCanvas::*target)(), std::string_view name);

    EventSubscriptions<6> m_Subscriptions;
};

} // namespace bulwark
