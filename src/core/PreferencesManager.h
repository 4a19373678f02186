#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"

#include <string_view>

namespace bulwark {

/// Connects the player's settings in the preference store to the event bus: a settings event
/// writes its value to the store; before its first frame it raises every stored setting once.
class PreferencesManager final : public engine::Component {
public:
    static constexpr std::string_view LANGUAGE_KEY = "LANGUAGE";
    static constexpr std::string_view MAIN_SOUND_ENABLED_KEY = "MAIN_SOUND_ENABLED";
    static constexpr std::string_view MUSIC_ENABLED_KEY = "MUSIC_ENABLED";
    static constexpr std::string_view AMBIANCE_ENABLED_KEY = "AMBIANCE_ENABLED";
    static constexpr std::string_view MOUSE_SENSITIVITY_KEY = "MOUSE_SENSITIVITY";

    /// Look sensitivity when the store has none.
    static constexpr float DEFAULT_MOUSE_SENSITIVITY = 0.22f;

    /// "MUSIC_ENABLED" (default 1) equals 1.
    [[nodiscard]] static bool IsMusicOn();
    /// Raises the events of the stored settings: language (only when stored), sound, music,
    /// ambiance, sensitivity.
    static void LoadAll();
    /// Writes the preference store to its file now; a failure is logged.
    static void SaveAll();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnMouseSensitivityChanged(float value);
    void OnToggleMusic(bool on);
    void OnToggleAmbiance(bool on);
    void OnToggleSound(bool on);
    void OnLanguageChanged(int language);

    EventSubscriptions<5> m_Subscriptions;
};

} // namespace bulwark
