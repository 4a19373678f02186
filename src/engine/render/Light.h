#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <span>

namespace engine {

/// The sun: a directional light shining along its object's Forward. The renderer uses the first
/// active and enabled light (one sun per scene); without one, surfaces get the ambient term only.
class Light : public Component {
public:
    Light() = default;
    Light(const Light&) = delete;
    Light& operator=(const Light&) = delete;
    ~Light() override;

    /// Linear RGB in 0..1.
    [[nodiscard]] const Vec3& Color() const noexcept { return m_Color; }
    void SetColor(const Vec3& color) noexcept { m_Color = color; }
    /// Multiplies the colour [Limit: >= 0].
    [[nodiscard]] float Intensity() const noexcept { return m_Intensity; }
    void SetIntensity(float intensity) noexcept { m_Intensity = intensity < 0.0f ? 0.0f : intensity; }
    /// Unit vector the light travels along (world space).
    [[nodiscard]] Vec3 Direction() const;

    /// Active and enabled lights, in the order they were enabled.
    [[nodiscard]] static std::span<Light* const> ActiveLights() noexcept;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister() noexcept;

    Vec3 m_Color{1.0f, 0.96f, 0.88f};
    float m_Intensity = 1.0f;
    bool m_Registered = false;
};

} // namespace engine
