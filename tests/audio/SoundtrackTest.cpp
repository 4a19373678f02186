/*
 * Renders music and ambiance from JSON descriptions and checks the sound, the error messages and
 * the cache on disk. A Soundtrack is read from two directories, its pieces are rendered to
 * samples, and AddTo() puts them into a ClipLibrary, taking a piece from the cache when a file for
 * its key is there. Most tests use two tiny pieces written to a temporary directory; one uses the
 * real game data. The last test covers the WAV encoding by itself, without the fixture.
 */
#include "audio/Soundtrack.h"
#include "audio/SoundtrackCache.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/WavCodec.h"
#include "engine/platform/Paths.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/ResourceError.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace bulwark::test {
namespace {

namespace fs = std::filesystem;

// A short piece with every voice: renders in a few milliseconds.
constexpr std::string_view SHORT_MUSIC = R"({
  "tempo": 180, "key": "D", "scale": "minor", "progression": [1, 6], "bars": 2, "seed": 5,
  "sections": [{"bars": 1, "kick": "x...x...x...x...", "snare": "....x.......x...", "hats": "xxxxxxxxxxxxxxxx",
                "bass": "x.x.x.x.x35ox.x.", "arp": "x.3.5.o.........", "lead": "x...x...x...x..."}]
})";
// The ambiance counterpart, with four layers in use. Its 3 seconds are the length that the
// duration test multiplies by the sample rate.
constexpr std::string_view SHORT_AMBIANCE = R"({
  "seconds": 3, "seed": 2, "wind": {"gusts": 2}, "groans": {"count": 1, "lengthLow": 0.5, "lengthHigh": 0.8},
  "crows": {"calls": 1}, "creaks": {"count": 1}
})";

// Replaces an existing file. The stream is a temporary that closes at the end of the statement, so
// the text is on disk before the next line reads it. Binary mode matters for the damaged WAV
// files, whose bytes must not be translated as line ends.
void WriteFile(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (const float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// The offset of the wave from zero. Summing in double keeps the rounding error small over clips of
// a minute or more, where the limit is 0.0001.
double Mean(std::span<const float> samples) {
    double sum = 0.0;
    for (const float s : samples) {
        sum += s;
    }
    return sum / static_cast<double>(samples.size());
}

// The step from the last sample to the first, against the steps inside the clip: a click at the
// seam would be far above all of them.
void ExpectSeamless(std::span<const float> samples, std::string_view name) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        steps.push_back(std::abs(samples[i] - samples[i - 1]));
    }
    // Sorting lets the limit be a percentile instead of the largest step, so a few sharp attacks
    // in the clip cannot excuse a click at the seam. With 1000 samples there are 999 steps, and
    // index 999 * 99 / 100 = 989 leaves nine steps above it. The clip needs at least two samples,
    // or there is no step to index.
    std::sort(steps.begin(), steps.end());
    EXPECT_LE(std::abs(samples.front() - samples.back()), steps[steps.size() * 99 / 100]) << name;
}

// Gives each test its own data directory with one music piece, "Short", and one ambiance piece,
// "Breeze". The cache directory does not exist at the start, so the first AddTo() of a test has to
// render.
class SoundtrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        m_Root = fs::temp_directory_path() / ("bulwark_soundtrack_" + std::to_string(::getpid()));
        // Clears what a run that ended before TearDown() may have left under the same process id;
        // a leftover cache would spoil the counts of rendered pieces.
        fs::remove_all(m_Root);
        WriteFile(m_Root / "Music" / "Short.json", SHORT_MUSIC);
        WriteFile(m_Root / "Ambiance" / "Breeze.json", SHORT_AMBIANCE);
    }
    void TearDown() override { fs::remove_all(m_Root); }

    // Reads the files again on each call, which lets a test rewrite a file and compare the data
    // before and after.
    [[nodiscard]] Soundtrack ReadTestData() const { return Soundtrack::Read(m_Root / "Music", m_Root / "Ambiance"); }
    // Lies below m_Root, so TearDown() removes the cache along with the data.
    [[nodiscard]] fs::path Cache() const { return m_Root / "cache"; }

    fs::path m_Root;
};

