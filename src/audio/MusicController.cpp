/*
 * Switches the music between the menu and in-game playlists as scene, stage and canvas events
 * arrive. The handlers set the volume and hand a list to UpdatePlaylist, which starts its first
 * clip; the base class's routine then asks NextClip for the following ones whenever the source is
 * free. m_MaxVolume is shared with the base class's fade, so volume changes go to both it and the
 * source, except for the silence at a stage's end.
 */
#include "audio/MusicController.h"

#include "core/EventManager.h"
#include "core/PreferencesManager.h"
#include "core/events/SceneEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"

#include "engine/audio/AudioSource.h"

#include <string_view>

namespace bulwark {

namespace {
// The canvas whose entry brings the menu music back.
constexpr std::string_view MENU_CANVAS = "MENU_CANVAS";
} // namespace

void MusicController::OnCreate() {
    SoundController::OnCreate();
    m_Subscriptions = {
        EventManager::Subscribe(UIEvents::UI_TOGGLE_MUSIC, this, &MusicController::OnToggleMusic),
        EventManager::Subscribe(SceneEvents::MAIN_SCENE_LOAD_FINISHED, this,
                                &MusicController::OnMainSceneLoadFinished),
        EventManager::Subscribe(StageEvents::STAGE_STARTED, this, &MusicController::OnStageStarted),
        EventManager::Subscribe(StageEvents::BONUS_STAGE_STARTED, this, &MusicController::OnStageStarted),
        EventManager::Subscribe(StageEvents::STAGE_END_ANIMATION_STARTED, this,
                                &MusicController::OnStageEndAnimationStarted),
        EventManager::Subscribe(UIEvents::UI_CANVAS_TRANSITION, this, &MusicController::OnCanvasTransition),
    };
}

void MusicController::OnDestroy() {
    m_Subscriptions.Reset();
}

// Needs a non-empty playlist. After UpdatePlaylist with three clips, which starts clip 0 itself,
// successive calls return clips 1, 2, 0. The index is public, so it is brought back into range
// before use.
engine::AudioClipPtr MusicController::NextClip() {
    if (m_PlayList.size() == 1) {
        return m_PlayList.front();
    }
    if (m_CurrentIndex < 0 || static_cast<std::size_t>(m_CurrentIndex) >= m_PlayList.size()) {
        m_CurrentIndex = 0;
    }
    const engine::AudioClipPtr clip = m_PlayList[static_cast<std::size_t>(m_CurrentIndex)];
    m_CurrentIndex = (m_CurrentIndex + 1) % static_cast<int>(m_PlayList.size());
    return clip;
}

void MusicController::PlayNewClip(const engine::AudioClipPtr& clip) {
    if (engine::AudioSource* source = Source()) {
        source->Stop();
        source->SetClip(clip);
        source->Play();
    }
}

void MusicController::UpdatePlaylist(std::vector<engine::AudioClipPtr> newList) {
    SoundController::UpdatePlaylist(std::move(newList));
    // Clip 0 is started below, so the routine has to go on with the second one. With a single clip
    // NextClip ignores the index.
    m_CurrentIndex = 1;
    if (m_PlayList.empty()) {
        // Nothing to switch to: the old playlist's clip must not go on.
        if (engine::AudioSource* source = Source()) {
            source->Stop();
        }
        return;
    }
    PlayNewClip(m_PlayList.front());
}

void MusicController::SetVolume(float volume) {
    // Leaves the 0 written by OnToggleMusic in place, so that changing playlists does not bring
    // switched-off music back.
    if (!PreferencesManager::IsMusicOn()) {
        return;
    }
    m_MaxVolume = volume;
    if (engine::AudioSource* source = Source()) {
        source->SetVolume(volume);
    }
}

// Writes the volume directly because SetVolume returns early while the preference is off and could
// drop the 0. A running fade reads m_MaxVolume each frame and so follows too.
void MusicController::OnToggleMusic(bool on) {
    const float volume = !on ? 0.0f : isInMenu ? m_MainMusicVolume : m_InGameMusicVolume;
    m_MaxVolume = volume;
    if (engine::AudioSource* source = Source()) {
        source->SetVolume(volume);
    }
}

// Does not test isInMenu, which starts out true: the first menu playlist would otherwise not
// start.
void MusicController::OnMainSceneLoadFinished() {
    EnterMenu();
}

void MusicController::OnStageStarted() {
    isInMenu = false;
    SetVolume(m_InGameMusicVolume);
    // The list is copied into the by-value parameter, so m_InGamePlaylist is still there for the
    // next stage.
    UpdatePlaylist(m_InGamePlaylist);
}

void MusicController::OnStageEndAnimationStarted() {
    if (engine::AudioSource* source = Source()) {
        // Mutes only the source and leaves m_MaxVolume alone; the clip keeps running until a stage
        // or the menu sets the volume again.
        source->SetVolume(0.0f);
    }
}

void MusicController::OnCanvasTransition(std::string canvas) {
    // Returning to this canvas while already in the menus must not restart the music from its
    // first clip.
    if (!isInMenu && canvas == MENU_CANVAS) {
        EnterMenu();
    }
}

void MusicController::EnterMenu() {
    isInMenu = true;
    SetVolume(m_MainMusicVolume);
    UpdatePlaylist(m_MenuPlaylist);
}

} // namespace bulwark
