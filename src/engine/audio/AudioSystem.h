#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/EngineSystem.h"
#include "engine/platform/Status.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class AudioSource;

/// Settings of the audio service.
struct AudioSettings {
    /// Open the sound device (windowed runs). Without one (or when none can be opened, or with
    /// SDL_AUDIODRIVER=dummy) everything runs silently with the same timing.
    bool openDevice = false;
    /// Device sample rate in Hz.
    int outputRate = 48000;
    /// Device buffer in frames; smaller is quicker to react, larger safer from drop-outs.
    int bufferFrames = 1024;
    /// Most voices at once [Limit: >= 1]; a new sound beyond it replaces the oldest one-shot.
    int maxVoices = 64;
};

/// The audio service: owns every voice the AudioSources play, advances them by real frame time
/// at the start of each frame (OnInput) and hands them to the mixer at its end (OnFrameEnd), where
/// a recording (RecordTo) then renders that frame's duration of the mix into its file.
/// One exists at a time; add it to the Engine. Voice state lives on the main thread only; the
/// device callback sees the mixer's copy. The global listener volume is reset to 1 on creation.
class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(const AudioSettings& settings = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The audio service of this run, or nullptr.
    [[nodiscard]] static AudioSystem* Current() noexcept;

    /// True when a sound device is open.
    [[nodiscard]] bool HasDevice() const noexcept { return m_Device != 0; }
    /// The mixer the device plays; tests render it by hand (unless a recording renders it).
    [[nodiscard]] AudioMixer& Mixer() noexcept { return m_Mixer; }

    /// Renders the mix in frame time into the WAV file `file` from the end of this frame on, beside
    /// the device or in its place (the `--audio-out` test hook). Without a device the file renders
    /// the mixer itself; with one the file gets a mixer of its own, fed the same voices, so the
    /// device callback and the file never share play cursors and the file depends on frame time
    /// only. Fails naming the file when it cannot be written.
    [[nodiscard]] Status RecordTo(const std::filesystem::path& file);
    /// Finalises and closes the recording's file (also done on destruction); ok when none runs.
    [[nodiscard]] Status StopRecording();
    /// True while a recording runs (someone will hear the mix even without a device).
    [[nodiscard]] bool IsRecording() const noexcept { return m_Recorder != nullptr; }
    /// Sample frames written to the recording so far.
    [[nodiscard]] std::uint64_t RecordedFrames() const noexcept { return m_Recorder ? m_Recorder->FramesWritten() : 0; }
    /// Voices alive (main clips and one-shots, paused or delayed included).
    [[nodiscard]] std::size_t VoiceCount() const noexcept { return m_Voices.size(); }

    void OnInput() override;
    void OnFrameEnd() override;

    /// Moves every voice on by `seconds` of real time (what each frame does with its frame time).
    void Advance(double seconds);
    /// Hands the current voices to the mixer (what each frame end does).
    void Publish();

private:
    friend class AudioSource;

    struct Voice {
        std::uint64_t id = 0;
        Handle<AudioSource> source;
        AudioClipPtr clip;
        double position = 0.0; // seconds into the clip
        double delay = 0.0;    // real seconds before it starts
        float volumeScale = 1.0f;
        bool main = false;
        std::uint32_t seekSerial = 0;
    };
    struct Tail {
        MixVoice voice;
        double remaining = 0.0;
    };

    std::uint64_t StartVoice(AudioSource& source, AudioClipPtr clip, float volumeScale, bool main,
                             double delay, double startSeconds);
    void StopVoice(std::uint64_t id);
    void StopSourceVoices(const AudioSource& source);
    [[nodiscard]] const Voice* FindVoice(std::uint64_t id) const;
    void SeekVoice(std::uint64_t id, double seconds);
    [[nodiscard]] MixVoice ToMixVoice(const Voice& voice, const AudioSource& source) const;

    AudioSettings m_Settings;
    AudioMixer m_Mixer;
    std::uint32_t m_Device = 0;
    std::unique_ptr<AudioRecorder> m_Recorder;
    // The recording's own mixer while a device plays m_Mixer; else the recording renders m_Mixer.
    std::unique_ptr<AudioMixer> m_RecordMixer;
    std::vector<Voice> m_Voices;
    std::vector<Tail> m_Tails;
    std::uint64_t m_NextVoiceId = 1;
};

} // namespace engine