TEST_F(SoundtrackTest, TheGameDataGivesEveryClipLongEnoughWithHeadroomNoOffsetAndSeamlessLoops) {
    // ReadGameData() takes no path, so the asset root has to be set before it is called.
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    const Soundtrack soundtrack = Soundtrack::ReadGameData();
    engine::ClipLibrary library;
    const Soundtrack::Report report = soundtrack.AddTo(library, Cache());
    // With an empty cache each piece has to be rendered; a lower count would mean that some came
    // from elsewhere.
    EXPECT_EQ(report.rendered, static_cast<int>(soundtrack.Pieces().size()));
    const struct {
        std::string_view name;
        float minSeconds;
    } expected[] = {{"MusicMenu1", 60.0f},   {"MusicMenu2", 60.0f},     {"MusicFight1", 60.0f},
                    {"MusicFight2", 60.0f},  {"AmbianceWind", 10.0f},   {"AmbianceGroans", 10.0f},
                    {"AmbianceCrows", 10.0f}};
    for (const auto& clip : expected) {
        const engine::AudioClipPtr found = library.Get(clip.name);
        // Ends the test on a missing clip, because the lines below dereference the pointer.
        ASSERT_NE(found, nullptr) << clip.name;
        EXPECT_GE(found->Length(), clip.minSeconds) << clip.name;
        // A peak of 0.5 is 20 * log10(0.5), about -6 dBFS. Together with the next line it keeps a
        // clip between 0.1 and 0.5: loud enough to hear, with room to mix.
        EXPECT_LE(Peak(found->Samples()), 0.5f) << clip.name << " peaks above -6 dBFS";
        EXPECT_GT(Peak(found->Samples()), 0.1f) << clip.name << " is nearly silent";
        EXPECT_LT(std::abs(Mean(found->Samples())), 1e-4) << clip.name;
        ExpectSeamless(found->Samples(), clip.name);
    }
}

TEST_F(SoundtrackTest, TheSameDataGivesTheSameSamplesAndAnotherSeedOthers) {
    const Soundtrack soundtrack = ReadTestData();
    // The other tests rely on this order and count: the music piece is first, the ambiance piece
    // second.
    ASSERT_EQ(soundtrack.Pieces().size(), 2u);
    for (const Soundtrack::Piece& piece : soundtrack.Pieces()) {
        EXPECT_EQ(Soundtrack::Render(piece), Soundtrack::Render(piece)) << piece.name;
    }
    // A copy, so the original piece keeps seed 5 and can be rendered for comparison. std::get
    // throws if the first piece is not music.
    Soundtrack::Piece reseeded = soundtrack.Pieces().front();
    std::get<MusicData>(reseeded.data).seed = 6;
    EXPECT_NE(Soundtrack::Render(reseeded), Soundtrack::Render(soundtrack.Pieces().front()));
}

TEST_F(SoundtrackTest, ALoopLastsItsBarsAtItsTempo) {
    const Soundtrack soundtrack = ReadTestData();
    const std::vector<float> music = Soundtrack::Render(soundtrack.Pieces()[0]);
    // 2 bars of 4 beats at 180 bpm.
    EXPECT_EQ(music.size(), static_cast<std::size_t>(std::lround(8 * 60.0 / 180.0 * MusicComposer::RATE)));
    EXPECT_EQ(Soundtrack::Render(soundtrack.Pieces()[1]).size(), static_cast<std::size_t>(3 * AmbianceComposer::RATE));
    for (const Soundtrack::Piece& piece : soundtrack.Pieces()) {
        const std::vector<float> samples = Soundtrack::Render(piece);
        EXPECT_LE(Peak(samples), 0.5f) << piece.name;
        ExpectSeamless(samples, piece.name);
    }
}

