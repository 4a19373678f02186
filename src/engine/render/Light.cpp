/*
 * Keeps the list of enabled lights that ActiveLights exposes. OnEnable appends, while OnDisable
 * and the destructor share Unregister, so a light destroyed while enabled leaves no dangling
 * pointer.
 */
#include "engine/render/Light.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<Light*>& ActiveLightList() {
    // Never destroyed: resources and components may go away during static destruction.
    static auto* lights = new std::vector<Light*>();
    return *lights;
}

} // namespace

Light::~Light() { Unregister(); }

Vec3 Light::Direction() const { return glm::normalize(GetTransform().Forward()); }

// The span views the live vector: enabling or disabling a light while walking it invalidates the
// walk.
std::span<Light* const> Light::ActiveLights() noexcept { return ActiveLightList(); }

void Light::OnEnable() {
    if (!m_Registered) {
        ActiveLightList().push_back(this);
        m_Registered = true;
    }
}

void Light::OnDisable() { Unregister(); }

void Light::Unregister() noexcept {
    if (m_Registered) {
        // Erasing keeps the remaining lights in the order they were enabled.
        std::erase(ActiveLightList(), this);
        m_Registered = false;
    }
}

} // namespace engine
