#include "turrets/TurretSelector.h"

#include "audio/AudioManager.h"
#include "audio/SoundType.h"
#include "core/Managers.h"
#include "turrets/TurretSlot.h"

#include "engine/scene/SceneObject.h"

namespace bulwark {

void TurretSelector::OnStart() {
    if (TurretSlot* slot = GetSceneObject().GetComponentInParent<TurretSlot>()) {
        m_Callbacks.emplace_back([owner = engine::Handle<TurretSlot>(slot)] {
            if (owner) {
                owner->SelectTurret();
            }
        });
    }
}

void TurretSelector::OnPointerClick(engine::PointerEventData& /*data*/) {
    if (AudioManager* audio = Managers::AudioManager.Get()) {
        audio->PlayUIAudio(SoundType::SHORT);
    }
    for (const std::function<void()>& callback : m_Callbacks) {
        callback();
    }
}

} // namespace bulwark