TEST_F(SoundtrackTest, BadDataIsAnErrorNamingTheFileAndTheField) {
    // Each row spoils one field of an otherwise complete piece, so the error can be pinned to that
    // field. The last row leaves "tempo" out instead. The bad kick has 8 steps where the patterns
    // in SHORT_MUSIC have 16, and the bad bass holds a letter that is no step.
    const struct {
        std::string_view json;
        std::string_view field;
    } music[] = {
        {R"({"tempo": 10, "key": "A", "scale": "minor", "progression": [1], "bars": 4, "sections": [{"bars": 1}]})",
         "tempo"},
        {R"({"tempo": 90, "key": "H", "scale": "minor", "progression": [1], "bars": 4, "sections": [{"bars": 1}]})",
         "key"},
        {R"({"tempo": 90, "key": "A", "scale": "lydian7", "progression": [1], "bars": 4, "sections": [{"bars": 1}]})",
         "scale"},
        {R"({"tempo": 90, "key": "A", "scale": "minor", "progression": [8], "bars": 4, "sections": [{"bars": 1}]})",
         "progression"},
        {R"({"tempo": 90, "key": "A", "scale": "minor", "progression": [1], "bars": 4, "sections": []})", "sections"},
        {R"({"tempo": 90, "key": "A", "scale": "minor", "progression": [1], "bars": 4,
             "sections": [{"bars": 1, "kick": "x...x..."}]})",
         "sections[0].kick"},
        {R"({"tempo": 90, "key": "A", "scale": "minor", "progression": [1], "bars": 4,
             "sections": [{"bars": 1, "bass": "x...q...x...x..."}]})",
         "sections[0].bass"},
        {R"({"tempo": 90, "key": "A", "scale": "minor", "progression": [1], "bars": 4, "sections": [{"bars": 1}],
             "instruments": {"pad": -1}})",
         "instruments.pad"},
        {R"({"key": "A", "scale": "minor", "progression": [1], "bars": 4, "sections": [{"bars": 1}]})", "tempo"},
    };
    for (const auto& bad : music) {
        try {
            static_cast<void>(engine::JsonReader::ReadDocument<MusicData>(nlohmann::json::parse(bad.json),
                                                                          "Music/Bad.json", "Bad", true));
            ADD_FAILURE() << "accepted: " << bad.json;
        } catch (const engine::ResourceError& error) {
            // File and field are searched as one string, such as "Music/Bad.json:
            // sections[0].kick", so the path to the field must follow the file name directly.
            EXPECT_NE(std::string(error.what()).find("Music/Bad.json: " + std::string(bad.field)), std::string::npos)
                << error.what();
        }
    }
    // Where a low and a high value are in the wrong order, the error is expected on the high one:
    // lowHz 900 with highHz 300 names "wind.highHz".
    const struct {
        std::string_view json;
        std::string_view field;
    } ambiance[] = {
        {R"({"seconds": 1, "wind": {}})", "seconds"},
        {R"({"seconds": 10})", "needs at least one layer"},
        {R"({"seconds": 10, "wind": {"lowHz": 900, "highHz": 300}})", "wind.highHz"},
        {R"({"seconds": 10, "crows": {"calls": 0}})", "crows.calls"},
        {R"({"seconds": 10, "groans": {"distance": 2}})", "groans.distance"},
        {R"({"seconds": 10, "creaks": {"lengthLow": 2, "lengthHigh": 1}})", "creaks.lengthHigh"},
    };
    for (const auto& bad : ambiance) {
        try {
            static_cast<void>(engine::JsonReader::ReadDocument<AmbianceData>(nlohmann::json::parse(bad.json),
                                                                             "Ambiance/Bad.json", "Bad", true));
            ADD_FAILURE() << "accepted: " << bad.json;
        } catch (const engine::ResourceError& error) {
            EXPECT_NE(std::string(error.what()).find("Ambiance/Bad.json: "), std::string::npos) << error.what();
            // Searched apart from the file name, since one row expects a phrase of the message and
            // not a field.
            EXPECT_NE(std::string(error.what()).find(bad.field), std::string::npos) << error.what();
        }
    }
}

