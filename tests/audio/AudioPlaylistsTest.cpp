/*
 * Checks that playlist settings read from JSON land in their fields, and that a value out of range
 * or of the wrong type is refused. Both halves start from the document built by Valid() and pass
 * through Read(), so a refused document differs from an accepted one in a single field. The
 * refusal must be a ResourceError whose text holds the field and the file name.
 */
#include "audio/AudioPlaylists.h"

#include "engine/resources/JsonReader.h"
#include "engine/resources/ResourceError.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace bulwark::test {
namespace {

// Holds edge values that must be accepted: an empty list, a [0, 0] pause and a fade of 0.
nlohmann::json Valid() {
    return nlohmann::json::parse(R"({"menuMusic": ["a"], "fightMusic": ["b"], "ambiance": [],
        "menuMusicVolume": 0.8, "fightMusicVolume": 0.5, "musicPause": [1, 4], "ambiancePause": [0, 0],
        "fadeInTime": 3, "fadeOutTime": 0})");
}

AudioPlaylists Read(const nlohmann::json& document) {
    return engine::JsonReader::ReadDocument<AudioPlaylists>(document, "Playlists.json", "Audio/Playlists",
                                                            true);
}

TEST(AudioPlaylistsTest, ReadsTheSettingsAndNamesTheFieldOfABadValue) {
    const AudioPlaylists playlists = Read(Valid());
    EXPECT_EQ(playlists.menuMusic, std::vector<std::string>{"a"});
    EXPECT_FLOAT_EQ(playlists.fightMusicVolume, 0.5f);
    EXPECT_FLOAT_EQ(playlists.musicPause.y, 4.0f);

    const struct {
        const char* field;
        nlohmann::json value;
    } bad[] = {
        {"menuMusicVolume", 1.5},   {"fightMusicVolume", -0.1}, {"musicPause", {4, 1}},
        {"ambiancePause", {-1, 2}}, {"fadeInTime", -1},         {"menuMusic", "MusicMenu1"},
    };
    for (const auto& c : bad) {
        // A fresh copy for each row, so the bad value of one row cannot cause the error expected
        // from the next.
        nlohmann::json document = Valid();
        document[c.field] = c.value;
        try {
            (void)Read(document);
            ADD_FAILURE() << c.field << " accepted";
        } catch (const engine::ResourceError& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("Playlists.json"), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace bulwark::test
