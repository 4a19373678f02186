// Start-up cost of the synthesised clip library, and the mixer's cost per device buffer.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipLibrary.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_ClipLibrarySynthesize(benchmark::State& state) {
    for (auto _ : state) {
        engine::ClipLibrary library = engine::ClipLibrary::Synthesize();
        benchmark::DoNotOptimize(library);
    }
}
BENCHMARK(BM_ClipLibrarySynthesize)->Unit(benchmark::kMillisecond);

// One 1024-frame stereo buffer at 48 kHz with N voices of 44.1 kHz clips (pitch resampling).
void BM_MixerRender(benchmark::State& state) {
    static const engine::ClipLibrary library = engine::ClipLibrary::Synthesize();
    const std::vector<engine::AudioClipPtr> clips = library.All();
    engine::AudioMixer mixer(48000, 2);
    std::vector<engine::MixVoice> voices;
    for (int i = 0; i < state.range(0); ++i) {
        engine::MixVoice voice;
        voice.id = static_cast<std::uint64_t>(i + 1);
        voice.clip = clips[static_cast<std::size_t>(i) % clips.size()];
        voice.gain = 0.1f;
        voice.pitch = 1.0f + 0.01f * static_cast<float>(i % 7);
        voice.loop = true;
        voices.push_back(voice);
    }
    mixer.SetVoices(voices);
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        mixer.Render(out);
        benchmark::DoNotOptimize(out.data());
    }
    // 1024 frames last 21.3 ms of real time; this is the share of it the mixer takes.
    state.counters["buffer_ms"] = 1024.0 / 48.0;
}
BENCHMARK(BM_MixerRender)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace
