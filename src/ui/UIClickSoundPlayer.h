#pragma once

#include "audio/SoundType.h"

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace bulwark {

/// Plays its interface sound when the element it sits on is clicked.
class UIClickSoundPlayer final : public engine::Component, public engine::IPointerClickHandler {
public:
    SoundType m_SoundType = SoundType::PLASTIC;

    /// Plays `sound` through the audio manager of the registry; nothing without one.
    static void Play(SoundType sound);

    void OnPointerClick(engine::PointerEventData& data) override;
};

} // namespace bulwark