TEST_F(SoundtrackTest, ASecondStartReadsTheCacheAndChangedDataRendersAgain) {
    engine::ClipLibrary first;
    const Soundtrack::Report rendered = ReadTestData().AddTo(first, Cache());
    EXPECT_EQ(rendered.rendered, 2);
    EXPECT_EQ(rendered.cached, 0);

    // A new, empty library stands for a new start of the game: what the first run left behind is
    // on disk, not in memory.
    engine::ClipLibrary second;
    const Soundtrack::Report cached = ReadTestData().AddTo(second, Cache());
    EXPECT_EQ(cached.rendered, 0);
    EXPECT_EQ(cached.cached, 2);
    for (const std::string_view name : {"Short", "Breeze"}) {
        // The spans do not own their samples; the two libraries must stay alive while the loop
        // compares them.
        const std::span<const float> made = first.Get(name)->Samples();
        const std::span<const float> read = second.Get(name)->Samples();
        ASSERT_EQ(made.size(), read.size()) << name;
        for (std::size_t i = 0; i < made.size(); ++i) {
            // The cached sound went through 16-bit samples, so it may differ from the rendered one
            // by one step, about 0.00003.
            ASSERT_NEAR(made[i], read[i], 1.0f / 32767.0f) << name << " sample " << i;
        }
    }

    // New data is a new key: rendered again, and the old file goes.
    const Soundtrack before = ReadTestData();
    // The first "180" in the text is the tempo. The string is a copy, so SHORT_MUSIC itself stays
    // as it was.
    WriteFile(m_Root / "Music" / "Short.json", std::string(SHORT_MUSIC).replace(SHORT_MUSIC.find("180"), 3, "170"));
    const Soundtrack after = ReadTestData();
    ASSERT_NE(before.Pieces()[0].key, after.Pieces()[0].key);
    engine::ClipLibrary third;
    const Soundtrack::Report changed = after.AddTo(third, Cache());
    // Only the music changed; the ambiance keeps its key and still comes from the cache.
    EXPECT_EQ(changed.rendered, 1);
    EXPECT_EQ(changed.cached, 1);
    const SoundtrackCache cache(Cache());
    // The old key was kept in `before`, as the path of the stale file cannot be worked out from
    // the new data.
    EXPECT_FALSE(fs::exists(cache.PathOf("Short", before.Pieces()[0].key)));
    EXPECT_TRUE(fs::exists(cache.PathOf("Short", after.Pieces()[0].key)));
}

TEST_F(SoundtrackTest, ADamagedCacheFileIsRenderedAgainAndRepaired) {
    const Soundtrack soundtrack = ReadTestData();
    const Soundtrack::Piece& piece = soundtrack.Pieces()[0];
    const SoundtrackCache cache(Cache());
    const fs::path file = cache.PathOf(piece.name, piece.key);
    // The plus turns each lambda into a plain function pointer. Without it the four would have
    // four different types and the list could not be deduced.
    const auto damages = {
        +[](std::string& bytes) { bytes.resize(bytes.size() / 2); },                 // cut short
        +[](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x40; },                // a flipped bit in the sound
        +[](std::string& bytes) { bytes.replace(0, 4, "JUNK"); },                   // not a WAV file
        +[](std::string& bytes) { bytes.replace(bytes.size() - 16, 16, std::string(16, '0')); }, // checksum
    };
    for (const auto damage : damages) {
        engine::ClipLibrary library;
        // Makes sure there is a good file to damage: the first round renders it, later rounds find
        // the one repaired by the round before.
        static_cast<void>(soundtrack.AddTo(library, Cache()));
        std::string bytes;
        {
            // The block closes the stream before the same file is written again.
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        damage(bytes);
        WriteFile(file, bytes);
        // Checked before the next AddTo(), which writes a good file in place of the damaged one.
        EXPECT_FALSE(cache.Find(piece.name, piece.key, MusicComposer::RATE).has_value());
        engine::ClipLibrary again;
        // One piece, the music; the ambiance file was not touched and is still used.
        EXPECT_EQ(soundtrack.AddTo(again, Cache()).rendered, 1);
        EXPECT_TRUE(cache.Find(piece.name, piece.key, MusicComposer::RATE).has_value());
    }
}

TEST(WavCodecTest, SamplesSurviveARoundTripWithTheirExtraChunks) {
    const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f, 0.001f};
    // The body has an odd length of 3 bytes. RIFF pads such a chunk to an even length, and the
    // padding must neither show up in the decoded body nor shift what follows.
    const std::array<engine::WavChunk, 1> extra{engine::WavChunk{{'n', 'o', 't', 'e'}, "odd"}};
    engine::WavData decoded;
    ASSERT_TRUE(engine::WavCodec::Decode(engine::WavCodec::Encode(samples, 22050, extra), decoded).IsOk());
    EXPECT_EQ(decoded.sampleRate, 22050);
    ASSERT_EQ(decoded.samples.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Half a 16-bit step, so encoding has to round and not cut: 0.001 * 32767 is 32.767, which
        // is within half a step of 33 but not of 32.
        EXPECT_NEAR(decoded.samples[i], samples[i], 0.5f / 32767.0f);
    }
    ASSERT_EQ(decoded.extra.size(), 1u);
    EXPECT_EQ(decoded.extra[0].body, "odd");
}

} // namespace
} // namespace bulwark::test
