#include "audio/AudioManager.h"

#include "audio/GameSounds.h"
#include "audio/HandlingSounds.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/NotImplementedError.h"
#include "core/events/UIEvents.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

namespace bulwark {

namespace {

// The synthesised interface sound that stands for each type.
engine::UiSound ClipOf(SoundType type) {
    switch (type) {
    case SoundType::PLASTIC: return engine::UiSound::Click;
    case SoundType::METALLIC: return engine::UiSound::Purchase;
    case SoundType::SHORT: return engine::UiSound::Toggle;
    case SoundType::SUBTLE: return engine::UiSound::Back;
    case SoundType::KNOCK: return engine::UiSound::Error;
    case SoundType::DISTINCT: return engine::UiSound::Reward;
    }
    return engine::UiSound::Click;
}

} // namespace

void AudioManager::OnCreate() {
    engine::AudioSource* source = GetSceneObject().GetComponent<engine::AudioSource>();
    m_UISource = source != nullptr ? source : &GetSceneObject().AddComponent<engine::AudioSource>();
    const engine::ClipLibrary& library = GameSounds::Library();
    for (int i = 0; i < SOUND_TYPE_COUNT; ++i) {
        UIClips[static_cast<std::size_t>(i)] = library.Ui(ClipOf(static_cast<SoundType>(i)));
    }
    for (int group = 0; group < static_cast<int>(WeaponClassGroup::COUNT); ++group) {
        std::vector<engine::AudioClipPtr>& clips = m_EquipSoundMap[static_cast<WeaponClassGroup>(group)];
        for (int variant = 1; variant <= HandlingSounds::VARIANTS; ++variant) {
            if (engine::AudioClipPtr clip = library.Get(HandlingSounds::ClipName(static_cast<WeaponClassGroup>(group), variant))) {
                clips.push_back(std::move(clip));
            }
        }
    }
    m_Subscriptions = {
        EventManager::Subscribe(UIEvents::UI_TOGGLE_SOUND, this, &AudioManager::OnToggleSound),
        EventManager::Subscribe(UIEvents::UI_TOGGLE_AMBIANCE, this, &AudioManager::OnToggleAmbiance),
    };
}

void AudioManager::OnDestroy() { m_Subscriptions.Reset(); }

engine::Routine AudioManager::Init() {
    m_Status = ManagerStatus::LOADING;
    co_await engine::NextFrame();
    engine::Log::Info("Audio Manager Started");
    m_Status = ManagerStatus::STARTED;
}

std::any AudioManager::GetData() { return m_CurrentAudioVolume; }

engine::Routine AudioManager::UpdateData(std::any /*data*/) { throw NotImplementedError("AudioManager::UpdateData"); }

void AudioManager::PlayUIAudio(SoundType soundType) {
    const auto index = static_cast<std::size_t>(soundType);
    engine::AudioSource* source = m_UISource.Get();
    if (index >= UIClips.size() || source == nullptr || UIClips[index] == nullptr) {
        return;
    }
    source->PlayOneShot(UIClips[index]);
}

void AudioManager::PlayWeaponEquipAudio(WeaponClassGroup classType) {
    const auto found = m_EquipSoundMap.find(classType);
    engine::AudioSource* source = m_UISource.Get();
    if (found == m_EquipSoundMap.end() || found->second.empty() || source == nullptr) {
        return;
    }
    const std::vector<engine::AudioClipPtr>& clips = found->second;
    source->PlayOneShot(clips[static_cast<std::size_t>(m_Random.Range(0, static_cast<int>(clips.size())))]);
}

bool AudioManager::IsVolumeOn() { return engine::AudioListener::Volume() > 0.0f; }

bool AudioManager::IsMusicOn() const {
    const engine::AudioSource* source = m_MusicSource.Get();
    return source != nullptr && source->Volume() > 0.0f;
}

bool AudioManager::IsAmbianceOn() const {
    const engine::AudioSource* source = m_AmbianceSource.Get();
    return source != nullptr && source->Volume() > 0.0f;
}

// The start-up keeps the game silent while it loads and applies the stored choice at its end (the
// switch has stored it by then), so a switch raised during the start-up is left to that end.
void AudioManager::OnToggleSound(bool on) {
    const bool startingUp = Managers::Instance() != nullptr && !Managers::GameInit();
    if (!startingUp) {
        engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
    }
}

// Off silences the ambiance at once. On leaves its volume to the ambiance's own fades, so that it
// is heard during waves only: the ambiance rises at once in a running wave, or at the next one.
void AudioManager::OnToggleAmbiance(bool on) {
    if (engine::AudioSource* source = m_AmbianceSource.Get(); source != nullptr && !on) {
        source->SetVolume(0.0f);
    }
}

} // namespace bulwark
