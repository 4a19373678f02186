#pragma once

#include "audio/SoundController.h"

#include "core/EventSubscription.h"

#include <string>

namespace bulwark {

/// The music: the menu playlist in the menus, the in-game playlist from a stage's start until the
/// menu is entered again, each played in order and looping. Follows the music switch at once.
class MusicController final : public SoundController {
public:
    std::vector<engine::AudioClipPtr> m_MenuPlaylist;
    std::vector<engine::AudioClipPtr> m_InGamePlaylist;
    /// Music volume in the menus and during a stage, [0, 1].
    float m_MainMusicVolume = 1.0f;
    float m_InGameMusicVolume = 1.0f;
    bool isInMenu = true;
    /// The clip the playlist plays next.
    int m_CurrentIndex = 0;

    [[nodiscard]] bool CanPlay() const override { return true; }
    /// In order, wrapping to the first clip after the last.
    [[nodiscard]] engine::AudioClipPtr NextClip() override;
    void PlayNewClip(const engine::AudioClipPtr& clip) override;
    /// Switches playlist: its first clip plays at once, the rest follow in order.
    void UpdatePlaylist(std::vector<engine::AudioClipPtr> newList) override;
    /// Sets the music volume and the fade's full volume to `volume`, unless music is switched off.
    void SetVolume(float volume);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnToggleMusic(bool on);
    void OnMainSceneLoadFinished();
    void OnStageStarted();
    void OnStageEndAnimationStarted();
    void OnCanvasTransition(std::string canvas);
    void EnterMenu();

    EventSubscriptions<6> m_Subscriptions;
};

} // namespace bulwark
