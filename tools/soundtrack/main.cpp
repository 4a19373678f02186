// Renders the game's soundtrack to WAV files and measures each clip, so the mix can be judged
// without listening: levels per stretch of time, a coarse spectrum, how regular the drum onsets
// are against the tempo, which pitch classes sound, and how the loop joins.
//
//     bulwark-soundtrack OUT_FOLDER [DATA_FOLDER]
//
// DATA_FOLDER holds Music/ and Ambiance/ (default: the game's Resources/Audio), for trying out
// data before it goes into the game.

#include "audio/Soundtrack.h"

#include "engine/audio/Synth.h"
#include "engine/audio/WavCodec.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "engine/resources/ResourceError.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <span>
#include <vector>

namespace {

using bulwark::Soundtrack;

constexpr double WINDOW_SECONDS = 10.0;

// Takes an amplitude, not an energy: 1.0 gives 0 dB and 0.5 about -6 dB. The floor of 1e-9 keeps
// silence at -180 dB instead of minus infinity.
double Db(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

// Sums in double so that long clips do not lose small samples to rounding. An empty span divides
// by 1 and gives 0.
double Rms(std::span<const float> samples) {
    double energy = 0.0;
    for (const float s : samples) {
        energy += static_cast<double>(s) * s;
    }
    return std::sqrt(energy / static_cast<double>(std::max<std::size_t>(1, samples.size())));
}

// Energy below 250 Hz, between 250 Hz and 2 kHz and above, as shares of the sum.
void PrintBands(std::span<const float> samples, int rate) {
    // Each filter carries state from sample to sample, so every path needs its own. The middle
    // band chains two: what passes above 250 Hz in midHigh then goes through the low output of
    // midLow.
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
    // The shares are of the three filtered energies, not of the input's energy, since the bands
    // overlap at their edges. The floor makes a silent clip print 0% three times instead of
    // dividing by zero.
    const double sum = std::max(bass + mid + treble, 1e-12);
    fmt::print("  bands: bass {:.0f}%  mid {:.0f}%  high {:.0f}%\n", 100 * bass / sum, 100 * mid / sum,
               100 * treble / sum);
}

// Onsets of the low drums: 5 ms frames of low-passed energy that jump well above the last 100 ms.
void PrintOnsets(std::span<const float> samples, int rate, double tempo) {
    engine::synth::Svf low;
    low.Set(150.0f, 0.707f, static_cast<float>(rate));
    // A 200th of a second, rounded down to whole samples: 220 at a rate of 44100.
    const std::size_t frame = static_cast<std::size_t>(rate) / 200;
    std::vector<double> energy;
    double sum = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float b = low.Process(samples[i]).low;
        sum += b * b;
        // Frame f covers the samples from f * frame up to the next multiple. A tail shorter than a
        // frame is dropped.
        if ((i + 1) % frame == 0) {
            energy.push_back(sum);
            sum = 0.0;
        }
    }
    // The loudest frame sets the scale for the threshold below, so detection does not depend on
    // the clip's overall level. At least one whole frame is needed here.
    const double loud = *std::max_element(energy.begin(), energy.end());
    std::vector<double> onsets;
    double last = -1.0;
    // Starts at 20 so that a full 100 ms of history exists; a hit before that is not counted.
    for (std::size_t f = 20; f < energy.size(); ++f) {
        double before = 0.0;
        for (std::size_t k = f - 20; k < f; ++k) {
            before += energy[k];
        }
        before /= 20.0;
        const double t = static_cast<double>(f * frame) / rate;
        // The frame must reach 5% of the loudest one, which skips faint noise, hold four times the
        // recent mean energy (twice the amplitude), and still be rising. The 80 ms gap keeps one
        // hit from counting twice, and last starts at -1 so the first candidate always passes it.
        if (energy[f] > 0.05 * loud && energy[f] > 4.0 * before && energy[f] > energy[f - 1] && t - last > 0.08) {
            onsets.push_back(t);
            last = t;
        }
    }
    // Seconds per sixteenth, four to a beat: a tempo of 120 gives 0.125 s.
    const double step = 60.0 / tempo / 4.0;
    int onGrid = 0;
    std::vector<double> errors;
    for (const double t : onsets) {
        const double error = std::abs(t - std::round(t / step) * step);
        errors.push_back(error);
        onGrid += error < 0.012 ? 1 : 0;
    }
    std::sort(errors.begin(), errors.end());
    // With an even count this takes the upper of the two middle values.
    const double median = errors.empty() ? 0.0 : errors[errors.size() / 2];
    fmt::print("  drum onsets (low band): {} found, {} within 12 ms of the sixteenth grid ({:.1f} ms steps), "
               "median error {:.1f} ms\n",
               onsets.size(), onGrid, 1000 * step, 1000 * median);
}

// Energy per pitch class (Goertzel at every semitone from C3 to B5, above the kick drum's sweep),
// strongest first, each marked '*' when it belongs to the piece's scale: a piece in key shows its
// scale on top.
void PrintPitchClasses(std::span<const float> samples, int rate, const bulwark::MusicData& music) {
    constexpr std::array<const char*, 12> NAMES{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    std::array<double, 12> energy{};
    for (int note = 48; note < 84; ++note) {
        // Notes are MIDI numbers, where 69 is A at 440 Hz and each semitone multiplies by the
        // twelfth root of 2; note 60 gives about 261.6 Hz.
        const double hz = 440.0 * std::pow(2.0, (note - 69) / 12.0);
        const double coefficient = 2.0 * std::cos(2.0 * 3.14159265358979 * hz / rate);
        // The state starts afresh for each note and then runs over the whole clip, so the cost is
        // 36 passes over the samples.
        double s1 = 0.0, s2 = 0.0;
        for (const float x : samples) {
            const double s0 = x + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        // The final two states give the squared magnitude at this frequency, with no need for the
        // phase. Octaves fold together: 48, 60 and 72 all add to class 0, C.
        energy[static_cast<std::size_t>(note % 12)] += s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    }
    std::array<int, 12> order{};
    for (int i = 0; i < 12; ++i) {
        order[static_cast<std::size_t>(i)] = i;
    }
    // Sorts the indexes and leaves energy in place, so it can still be looked up by pitch class.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return energy[static_cast<std::size_t>(a)] > energy[static_cast<std::size_t>(b)];
    });
    const double top = energy[static_cast<std::size_t>(order[0])];
    std::string line = "  pitch classes:";
    int inScaleOfTop7 = 0;
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        const int pc = order[rank];
        // Scale steps are semitones above the tonic and wrap at the octave: tonic 9 with step 3
        // gives 12 % 12 = 0, C.
        const bool inScale = std::any_of(music.scale.begin(), music.scale.end(),
                                         [&](int step) { return (music.tonic + step) % 12 == pc; });
        inScaleOfTop7 += rank < 7 && inScale ? 1 : 0;
        // Levels are relative to the strongest class, which therefore reads 0. The square root
        // turns energy into the amplitude Db expects: a hundredth of the energy prints as -20.
        line += fmt::format(" {}{} {:.0f}", NAMES[static_cast<std::size_t>(pc)], inScale ? "*" : "",
                            Db(std::sqrt(energy[static_cast<std::size_t>(pc)] / top)));
    }
    fmt::print("{} dB ({} of the 7 strongest in the scale)\n", line, inScaleOfTop7);
}

