#pragma once

#include "core/EventSubscription.h"
#include "mission/CinematicSupport.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class AudioListener;
class Camera;
} // namespace engine

namespace bulwark {

/// Switches between the map (menu camera) and play (first-person and weapon cameras), and hands the
/// picture to a boss entrance's own camera while it runs.
class CameraTransitionController final : public engine::Component {
public:
    /// Finds the cameras and listeners, shows the map and starts listening. Called once by the
    /// bootstrap in the first frame after start-up.
    void Initialize();

    void ToGame();
    void ToMap();
    void AllOff();
    /// As ToGame, but the weapon camera takes the state it had when the entrance began.
    void BackToGameAfterAnimation();

protected:
    void OnDestroy() override;

private:
    static void Enable(const engine::Handle<engine::Camera>& camera, bool enabled);
    static void Enable(const engine::Handle<engine::AudioListener>& listener, bool enabled);

    engine::Handle<engine::Camera> m_MenuCamera;
    engine::Handle<engine::Camera> m_FPSCamera;
    engine::Handle<engine::Camera> m_WeaponCamera;
    engine::Handle<engine::AudioListener> m_MenuAudioListener;
    engine::Handle<engine::AudioListener> m_FPSAudioListener;
    bool m_WasWeaponCameraActive = true;
    cinematic::MissingLog m_Missing{"CameraTransitionController"};
    EventSubscriptions<4> m_Subscriptions;
};

} // namespace bulwark
