/*
 * Turns cameras and audio listeners on and off as events arrive, so that one view at a time has
 * the picture and the sound. Initialize looks the components up by object name, keeps them as
 * handles, applies the map state and then subscribes; after that the stage, abort and entrance
 * events drive the state methods. AllOff stores the weapon camera's state and
 * BackToGameAfterAnimation reads it, so they belong in that order.
 */
#include "mission/CameraTransitionController.h"

#include "core/EventManager.h"
#include "core/events/CinematicEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/StageEvents.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <string_view>

namespace bulwark {

namespace {

// The handle is empty both when no object has the name and when the object has no T, so one check
// covers both cases.
template <typename T>
engine::Handle<T> FindOn(std::string_view name) {
    engine::SceneObject* const object = engine::Engine::Get().Find(name);
    return engine::Handle<T>(object != nullptr ? object->GetComponent<T>() : nullptr);
}

} // namespace

void CameraTransitionController::Initialize() {
    m_MenuCamera = FindOn<engine::Camera>("MenuCamera");
    m_FPSCamera = FindOn<engine::Camera>("FPSCamera");
    m_WeaponCamera = FindOn<engine::Camera>("WeaponCamera");
    m_MenuAudioListener = FindOn<engine::AudioListener>("MenuCamera");
    m_FPSAudioListener = FindOn<engine::AudioListener>("FPSCamera");
    const auto report = [this](bool found, std::string_view what) {
        if (!found) {
            m_Missing.Report(what, "it is not switched");
        }
    };
    report(static_cast<bool>(m_MenuCamera), "the camera of \"MenuCamera\"");
    report(static_cast<bool>(m_FPSCamera), "the camera of \"FPSCamera\"");
    report(static_cast<bool>(m_WeaponCamera), "the camera of \"WeaponCamera\"");
    report(static_cast<bool>(m_MenuAudioListener), "the audio listener of \"MenuCamera\"");
    report(static_cast<bool>(m_FPSAudioListener), "the audio listener of \"FPSCamera\"");
    ToMap();
    // A repeated Initialize looks the components up again but keeps the existing subscriptions, so
    // no event is handled twice.
    if (!m_Subscriptions) {
        m_Subscriptions = {
            EventManager::Subscribe(StageEvents::STAGE_STARTED, this, &CameraTransitionController::ToGame),
            EventManager::Subscribe(MissionEvents::ABORT_GAME, this, &CameraTransitionController::ToMap),
            EventManager::Subscribe(CinematicEvents::WAVE_ENTRANCE_ANIMATION_STARTED, this, &CameraTransitionController::AllOff),
            EventManager::Subscribe(CinematicEvents::WAVE_ENTRANCE_ANIMATION_FINISHED, this,
                                    &CameraTransitionController::BackToGameAfterAnimation),
        };
    }
}

void CameraTransitionController::OnDestroy() { m_Subscriptions.Reset(); }

void CameraTransitionController::Enable(const engine::Handle<engine::Camera>& camera, bool enabled) {
    if (engine::Camera* const found = camera.Get()) {
        found->SetEnabled(enabled);
    }
}

void CameraTransitionController::Enable(const engine::Handle<engine::AudioListener>& listener, bool enabled) {
    if (engine::AudioListener* const found = listener.Get()) {
        found->SetEnabled(enabled);
    }
}

void CameraTransitionController::ToGame() {
    Enable(m_MenuCamera, false);
    Enable(m_FPSCamera, true);
    Enable(m_WeaponCamera, true);
    // The old listener goes off before the new one comes on, so this switch never has both
    // enabled.
    Enable(m_MenuAudioListener, false);
    Enable(m_FPSAudioListener, true);
}

void CameraTransitionController::ToMap() {
    Enable(m_MenuCamera, true);
    Enable(m_FPSCamera, false);
    Enable(m_WeaponCamera, false);
    Enable(m_FPSAudioListener, false);
    Enable(m_MenuAudioListener, true);
}

void CameraTransitionController::AllOff() {
    const engine::Camera* const weapon = m_WeaponCamera.Get();
    // Must be read before the switch-off below, or it would store false for every camera found.
    // Without a weapon camera it stores true, which Enable then ignores.
    m_WasWeaponCameraActive = weapon == nullptr || weapon->Enabled();
    Enable(m_MenuCamera, false);
    Enable(m_FPSCamera, false);
    Enable(m_WeaponCamera, false);
    // The first-person listener stays on although its camera is off, so the entrance is still
    // heard.
    Enable(m_FPSAudioListener, true);
    Enable(m_MenuAudioListener, false);
}

void CameraTransitionController::BackToGameAfterAnimation() {
    ToGame();
    // Overrules ToGame, which has just turned the weapon camera on: if it was off when the
    // entrance began, it goes off again here.
    Enable(m_WeaponCamera, m_WasWeaponCameraActive);
}

} // namespace bulwark
