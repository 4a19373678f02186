#pragma once

#include "core/EventSubscription.h"
#include "ui/UIAnimatedWindow.h"

#include "engine/scene/Handle.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace bulwark {

/// The main menu window over the stage map: play starts the selected stage or bonus stage, and is
/// enabled only while that stage is unlocked; quit ends the app (the save is written on the way out).
class UIMenuWindow final : public UIAnimatedWindow {
public:
    engine::Handle<engine::Button> m_PlayButton;
    engine::Handle<engine::Button> m_QuitButton;
    engine::Handle<engine::Text> m_PlayText;
    engine::Handle<engine::Image> m_PlayButtonBackground;
    /// Shown on the play button while it is disabled.
    engine::Handle<engine::SceneObject> m_PlayLock;

    engine::Routine Init() override;
    void Open() override;

    /// Starts the selected stage, or the selected bonus stage when one is chosen.
    void StartGame();
    /// Ends the app after this frame.
    void Quit();

    [[nodiscard]] bool IsPlayEnabled() const;

protected:
    /// Binds the buttons (set by the builder, whenever it sets them).
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnStageSelected(int stageIndex);
    void OnBonusStageSelected(int bonusStageIndex);
    /// Play follows the selection the mission holds now.
    void FollowSelection();
    void EnablePlayButton(bool enabled);

    EventSubscriptions<2> m_Subscriptions;
};

} // namespace bulwark
