/*
 * Loads the music and ambiance descriptions and puts their sound into the clip library, rendering
 * only what the cache lacks. Read turns each JSON file into a piece with a name, typed data and a
 * content key. AddTo looks pieces up by name, key and rate, starts a background render for each
 * miss, then collects the results and stores them for the next start. Lookups, stores and library
 * additions stay on the calling thread; the renders only read their own piece.
 */
#include "audio/Soundtrack.h"

#include "audio/SoundtrackCache.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/WavCodec.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace bulwark {
namespace {

// An FNV-1a hash over the composer version, the kind and the parsed document. Hashing the
// re-serialised document means that a change of whitespace or of member order in the file keeps
// the key. A change to the composers' code does not show here, so COMPOSER_VERSION has to change
// with it or old renders would still be found.
std::uint64_t KeyOf(std::string_view kind, const nlohmann::json& document) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::string_view text) {
        for (const char c : text) {
            // The cast keeps bytes above 127 from being sign-extended where char is signed. The
            // product wraps modulo 2^64.
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
    };
    mix(std::to_string(Soundtrack::COMPOSER_VERSION));
    mix(kind);
    mix(document.dump());
    return hash;
}

template <typename Data>
void ReadFolder(const std::filesystem::path& folder, std::string_view kind, std::vector<Soundtrack::Piece>& pieces) {
    for (const std::filesystem::path& file : engine::Resources::ListJsonFiles(folder)) {
        const nlohmann::json document = engine::Resources::ParseFile(file);
        // The bare file stem names the piece in both the library and the cache.
        const std::string name = file.stem().string();
        Data data = engine::JsonReader::ReadDocument<Data>(document, file.string(), name, engine::Resources::Strict());
        pieces.push_back({name, std::move(data), KeyOf(kind, document)});
    }
}

} // namespace

Soundtrack Soundtrack::Read(const std::filesystem::path& musicFolder, const std::filesystem::path& ambianceFolder) {
    Soundtrack soundtrack;
    ReadFolder<MusicData>(musicFolder, "music", soundtrack.m_Pieces);
    ReadFolder<AmbianceData>(ambianceFolder, "ambiance", soundtrack.m_Pieces);
    return soundtrack;
}

Soundtrack Soundtrack::ReadGameData() {
    const std::filesystem::path audio = engine::Resources::Root() / "Audio";
    return Read(audio / "Music", audio / "Ambiance");
}

std::vector<float> Soundtrack::Render(const Piece& piece) {
    return std::visit(
        [](const auto& data) {
            if constexpr (std::is_same_v<std::decay_t<decltype(data)>, MusicData>) {
                return MusicComposer::Render(data);
            } else {
                return AmbianceComposer::Render(data);
            }
        },
        piece.data);
}

// Samples carry no rate of their own, so this must name the same composer that Render picks.
int Soundtrack::RateOf(const Piece& piece) noexcept {
    return std::holds_alternative<MusicData>(piece.data) ? MusicComposer::RATE : AmbianceComposer::RATE;
}

Soundtrack::Report Soundtrack::AddTo(engine::ClipLibrary& library, const std::filesystem::path& cacheFolder) const {
    const SoundtrackCache cache(cacheFolder);
    Report report;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::pair<const Piece*, std::future<std::vector<float>>>> renders;
    for (const Piece& piece : m_Pieces) {
        if (std::optional<std::vector<float>> cached = cache.Find(piece.name, piece.key, RateOf(piece))) {
            library.Add(piece.name, std::move(*cached), RateOf(piece));
            ++report.cached;
        } else {
            // The captured reference names the element in m_Pieces, not the loop variable, so it
            // stays valid after this iteration; this const method does not alter the list while
            // renders run.
            renders.emplace_back(&piece, std::async(std::launch::async, [&piece] { return Render(piece); }));
        }
    }
    for (auto& [piece, render] : renders) {
        // Waits for this render and rethrows here if it failed.
        std::vector<float> samples = render.get();
        // Played as the cache gives it back at the next start (16-bit), so that a run sounds the
        // same, sample for sample, whether its clips were rendered or read.
        const std::string encoded = engine::WavCodec::Encode(samples, RateOf(*piece));
        // If decoding fails, the samples stay as rendered.
        if (engine::WavData stored; engine::WavCodec::Decode(encoded, stored)) {
            samples = std::move(stored.samples);
        }
        // A failed store costs only time at the next start; the clip is still added. Storing comes
        // first because the addition below moves the samples away.
        if (const engine::Status stored = cache.Store(piece->name, piece->key, samples, RateOf(*piece)); !stored) {
            engine::Log::Warning("Soundtrack cache: {} (it is rendered again at the next start)", stored.Error());
        }
        library.Add(piece->name, std::move(samples), RateOf(*piece));
        ++report.rendered;
    }
    // Elapsed time for the whole method, including cache lookups and stores; renders that overlap
    // are not added up.
    report.renderSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine::Log::Info("Soundtrack: {} clips ({} from the cache, {} rendered in {:.2f} s)", m_Pieces.size(),
                      report.cached, report.rendered, report.renderSeconds);
    return report;
}

} // namespace bulwark
