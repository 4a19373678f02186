/*
 * Keeps the game's list of voices and feeds it to the mixer. In a frame, OnInput moves the voices
 * on by unscaled time and OnFrameEnd publishes the list, then lets a running recording render;
 * starts, stops and seeks made between the two reach the mixer in that same frame. Voices that
 * reach their end move to a list of tails, which are still handed to the mixer for a moment but
 * can no longer be found by their source. The device callback runs on SDL's audio thread and
 * touches the mixer alone, so the lists here need no lock.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

AudioSystem* s_AudioSystem = nullptr;

// The device plays a little behind the frame loop; a voice that has ended for the game keeps
// being handed to the mixer this long so its last buffer is not cut off.
constexpr double TAIL_SECONDS = 0.25;
// Frame times are floats: a clip counts as ended this close to its length.
constexpr double END_TOLERANCE = 1e-6;
constexpr int DEVICE_CHANNELS = 2;

// SDL gives the length in bytes: 8192 bytes are 2048 floats, or 1024 stereo frames.
void DeviceCallback(void* user, Uint8* stream, int length) {
    auto* mixer = static_cast<AudioMixer*>(user);
    mixer->Render(std::span<float>(reinterpret_cast<float*>(stream),
                                   static_cast<std::size_t>(length) / sizeof(float)));
}

} // namespace

AudioSystem::AudioSystem(const AudioSettings& settings)
    : m_Settings(settings), m_Mixer(std::max(settings.outputRate, 8000), DEVICE_CHANNELS) {
    assert(!s_AudioSystem && "only one AudioSystem exists at a time");
    s_AudioSystem = this;
    m_Settings.maxVoices = std::max(m_Settings.maxVoices, 1);
    AudioListener::SetVolume(1.0f);
    if (!settings.openDevice) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no sound system ({}); running silent", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = m_Mixer.OutputRate();
    want.format = AUDIO_F32SYS;
    want.channels = DEVICE_CHANNELS;
    want.samples = static_cast<Uint16>(std::clamp(settings.bufferFrames, 64, 8192));
    want.callback = DeviceCallback;
    want.userdata = &m_Mixer;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware takes, so the mixer's format holds.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::Warning("Audio: no sound device ({}); running silent", SDL_GetError());
        // Balances the SDL_InitSubSystem above, since the destructor quits the subsystem only when
        // m_Device is set.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_Device = device;
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("Audio: device open ({}, {} Hz, {} frames)", driver ? driver : "unknown", have.freq, have.samples);
    // SDL opens devices paused; the callback starts to run from here.
    SDL_PauseAudioDevice(device, 0);
}

AudioSystem::~AudioSystem() {
    if (const Status stopped = StopRecording(); !stopped) {
        Log::Warning("Audio: {}", stopped.Error());
    }
    if (m_Device != 0) {
        // Closing waits for a running callback, so the mixer outlives every use of it.
        SDL_CloseAudioDevice(m_Device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_Device = 0;
    }
    s_AudioSystem = nullptr;
}

AudioSystem* AudioSystem::Current() noexcept { return s_AudioSystem; }

void AudioSystem::OnInput() { Advance(Time::UnscaledDeltaTime()); }

void AudioSystem::OnFrameEnd() {
    // Publishing comes first so that the recording renders this frame's voices, not the last
    // frame's.
    Publish();
    if (m_Recorder) {
        m_Recorder->Render(m_RecordMixer ? *m_RecordMixer : m_Mixer, Time::UnscaledDeltaTime());
    }
}

Status AudioSystem::RecordTo(const std::filesystem::path& file) {
    // An earlier recording ends here even if the new file then fails to open.
    if (const Status stopped = StopRecording(); !stopped) {
        Log::Warning("Audio: {}", stopped.Error());
    }
    auto recorder = std::make_unique<AudioRecorder>(m_Mixer.OutputRate(), m_Mixer.Channels());
    if (Status opened = recorder->Open(file); !opened) {
        return opened;
    }
    m_Recorder = std::move(recorder);
    // Every voice is new to this second mixer, so it picks each one up at its current position
    // instead of the clip's start.
    if (HasDevice()) {
        m_RecordMixer = std::make_unique<AudioMixer>(m_Mixer.OutputRate(), m_Mixer.Channels());
    }
    Log::Info("Audio: recording the mix to {} ({} Hz, {} channels, frame time)", file.string(),
              m_Mixer.OutputRate(), m_Mixer.Channels());
    return Status::Ok();
}

Status AudioSystem::StopRecording() {
    if (!m_Recorder) {
        return Status::Ok();
    }
    const Status closed = m_Recorder->Close();
    if (closed) {
        Log::Info("Audio: wrote {:.3f} s of sound to {}",
                  static_cast<double>(m_Recorder->FramesWritten()) / m_Mixer.OutputRate(), m_Recorder->Path().string());
    }
    m_Recorder.reset();
    m_RecordMixer.reset();
    return closed;
}

void AudioSystem::Advance(double seconds) {
    if (!(seconds > 0.0)) {
        return;
    }
    // Tails age before the voices run, so a tail added below keeps its full time until the next
    // call.
    for (Tail& tail : m_Tails) {
        tail.remaining -= seconds;
    }
    std::erase_if(m_Tails, [](const Tail& tail) { return tail.remaining <= 0.0; });

    for (std::size_t i = 0; i < m_Voices.size();) {
        Voice& voice = m_Voices[i];
        AudioSource* source = voice.source.Get();
        if (!source) {
            m_Voices.erase(m_Voices.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (source->IsPaused()) {
            ++i;
            continue;
        }
        double run = seconds;
        if (voice.delay > 0.0) {
            voice.delay -= run;
            if (voice.delay > 0.0) {
                ++i;
                continue;
            }
            // Time beyond the delay already plays: with 0.010 s left and a 0.016 s step, 0.006 s
            // moves the position.
            run = -voice.delay;
            voice.delay = 0.0;
        }
        voice.position += run * source->Pitch();
        const double length = voice.clip->Length();
        const bool loops = voice.main && source->Loop();
        // Looping applies to the main clip alone. fmod keeps the overshoot: 2.1 s in a 2 s clip
        // becomes 0.1 s. A zero length skips this branch, as fmod by 0 gives NaN, and ends the
        // voice instead.
        if (loops && length > 0.0) {
            voice.position = std::fmod(voice.position, length);
        } else if (voice.position >= length - END_TOLERANCE) {
            // The tail is built before the erase, which invalidates voice. It keeps the voice's
            // id, so the mixer plays on from its own cursor. The index stays put because the next
            // voice moves into this slot.
            m_Tails.push_back({ToMixVoice(voice, *source), TAIL_SECONDS});
            m_Voices.erase(m_Voices.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

MixVoice AudioSystem::ToMixVoice(const Voice& voice, const AudioSource& source) const {
    MixVoice mix;
    mix.id = voice.id;
    mix.clip = voice.clip;
    mix.gain = source.Mute() ? 0.0f : source.Volume() * voice.volumeScale * AudioListener::Volume();
    mix.pitch = source.Pitch();
    mix.loop = voice.main && source.Loop();
    // A delayed voice is sent as paused, so the mixer already knows it and holds it at its start.
    mix.paused = source.IsPaused() || voice.delay > 0.0;
    // The mixer reads this for a new voice, a new clip or a changed seekSerial only, so sending it
    // every frame does not disturb playback.
    mix.startSeconds = voice.position;
    mix.seekSerial = voice.seekSerial;
    return mix;
}

void AudioSystem::Publish() {
    std::vector<MixVoice> voices;
    voices.reserve(m_Voices.size() + m_Tails.size());
    for (const Voice& voice : m_Voices) {
        if (const AudioSource* source = voice.source.Get()) {
            voices.push_back(ToMixVoice(voice, *source));
        }
    }
    for (const Tail& tail : m_Tails) {
        MixVoice mix = tail.voice;
        mix.gain = tail.voice.gain > 0.0f ? tail.voice.gain : 0.0f;
        voices.push_back(std::move(mix));
    }
    if (m_RecordMixer) {
        // The record mixer gets a copy before the list is moved away below.
        m_RecordMixer->SetVoices(voices);
    }
    m_Mixer.SetVoices(std::move(voices));
}

std::uint64_t AudioSystem::StartVoice(AudioSource& source, AudioClipPtr clip, float volumeScale, bool main,
                                      double delay, double startSeconds) {
    // Voices are appended as they start, so the first match is the oldest. With maxVoices 2 and a
    // main voice followed by a one-shot, the one-shot goes although it is younger.
    if (static_cast<int>(m_Voices.size()) >= m_Settings.maxVoices) {
        // Make room: the oldest one-shot goes first, the oldest voice of any kind otherwise.
        auto victim = std::find_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return !v.main; });
        if (victim == m_Voices.end()) {
            victim = m_Voices.begin();
        }
        if (AudioSource* owner = victim->source.Get(); owner && owner->m_MainVoice == victim->id) {
            owner->m_MainVoice = 0;
        }
        m_Voices.erase(victim);
    }
    Voice voice;
    // Ids count up from 1, so 0 stays free for no voice and an old id does not match a later
    // voice.
    voice.id = m_NextVoiceId++;
    voice.source = Handle<AudioSource>(source);
    voice.clip = std::move(clip);
    voice.position = std::clamp(startSeconds, 0.0, static_cast<double>(voice.clip->Length()));
    voice.delay = std::max(0.0, delay);
    voice.volumeScale = volumeScale;
    voice.main = main;
    m_Voices.push_back(std::move(voice));
    return m_Voices.back().id;
}

void AudioSystem::StopVoice(std::uint64_t id) {
    std::erase_if(m_Voices, [id](const Voice& v) { return v.id == id; });
}

void AudioSystem::StopSourceVoices(const AudioSource& source) {
    std::erase_if(m_Voices, [&source](const Voice& v) {
        const AudioSource* owner = v.source.Get();
        return !owner || owner == &source;
    });
}

// The pointer leads into m_Voices and holds only until a voice is added or erased.
const AudioSystem::Voice* AudioSystem::FindVoice(std::uint64_t id) const {
    if (id == 0) {
        return nullptr;
    }
    const auto found = std::find_if(m_Voices.begin(), m_Voices.end(), [id](const Voice& v) { return v.id == id; });
    return found == m_Voices.end() ? nullptr : &*found;
}

void AudioSystem::SeekVoice(std::uint64_t id, double seconds) {
    for (Voice& voice : m_Voices) {
        if (voice.id == id) {
            voice.position = std::clamp(seconds, 0.0, static_cast<double>(voice.clip->Length()));
            // The changed serial makes the mixers jump; a new position alone would be ignored.
            ++voice.seekSerial;
            return;
        }
    }
}

} // namespace engine
