#include "scenes/AudioBuilder.h"

#include "audio/AmbianceController.h"
#include "audio/AudioManager.h"
#include "audio/GameSounds.h"
#include "audio/MusicController.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

#include <fmt/ranges.h>

#include <array>
#include <string_view>
#include <vector>

namespace bulwark {

namespace {

constexpr std::array<std::string_view, 2> MENU_MUSIC{"MusicMenu1", "MusicMenu2"};
constexpr std::array<std::string_view, 2> FIGHT_MUSIC{"MusicFight1", "MusicFight2"};
constexpr std::array<std::string_view, 3> AMBIANCE{"AmbianceWind", "AmbianceGroans", "AmbianceCrows"};

// The menu music carries the screen; under a fight it leaves room for the guns.
constexpr float MENU_MUSIC_VOLUME = 0.8f;
constexpr float FIGHT_MUSIC_VOLUME = 0.5f;
// Pauses after a music clip and after an ambiance clip, seconds.
constexpr float MUSIC_PAUSE_MIN = 1.0f;
constexpr float MUSIC_PAUSE_MAX = 4.0f;
constexpr float AMBIANCE_PAUSE_MIN = 2.0f;
constexpr float AMBIANCE_PAUSE_MAX = 8.0f;

// The clips of `names` the library has; the missing names join `missing`.
template <std::size_t N>
std::vector<engine::AudioClipPtr> Playlist(const std::array<std::string_view, N>& names, std::vector<std::string_view>& missing) {
    std::vector<engine::AudioClipPtr> clips;
    for (const std::string_view name : names) {
        if (GameSounds::Library().Has(name)) {
            clips.push_back(GameSounds::Library().Get(name));
        } else {
            missing.push_back(name);
        }
    }
    return clips;
}

} // namespace

AudioManager& BuildAudio(engine::SceneObject& object) {
    AudioManager& manager = object.AddComponent<AudioManager>();
    std::vector<std::string_view> missing;

    engine::SceneObject& musicObject = object.CreateChild("Music");
    engine::AudioSource& musicSource = musicObject.AddComponent<engine::AudioSource>();
    musicSource.SetVolume(MENU_MUSIC_VOLUME);
    MusicController& music = musicObject.AddComponent<MusicController>();
    music.m_MenuPlaylist = Playlist(MENU_MUSIC, missing);
    music.m_InGamePlaylist = Playlist(FIGHT_MUSIC, missing);
    music.m_MainMusicVolume = MENU_MUSIC_VOLUME;
    music.m_InGameMusicVolume = FIGHT_MUSIC_VOLUME;
    music.m_MaxVolume = MENU_MUSIC_VOLUME;
    music.m_AdditionalWaitBetweenClipsMin = MUSIC_PAUSE_MIN;
    music.m_AdditionalWaitBetweenClipsMax = MUSIC_PAUSE_MAX;

    engine::SceneObject& ambianceObject = object.CreateChild("Ambiance");
    engine::AudioSource& ambianceSource = ambianceObject.AddComponent<engine::AudioSource>();
    // Silent until the first wave's fade brings it up.
    ambianceSource.SetVolume(0.0f);
    AmbianceController& ambiance = ambianceObject.AddComponent<AmbianceController>();
    ambiance.m_PlayList = Playlist(AMBIANCE, missing);
    ambiance.m_AdditionalWaitBetweenClipsMin = AMBIANCE_PAUSE_MIN;
    ambiance.m_AdditionalWaitBetweenClipsMax = AMBIANCE_PAUSE_MAX;

    if (!missing.empty()) {
        engine::Log::Warning("Audio: the playlists go without {}: no such clips in the clip library",
                             fmt::join(missing, ", "));
    }
    manager.m_MusicSource = &musicSource;
    manager.m_AmbianceSource = &ambianceSource;
    return manager;
}

} // namespace bulwark
