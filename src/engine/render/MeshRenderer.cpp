/*
 * Keeps a registry of enabled renderers in which adding and removing take constant time. Each
 * renderer remembers its own index, and that index must match its place in the vector.
 */
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace engine {
namespace {

std::vector<MeshRenderer*>& ActiveRendererList() {
    // Never destroyed: resources and components may go away during static destruction.
    static auto* renderers = new std::vector<MeshRenderer*>();
    return *renderers;
}

} // namespace

MeshRenderer::~MeshRenderer() { Unregister(); }

// The span is invalidated when a renderer is enabled or disabled during a walk.
std::span<MeshRenderer* const> MeshRenderer::ActiveRenderers() noexcept { return ActiveRendererList(); }

void MeshRenderer::OnEnable() {
    if (m_RegistryIndex < 0) {
        auto& registry = ActiveRendererList();
        m_RegistryIndex = static_cast<std::ptrdiff_t>(registry.size());
        registry.push_back(this);
    }
}

void MeshRenderer::OnDisable() { Unregister(); }

void MeshRenderer::Unregister() noexcept {
    if (m_RegistryIndex < 0) {
        return;
    }
    auto& registry = ActiveRendererList();
    const auto index = static_cast<std::size_t>(m_RegistryIndex);
    // The last entry fills the gap: removing A from [A, B, C] leaves [C, B]. If this renderer is
    // itself last, the final -1 must come after the index update.
    MeshRenderer* last = registry.back();
    registry[index] = last;
    last->m_RegistryIndex = m_RegistryIndex;
    registry.pop_back();
    m_RegistryIndex = -1;
}

} // namespace engine
