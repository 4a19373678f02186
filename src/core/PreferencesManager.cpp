/*
 * Keeps the player's settings in step between the preference store and the event bus. On creation
 * it subscribes to the settings events, and each handler writes its value under one key and saves
 * at once. OnStart then raises the stored values through LoadAll, after the subscriptions exist,
 * so the handlers here are among the listeners.
 */
#include "core/PreferencesManager.h"

#include "core/EventManager.h"
#include "core/events/UIEvents.h"

#include "engine/platform/Log.h"
#include "engine/prefs/Prefs.h"

namespace bulwark {

namespace {
// A switch is on only when its stored number equals ON; OFF, 0 and any other number read as off.
constexpr int ON = 1;
constexpr int OFF = -1;

bool IsOn(std::string_view key, int fallback) { return engine::Prefs::GetInt(key, fallback) == ON; }
} // namespace

bool PreferencesManager::IsMusicOn() { return IsOn(MUSIC_ENABLED_KEY, ON); }

void PreferencesManager::LoadAll() {
    // Without a stored language no event goes out, so OnLanguageChanged does not write a language
    // the player never chose.
    if (engine::Prefs::HasKey(LANGUAGE_KEY)) {
        EventManager::NotifyEvent<int>(UIEvents::UI_LANGUAGE_CHANGED, engine::Prefs::GetInt(LANGUAGE_KEY));
    }
    EventManager::NotifyEvent<bool>(UIEvents::UI_TOGGLE_SOUND, IsOn(MAIN_SOUND_ENABLED_KEY, ON));
    EventManager::NotifyEvent<bool>(UIEvents::UI_TOGGLE_MUSIC, IsOn(MUSIC_ENABLED_KEY, ON));
    // The fallback 0 is not ON, so ambiance reads as off until it is switched on, unlike sound and
    // music.
    EventManager::NotifyEvent<bool>(UIEvents::UI_TOGGLE_AMBIANCE, IsOn(AMBIANCE_ENABLED_KEY, 0));
    EventManager::NotifyEvent<float>(UIEvents::UI_MOUSE_SENSITIVITY_CHANGED,
                                     engine::Prefs::GetFloat(MOUSE_SENSITIVITY_KEY, DEFAULT_MOUSE_SENSITIVITY));
}

void PreferencesManager::SaveAll() {
    // Without a preference file (tests, tools) the settings live in memory only.
    if (engine::Prefs::Store().Path().empty()) {
        return;
    }
    if (const auto status = engine::Prefs::Save(); !status) {
        engine::Log::Warning("Settings not saved: {}", status.Error());
    }
}

void PreferencesManager::OnCreate() {
    m_Subscriptions = {
        EventManager::Subscribe(UIEvents::UI_MOUSE_SENSITIVITY_CHANGED, this, &PreferencesManager::OnMouseSensitivityChanged),
        EventManager::Subscribe(UIEvents::UI_TOGGLE_MUSIC, this, &PreferencesManager::OnToggleMusic),
        EventManager::Subscribe(UIEvents::UI_TOGGLE_AMBIANCE, this, &PreferencesManager::OnToggleAmbiance),
        EventManager::Subscribe(UIEvents::UI_TOGGLE_SOUND, this, &PreferencesManager::OnToggleSound),
        EventManager::Subscribe(UIEvents::UI_LANGUAGE_CHANGED, this, &PreferencesManager::OnLanguageChanged),
    };
}

void PreferencesManager::OnStart() { LoadAll(); }

// Dropping the subscriptions here keeps the bus from calling handlers of a destroyed component.
void PreferencesManager::OnDestroy() { m_Subscriptions.Reset(); }

void PreferencesManager::OnMouseSensitivityChanged(float value) {
    engine::Prefs::SetFloat(MOUSE_SENSITIVITY_KEY, value);
    SaveAll();
}

void PreferencesManager::OnToggleMusic(bool on) {
    engine::Prefs::SetInt(MUSIC_ENABLED_KEY, on ? ON : OFF);
    SaveAll();
}

void PreferencesManager::OnToggleAmbiance(bool on) {
    engine::Prefs::SetInt(AMBIANCE_ENABLED_KEY, on ? ON : OFF);
    SaveAll();
}

void PreferencesManager::OnToggleSound(bool on) {
    engine::Prefs::SetInt(MAIN_SOUND_ENABLED_KEY, on ? ON : OFF);
    SaveAll();
}

void PreferencesManager::OnLanguageChanged(int language) {
    engine::Prefs::SetInt(LANGUAGE_KEY, language);
    SaveAll();
}

} // namespace bulwark
