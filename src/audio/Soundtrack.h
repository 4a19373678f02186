#pragma once

#include "audio/AmbianceComposer.h"
#include "audio/MusicComposer.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace engine {
class ClipLibrary;
}

namespace bulwark {

/// The game's music and ambiance: every piece of `Audio/Music/` and `Audio/Ambiance/`, composed in
/// the synthesiser and registered in the clip library under the file's name ("MusicMenu1",
/// "AmbianceWind", ...). Rendering takes about a second, so it is done once per data change and
/// kept in a SoundtrackCache.
class Soundtrack {
public:
    /// Part of every cache key: raise it whenever the composers sound different for the same data.
    static constexpr std::uint32_t COMPOSER_VERSION = 1;

    struct Piece {
        std::string name;
        std::variant<MusicData, AmbianceData> data;
        std::uint64_t key = 0; ///< hash of the data as read and of COMPOSER_VERSION
    };
    /// What AddTo did, for the log and for tests.
    struct Report {
        int rendered = 0;
        int cached = 0;
        double renderSeconds = 0.0; ///< wall time of the renders (they run in parallel)
    };

    /// Reads every "*.json" of both folders; bad data throws a `ResourceError` naming the file and
    /// the field. Main thread only.
    [[nodiscard]] static Soundtrack Read(const std::filesystem::path& musicFolder,
                                         const std::filesystem::path& ambianceFolder);
    /// The game's folders `Resources/Audio/Music` and `Resources/Audio/Ambiance`.
    [[nodiscard]] static Soundtrack ReadGameData();

    /// The samples of one piece (at its composer's rate).
    [[nodiscard]] static std::vector<float> Render(const Piece& piece);
    [[nodiscard]] static int RateOf(const Piece& piece) noexcept;

    /// Adds every piece to `library`, from `cacheFolder` when a whole file of the same key is
    /// there, else rendered (on worker threads, one per piece) and stored for the next start.
    Report AddTo(engine::ClipLibrary& library, const std::filesystem::path& cacheFolder) const;

    [[nodiscard]] const std::vector<Piece>& Pieces() const noexcept { return m_Pieces; }

private:
    std::vector<Piece> m_Pieces;
};

} // namespace bulwark
