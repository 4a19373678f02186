// Renders the game's soundtrack to WAV files and measures each clip, so the mix can be judged
// without listening: levels per stretch of time, a coarse spectrum, how regular the drum onsets
// are against the tempo, and how the loop joins.
//
//     bulwark-soundtrack OUT_FOLDER

#include "audio/Soundtrack.h"

#include "engine/audio/Synth.h"
#include "engine/audio/WavCodec.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "engine/resources/ResourceError.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <span>
#include <vector>

namespace {

using bulwark::Soundtrack;

constexpr double WINDOW_SECONDS = 10.0;

double Db(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

double Rms(std::span<const float> samples) {
    double energy = 0.0;
    for (const float s : samples) {
        energy += static_cast<double>(s) * s;
    }
    return std::sqrt(energy / static_cast<double>(std::max<std::size_t>(1, samples.size())));
}

// Energy below 250 Hz, between 250 Hz and 2 kHz and above, as shares of the sum.
void PrintBands(std::span<const float> samples, int rate) {
    engine::synth::Svf low, midHigh, midLow, high;
    low.Set(250.0f, 0.707f, static_cast<float>(rate));
    midHigh.Set(250.0f, 0.707f, static_cast<float>(rate));
    midLow.Set(2000.0f, 0.707f, static_cast<float>(rate));
    high.Set(2000.0f, 0.707f, static_cast<float>(rate));
    double bass = 0.0, mid = 0.0, treble = 0.0;
    for (const float s : samples) {
        const float b = low.Process(s).low;
        const float m = midLow.Process(midHigh.Process(s).high).low;
        const float h = high.Process(s).high;
        bass += b * b;
        mid += m * m;
        treble += h * h;
    }
    const double sum = std::max(bass + mid + treble, 1e-12);
    fmt::print("  bands: bass {:.0f}%  mid {:.0f}%  high {:.0f}%\n", 100 * bass / sum, 100 * mid / sum,
               100 * treble / sum);
}

// Onsets of the low drums: 5 ms frames of low-passed energy that jump well above the last 100 ms.
void PrintOnsets(std::span<const float> samples, int rate, double tempo) {
    engine::synth::Svf low;
    low.Set(150.0f, 0.707f, static_cast<float>(rate));
    const std::size_t frame = static_cast<std::size_t>(rate) / 200;
    std::vector<double> energy;
    double sum = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float b = low.Process(samples[i]).low;
        sum += b * b;
        if ((i + 1) % frame == 0) {
            energy.push_back(sum);
            sum = 0.0;
        }
    }
    const double loud = *std::max_element(energy.begin(), energy.end());
    std::vector<double> onsets;
    double last = -1.0;
    for (std::size_t f = 20; f < energy.size(); ++f) {
        double before = 0.0;
        for (std::size_t k = f - 20; k < f; ++k) {
            before += energy[k];
        }
        before /= 20.0;
        const double t = static_cast<double>(f * frame) / rate;
        if (energy[f] > 0.05 * loud && energy[f] > 4.0 * before && energy[f] > energy[f - 1] && t - last > 0.08) {
            onsets.push_back(t);
            last = t;
        }
    }
    const double step = 60.0 / tempo / 4.0;
    int onGrid = 0;
    std::vector<double> errors;
    for (const double t : onsets) {
        const double error = std::abs(t - std::round(t / step) * step);
        errors.push_back(error);
        onGrid += error < 0.012 ? 1 : 0;
    }
    std::sort(errors.begin(), errors.end());
    const double median = errors.empty() ? 0.0 : errors[errors.size() / 2];
    fmt::print("  drum onsets (low band): {} found, {} within 12 ms of the sixteenth grid ({:.1f} ms steps), "
               "median error {:.1f} ms\n",
               onsets.size(), onGrid, 1000 * step, 1000 * median);
}

void PrintSeam(std::span<const float> samples, int rate) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        steps.push_back(std::abs(samples[i] - samples[i - 1]));
    }
    std::sort(steps.begin(), steps.end());
    const float typical = steps[steps.size() * 99 / 100];
    const float seam = std::abs(samples.front() - samples.back());
    const auto edge = static_cast<std::size_t>(rate / 20);
    fmt::print("  seam: jump {:.4f} (99th percentile of sample steps {:.4f}); last 50 ms {:.1f} dBFS, first "
               "50 ms {:.1f} dBFS\n",
               seam, typical, Db(Rms(samples.last(edge))), Db(Rms(samples.first(edge))));
}

void Measure(const Soundtrack::Piece& piece, std::span<const float> samples, int rate) {
    float peak = 0.0f;
    double mean = 0.0;
    for (const float s : samples) {
        peak = std::max(peak, std::abs(s));
        mean += s;
    }
    mean /= static_cast<double>(samples.size());
    fmt::print("{}: {:.1f} s, peak {:.2f} dBFS, RMS {:.1f} dBFS, DC {:.2e}\n", piece.name,
               static_cast<double>(samples.size()) / rate, Db(peak), Db(Rms(samples)), mean);
    std::string windows = "  RMS per 10 s:";
    const auto window = static_cast<std::size_t>(WINDOW_SECONDS * rate);
    for (std::size_t at = 0; at < samples.size(); at += window) {
        const std::size_t count = std::min(window, samples.size() - at);
        windows += fmt::format(" {:.1f}", Db(Rms(samples.subspan(at, count))));
    }
    fmt::print("{} dBFS\n", windows);
    PrintBands(samples, rate);
    if (const auto* music = std::get_if<bulwark::MusicData>(&piece.data)) {
        PrintOnsets(samples, rate, music->tempo);
    }
    PrintSeam(samples, rate);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bulwark-soundtrack OUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code error;
    std::filesystem::create_directories(out, error);
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    try {
        const Soundtrack soundtrack = Soundtrack::ReadGameData();
        for (const Soundtrack::Piece& piece : soundtrack.Pieces()) {
            const auto start = std::chrono::steady_clock::now();
            const std::vector<float> samples = Soundtrack::Render(piece);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const int rate = Soundtrack::RateOf(piece);
            const std::filesystem::path file = out / (piece.name + ".wav");
            if (const engine::Status written = engine::AtomicFile::Write(file, engine::WavCodec::Encode(samples, rate));
                !written) {
                std::fprintf(stderr, "bulwark-soundtrack: %s\n", written.Error().c_str());
                return 1;
            }
            fmt::print("rendered in {:.2f} s -> {}\n", seconds, file.string());
            Measure(piece, samples, rate);
        }
    } catch (const engine::ResourceError& failure) {
        std::fprintf(stderr, "bulwark-soundtrack: %s\n", failure.what());
        return 1;
    }
    return 0;
}
