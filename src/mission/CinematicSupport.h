#pragma once

#include "effects/ParticleSystem.h"

#include <glm/vec3.hpp>

#include <set>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace bulwark {
class TraceWriter;
/// A transform in the event trace: {"Transform": "<object name>"} (the boss entrance's payload).
void WriteTraceValue(TraceWriter& writer, const engine::Transform& transform);
} // namespace bulwark

namespace bulwark::cinematic {

/// Seconds the screen fader takes to cover or uncover the screen. The fader animates in real time,
/// so the cinematics wait for it in real time too: a fade never freezes under time scale 0.
inline constexpr float FADE_DURATION = 1.0f;

/// Raises "FADE_IN_SCREEN": the screen goes dark over FADE_DURATION.
void FadeIn();
/// Raises "FADE_OUT_SCREEN": the picture returns over FADE_DURATION.
void FadeOut();
/// Raises "UI_CANVAS_TRANSITION" with a canvas signature.
void CanvasTransition(std::string_view signature);

/// Finds an object by name in every loaded scene, inactive ones included; nullptr when absent.
[[nodiscard]] engine::SceneObject* FindAnywhere(std::string_view name);

/// Takes a hit effect from the object manager's pool, puts it at `position` and plays `effect`
/// there without sound. False (nothing played) when there is no object manager or its hit-effect
/// pool is not built.
bool PlayPooledEffect(ParticleSystem effect, const glm::vec3& position);

/// Logs one warning per missing piece of the scene, so a cinematic that runs without an object
/// says so once and then carries on without it.
class MissingLog {
public:
    explicit MissingLog(std::string owner) : m_Owner(std::move(owner)) {}
    /// Warns "<owner>: <what> is missing; <consequence>" the first time `what` is reported.
    void Report(std::string_view what, std::string_view consequence);
    [[nodiscard]] bool WasReported(std::string_view what) const { return m_Reported.count(std::string(what)) != 0; }

private:
    std::string m_Owner;
    std::set<std::string> m_Reported;
};

} // namespace bulwark::cinematic
