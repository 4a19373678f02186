#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JsonReader;
}

namespace bulwark {

/// The designer's settings of the music and the ambiance, `Resources/Audio/Playlists.json`:
/// clip names of the menu and fight playlists and of the ambiance, the music's volumes (0..1),
/// the random pause after a clip of each ([min, max] seconds) and the fade times (seconds).
struct AudioPlaylists {
    static constexpr std::string_view ASSET = "Audio/Playlists";

    std::vector<std::string> menuMusic;
    std::vector<std::string> fightMusic;
    std::vector<std::string> ambiance;
    float menuMusicVolume = 1.0f;
    float fightMusicVolume = 1.0f;
    glm::vec2 musicPause{0.0f};
    glm::vec2 ambiancePause{0.0f};
    float fadeInTime = 3.0f;
    float fadeOutTime = 3.0f;

    static AudioPlaylists FromJson(engine::JsonReader& reader);
};

} // namespace bulwark
