/*
 * Turns the designer's playlist settings into a working audio manager with two separate players,
 * music and ambiance, each a child object with its own source and controller. Clip names go
 * through one helper that returns the clips found and adds unknown names to a list shared by the
 * three playlists, so a single warning at the end can name them together. The volumes and times
 * are copied into the controllers here, and the manager gets its two sources last, once both
 * children exist.
 */
#include "scenes/AudioBuilder.h"

#include "audio/AmbianceController.h"
#include "audio/AudioManager.h"
#include "audio/AudioPlaylists.h"
#include "audio/GameSounds.h"
#include "audio/MusicController.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"

#include <fmt/ranges.h>

#include <string>
#include <vector>

namespace bulwark {

namespace {

// The clips of `names` the library has; the missing names join `missing`.
std::vector<engine::AudioClipPtr> Playlist(const std::vector<std::string>& names,
                                           std::vector<std::string>& missing) {
    // Order and repeats in `names` carry over. If no name is known the playlist comes back empty,
    // and a name missing from two playlists is listed twice in `missing`.
    std::vector<engine::AudioClipPtr> clips;
    for (const std::string& name : names) {
        if (GameSounds::Library().Has(name)) {
            clips.push_back(GameSounds::Library().Get(name));
        } else {
            missing.push_back(name);
        }
    }
    return clips;
}

// The pause range is passed separately because music and ambiance each have their own, while the
// fade times are common to both. `pause.x` is the lower bound and `pause.y` the upper.
void SetTimes(SoundController& player, const glm::vec2& pause, const AudioPlaylists& settings) {
    player.m_AdditionalWaitBetweenClipsMin = pause.x;
    player.m_AdditionalWaitBetweenClipsMax = pause.y;
    player.m_FadeInTime = settings.fadeInTime;
    player.m_FadeOutTime = settings.fadeOutTime;
}

} // namespace

AudioManager& BuildAudio(engine::SceneObject& object) {
    const AudioPlaylists& settings = engine::Resources::Load<AudioPlaylists>(AudioPlaylists::ASSET).Value;
    AudioManager& manager = object.AddComponent<AudioManager>();
    std::vector<std::string> missing;

    engine::SceneObject& musicObject = object.CreateChild("Music");
    engine::AudioSource& musicSource = musicObject.AddComponent<engine::AudioSource>();
    musicSource.SetVolume(settings.menuMusicVolume);
    MusicController& music = musicObject.AddComponent<MusicController>();
    music.m_MenuPlaylist = Playlist(settings.menuMusic, missing);
    music.m_InGamePlaylist = Playlist(settings.fightMusic, missing);
    music.m_MainMusicVolume = settings.menuMusicVolume;
    music.m_InGameMusicVolume = settings.fightMusicVolume;
    // The same menu level that the source starts with above; the fight level is kept apart in
    // m_InGameMusicVolume.
    music.m_MaxVolume = settings.menuMusicVolume;
    SetTimes(music, settings.musicPause, settings);

    engine::SceneObject& ambianceObject = object.CreateChild("Ambiance");
    engine::AudioSource& ambianceSource = ambianceObject.AddComponent<engine::AudioSource>();
    // Silent until the first wave's fade brings it up.
    ambianceSource.SetVolume(0.0f);
    AmbianceController& ambiance = ambianceObject.AddComponent<AmbianceController>();
    ambiance.m_PlayList = Playlist(settings.ambiance, missing);
    SetTimes(ambiance, settings.ambiancePause, settings);

    // Without a device or a recording the soundtrack is left unrendered on purpose (nobody can
    // hear it), so its clips are missing by design there.
    const engine::AudioSystem* audio = engine::AudioSystem::Current();
    // The null check must come first, as the other two tests go through the pointer.
    const bool audible = audio != nullptr && (audio->HasDevice() || audio->IsRecording());
    if (!missing.empty() && audible) {
        engine::Log::Warning("Audio: the playlists of {} go without {}: no such clips in the clip library",
                             AudioPlaylists::ASSET, fmt::join(missing, ", "));
    }
    manager.m_MusicSource = &musicSource;
    manager.m_AmbianceSource = &ambianceSource;
    return manager;
}

} // namespace bulwark