// When the clip loops, its last sample is followed by its first. A jump there far above the clip's
// ordinary steps would be heard as a click, and differing levels at the two ends as a bump. The
// clip must be at least 50 ms long for the two edge spans.
void PrintSeam(std::span<const float> samples, int rate) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        steps.push_back(std::abs(samples[i] - samples[i - 1]));
    }
    std::sort(steps.begin(), steps.end());
    // Multiplies before dividing to stay in whole numbers: 1000 steps give index 990. Using a high
    // percentile rather than the maximum keeps a few sharp attacks from hiding a bad seam.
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
    // The mean is the constant offset of the waveform, printed as DC; a clip centred on zero gives
    // a value near 0.
    mean /= static_cast<double>(samples.size());
    fmt::print("{}: {:.1f} s, peak {:.2f} dBFS, RMS {:.1f} dBFS, DC {:.2e}\n", piece.name,
               static_cast<double>(samples.size()) / rate, Db(peak), Db(Rms(samples)), mean);
    std::string windows = "  RMS per 10 s:";
    const auto window = static_cast<std::size_t>(WINDOW_SECONDS * rate);
    for (std::size_t at = 0; at < samples.size(); at += window) {
        // The last window may be shorter, and its RMS is taken over its own length: a 25 s clip
        // prints three values, the third covering 5 s.
        const std::size_t count = std::min(window, samples.size() - at);
        windows += fmt::format(" {:.1f}", Db(Rms(samples.subspan(at, count))));
    }
    fmt::print("{} dBFS\n", windows);
    PrintBands(samples, rate);
    // Only music data carries the tempo and scale that these two reports compare against, so other
    // pieces skip them.
    if (const auto* music = std::get_if<bulwark::MusicData>(&piece.data)) {
        PrintOnsets(samples, rate, music->tempo);
        PrintPitchClasses(samples, rate, *music);
    }
    PrintSeam(samples, rate);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: bulwark-soundtrack OUT_FOLDER [DATA_FOLDER]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code error;
    // The error_code overload reports failure without throwing, and an existing folder is no
    // error. The code is not examined here; the run stops at the status of a failed write below.
    std::filesystem::create_directories(out, error);
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    try {
        const Soundtrack soundtrack = argc == 3 ? Soundtrack::Read(std::filesystem::path(argv[2]) / "Music",
                                                                   std::filesystem::path(argv[2]) / "Ambiance")
                                                : Soundtrack::ReadGameData();
        for (const Soundtrack::Piece& piece : soundtrack.Pieces()) {
            // Only Render is timed, not the encoding or measuring, and a steady clock is not moved
            // by changes to the system time.
            const auto start = std::chrono::steady_clock::now();
            const std::vector<float> samples = Soundtrack::Render(piece);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const int rate = Soundtrack::RateOf(piece);
            const std::filesystem::path file = out / (piece.name + ".wav");
            // The WAV is written before the clip is measured. A failed write ends the run at once,
            // and files of earlier pieces stay in the folder.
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
