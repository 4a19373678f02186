#include "audio/AudioManager.h"

#include "audio/GameSounds.h"

#include "core/NotImplementedError.h"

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
}

engine::Routine AudioManager::Init() {
    m_Status = ManagerStatus::LOADING;
    engine::Log::Info("Audio Manager Started (UI sounds only; music and ambiance are not built yet)");
    co_await engine::NextFrame();
    m_Status = ManagerStatus::STARTED;
}

std::any AudioManager::GetData() { return m_Volume; }

engine::Routine AudioManager::UpdateData(std::any /*data*/) { throw NotImplementedError("AudioManager::UpdateData"); }

void AudioManager::PlayUIAudio(SoundType soundType) {
    const auto index = static_cast<std::size_t>(soundType);
    engine::AudioSource* source = m_UISource.Get();
    if (index >= UIClips.size() || source == nullptr || UIClips[index] == nullptr) {
        return;
    }
    source->PlayOneShot(UIClips[index]);
}

} // namespace bulwark
