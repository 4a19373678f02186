// Start-up cost of the synthesised clip library, and the mixer's cost per device buffer.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipLibrary.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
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

// A minute-long clip at 44.1 kHz, as the music and ambiance loops are: the mixer streams through
// far more memory than the short effect clips, and resamples it to the device rate.
engine::AudioClipPtr LongClip(const char* name, float hertz) {
    constexpr int RATE = 44100;
    std::vector<float> samples(static_cast<std::size_t>(RATE) * 60);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        samples[i] = 0.3f * std::sin(2.0f * std::numbers::pi_v<float> * hertz * t) *
                     (0.6f + 0.4f * std::sin(2.0f * std::numbers::pi_v<float> * 0.5f * t));
    }
    return std::make_shared<const engine::AudioClip>(name, std::move(samples), RATE);
}

// One 20 ms stereo buffer at 48 kHz with 32 effect voices, alone (0) or beside the looping music
// and ambiance clips (1), both started far into the clip so the cursors stream cold memory.
void BM_MixerMusicAmbianceAndVoices(benchmark::State& state) {
    static const engine::ClipLibrary library = engine::ClipLibrary::Synthesize();
    static const engine::AudioClipPtr music = LongClip("Music", 110.0f);
    static const engine::AudioClipPtr ambiance = LongClip("Ambiance", 47.0f);
    const std::vector<engine::AudioClipPtr> clips = library.All();
    constexpr int VOICES = 32;
    std::vector<engine::MixVoice> voices;
    for (int i = 0; i < VOICES; ++i) {
        engine::MixVoice voice;
        voice.id = static_cast<std::uint64_t>(i + 1);
        voice.clip = clips[static_cast<std::size_t>(i) % clips.size()];
        voice.gain = 0.1f;
        voice.pitch = 1.0f + 0.01f * static_cast<float>(i % 7);
        voice.loop = true;
        voices.push_back(voice);
    }
    if (state.range(0) != 0) {
        for (const auto& [id, clip] : {std::pair{100u, music}, std::pair{101u, ambiance}}) {
            engine::MixVoice stream;
            stream.id = id;
            stream.clip = clip;
            stream.gain = 0.8f;
            stream.loop = true;
            stream.startSeconds = id == 100u ? 12.0 : 37.0;
            voices.push_back(stream);
        }
    }
    engine::AudioMixer mixer(48000, 2);
    mixer.SetVoices(voices);
    constexpr std::size_t FRAMES = 48000 / 50; // 20 ms
    std::vector<float> out(FRAMES * 2);
    for (auto _ : state) {
        mixer.Render(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["buffer_ms"] = 20.0;
}
BENCHMARK(BM_MixerMusicAmbianceAndVoices)->ArgName("with_streams")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
