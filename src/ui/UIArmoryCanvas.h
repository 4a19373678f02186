#pragma once

#include "audio/SoundType.h"
#include "core/EventSubscription.h"
#include "ui/UICanvasBase.h"

#include "engine/scene/Handle.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace bulwark {

class UILocalizedText;

/// The armory screen "ARMORY_CANVAS": the weapon and turret tabs (each a nested canvas without a
/// signature, which the armory opens and closes itself) under a header of back, the two tabs and
/// the money, over a footer of the turret placement, settings and leaving. It opens from the menu
/// between stages and, during a stage, as the pause screen: a pause (the HUD's pause button, the
/// desktop keys) brings it up over the stage and its back resumes play.
class UIArmoryCanvas final : public UICanvasBase {
public:
    static constexpr int WEAPON_TAB = 0;
    static constexpr int TURRET_TAB = 1;

    engine::Handle<engine::Image> m_WeaponTabUnderline;
    engine::Handle<engine::Image> m_TurretTabUnderline;
    engine::Handle<engine::Text> m_WeaponTabText;
    engine::Handle<engine::Text> m_TurretTabText;
    /// The tab canvases: WEAPON_TAB, TURRET_TAB.
    std::vector<engine::Handle<UICanvasBase>> m_Canvases;
    /// The button that leads to the turret placement, shown only while a stage is played.
    engine::Handle<engine::SceneObject> m_TurretPlacementWindowTransition;
    /// Leaving the stage, shown only while one is played (in the menu, back is the way out).
    engine::Handle<engine::SceneObject> m_LeaveStageButton;
    /// The back button's caption: resume in a stage, back in the menu.
    engine::Handle<UILocalizedText> m_BackText;
    SoundType m_OptionTabSoundType = SoundType::SUBTLE;

    /// The canvas's own initialisation, then each tab's, which stay closed.
    engine::Routine Init() override;
    /// No tab open, then the weapon tab selected; the stage-only buttons shown while a stage is
    /// played; then opens as a screen does.
    void Open() override;
    /// Closes as a screen does, then the open tab.
    void Close() override;

    /// A tab button's click: the tab sound, then SelectTab.
    void OnTabSelected(int id);
    /// Nothing when `id` is open already or names no tab; otherwise colours the tab buttons (the
    /// chosen one's text and underline in the UI manager's selected border colour, the other's in
    /// the unselected one), closes the open tab and opens `id`.
    void SelectTab(int id);
    /// The open tab; -1 when none is.
    [[nodiscard]] std::int32_t CurrentSelectedID() const noexcept { return m_CurrentSelectedID; }

    /// While a stage is played, raises "UI_INVENTORY_CLOSE"; otherwise nothing.
    void OnBack();
    /// While a stage is played, asks "short_dialogue.exitStage" and raises "ABORT_GAME" on accept;
    /// otherwise goes to "MENU_CANVAS".
    void BackToMainMenu();
    /// Raises "UI_TURRET_PLACEMENT_OPEN".
    void OpenTurretPlacement();
    /// Raises "UI_TURRET_PLACEMENT_CLOSED".
    void CloseTurretPlacement();

    /// Binds a button's click to BackToMainMenu, labelled "UIArmoryCanvas.BackToMainMenu".
    void BindBackToMainMenu(engine::Button& button);
    /// Binds a button's click to OnTabSelected(id), labelled "UIArmoryCanvas.OnTabSelected <id>".
    void BindTabButton(engine::Button& button, int id);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// A pause of the stage that came without a screen change (the HUD's pause button, Escape)
    /// shows this screen.
    void OnPauseGame();
    [[nodiscard]] UICanvasBase* Tab(int id) const;
    /// Closes the open tab, if any; none is open after.
    void CloseOpenTab();
    void ColourTabs(int selected);

    std::int32_t m_CurrentSelectedID = -1;
    EventSubscription m_PauseGame;
};

} // namespace bulwark
