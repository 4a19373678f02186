#pragma once

#include "audio/SoundType.h"

#include "core/ManagerBase.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Handle.h"

#include <array>

namespace engine {
class AudioSource;
}

namespace bulwark {

/// Sound effects, music and ambiance. Plays the interface sounds on its UI source today; music,
/// ambiance and the sound switches are not built yet and its start-up says so.
class AudioManager final : public ManagerBase {
public:
    /// UI clips, indexed by SoundType.
    std::array<engine::AudioClipPtr, SOUND_TYPE_COUNT> UIClips;
    /// The source of the UI sounds (on the manager's object, added when it has none).
    engine::Handle<engine::AudioSource> m_UISource;

    engine::Routine Init() override;
    [[nodiscard]] std::any GetData() override;
    engine::Routine UpdateData(std::any data) override;

    /// Plays the UI clip of `soundType` once on the UI source; nothing for a value outside the list.
    void PlayUIAudio(SoundType soundType);

protected:
    void OnCreate() override;

private:
    float m_Volume = 1.0f;
};

} // namespace bulwark
