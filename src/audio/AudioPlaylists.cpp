/*
 * Turns the playlist JSON into an AudioPlaylists, putting each volume, pause and fade time through
 * a range check that reports a bad value under its own key.
 */
#include "audio/AudioPlaylists.h"

#include "engine/resources/JsonReader.h"

#include <fmt/format.h>

namespace bulwark {
namespace {

float Volume(const engine::JsonReader& reader, std::string_view key) {
    const auto volume = reader.Required<float>(key);
    // Negating the in-range test also catches NaN, which `volume < 0 || volume > 1` would let
    // through.
    if (!(volume >= 0.0f && volume <= 1.0f)) {
        reader.Fail(key, fmt::format("{} is outside 0..1", volume));
    }
    return volume;
}

glm::vec2 Pause(const engine::JsonReader& reader, std::string_view key) {
    const auto pause = reader.Required<glm::vec2>(key);
    // Needing x <= y keeps y from being negative too: [2, 5] and [3, 3] pass, [5, 2] fails.
    if (!(pause.x >= 0.0f && pause.x <= pause.y)) {
        reader.Fail(key, fmt::format("[{}, {}] is no range of seconds (0 <= min <= max)", pause.x, pause.y));
    }
    return pause;
}

float Seconds(const engine::JsonReader& reader, std::string_view key) {
    const auto seconds = reader.Required<float>(key);
    // Zero passes and there is no upper limit.
    if (!(seconds >= 0.0f)) {
        reader.Fail(key, fmt::format("{} s is below 0", seconds));
    }
    return seconds;
}

} // namespace

AudioPlaylists AudioPlaylists::FromJson(engine::JsonReader& reader) {
    // Every field is assigned below, so the struct's defaults, such as the 3 s fades, never reach
    // the caller.
    AudioPlaylists playlists;
    playlists.menuMusic = reader.Required<std::vector<std::string>>("menuMusic");
    playlists.fightMusic = reader.Required<std::vector<std::string>>("fightMusic");
    playlists.ambiance = reader.Required<std::vector<std::string>>("ambiance");
    playlists.menuMusicVolume = Volume(reader, "menuMusicVolume");
    playlists.fightMusicVolume = Volume(reader, "fightMusicVolume");
    playlists.musicPause = Pause(reader, "musicPause");
    playlists.ambiancePause = Pause(reader, "ambiancePause");
    playlists.fadeInTime = Seconds(reader, "fadeInTime");
    playlists.fadeOutTime = Seconds(reader, "fadeOutTime");
    return playlists;
}

} // namespace bulwark
