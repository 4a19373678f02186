#include "engine/render/Light.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<Light*>& Registry() {
    // Never destroyed: resources and components may go away during static destruction.
    static auto* lights = new std::vector<Light*>();
    return *lights;
}

} // namespace

Light::~Light() { Unregister(); }

Vec3 Light::Direction() const { return glm::normalize(GetTransform().Forward()); }

std::span<Light* const> Light::ActiveLights() noexcept { return Registry(); }

void Light::OnEnable() {
    if (!m_Registered) {
        Registry().push_back(this);
        m_Registered = true;
    }
}

void Light::OnDisable() { Unregister(); }

void Light::Unregister() noexcept {
    if (m_Registered) {
        std::erase(Registry(), this);
        m_Registered = false;
    }
}

} // namespace engine
