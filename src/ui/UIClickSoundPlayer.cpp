/*
 * Sends interface sounds to the registered audio manager; Play is static, so other code can use it
 * without a component.
 */
#include "ui/UIClickSoundPlayer.h"

#include "audio/AudioManager.h"
#include "core/Managers.h"

namespace bulwark {

void UIClickSoundPlayer::Play(SoundType sound) {
    if (AudioManager* audio = Managers::AudioManager.Get()) {
        audio->PlayUIAudio(sound);
    }
}

void UIClickSoundPlayer::OnPointerClick(engine::PointerEventData& /*data*/) { Play(m_SoundType); }

} // namespace bulwark
