#pragma once

#include "audio/SoundType.h"

#include "core/EventSubscription.h"
#include "core/ManagerBase.h"
#include "core/WeaponEnums.h"

#include "engine/audio/AudioClip.h"
#include "engine/platform/RandomStream.h"
#include "engine/scene/Handle.h"

#include <array>
#include <map>
#include <vector>

namespace engine {
class AudioSource;
}

namespace bulwark {

/// The game's sound outside the weapons and impacts: holds the music, ambiance and UI sources,
/// plays the interface and weapon-handling sounds, and applies the sound and ambiance switches.
/// The music and the ambiance play themselves (MusicController, AmbianceController).
class AudioManager final : public ManagerBase {
public:
    /// The music's and the ambiance's sources (set by the scene builder on the controllers' objects).
    engine::Handle<engine::AudioSource> m_MusicSource;
    engine::Handle<engine::AudioSource> m_AmbianceSource;
    /// UI clips, indexed by SoundType.
    std::array<engine::AudioClipPtr, SOUND_TYPE_COUNT> UIClips;
    /// The source of the UI and weapon-handling sounds (on the manager's object, added when it has none).
    engine::Handle<engine::AudioSource> m_UISource;
    /// The handling sounds of each weapon class group, heard during a reload.
    std::map<WeaponClassGroup, std::vector<engine::AudioClipPtr>> m_EquipSoundMap;

    engine::Routine Init() override;
    /// The manager's record: the current audio volume (a float).
    [[nodiscard]] std::any GetData() override;
    engine::Routine UpdateData(std::any data) override;

    /// Plays the UI clip of `soundType` once on the UI source; nothing for a value outside the list.
    void PlayUIAudio(SoundType soundType);
    /// Plays a random handling clip of `classType` once on the UI source; nothing for COUNT.
    void PlayWeaponEquipAudio(WeaponClassGroup classType);

    /// The global listener volume is above 0.
    [[nodiscard]] static bool IsVolumeOn();
    /// The music source plays above volume 0.
    [[nodiscard]] bool IsMusicOn() const;
    /// The ambiance source plays above volume 0.
    [[nodiscard]] bool IsAmbianceOn() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnToggleSound(bool on);
    void OnToggleAmbiance(bool on);

    float m_CurrentAudioVolume = 1.0f;
    EventSubscriptions<2> m_Subscriptions;
    /// Picks the handling variant; its own stream, so that sound never moves the game's random sequence.
    engine::RandomStream m_Random;
};

} // namespace bulwark
