#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>
#include <span>

namespace engine {

/// Draws a mesh with a material at its object's transform, for every camera whose culling mask
/// holds the object's layer. Meshes are shared; the material belongs to this renderer, so a
/// colour change (a hit flash) touches only this object.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, const Material& material = {})
        : m_Mesh(std::move(mesh)), m_Material(material) {}
    MeshRenderer(const MeshRenderer&) = delete;
    MeshRenderer& operator=(const MeshRenderer&) = delete;
    ~MeshRenderer() override;

    /// nullptr draws nothing.
    [[nodiscard]] const std::shared_ptr<const Mesh>& GetMesh() const noexcept { return m_Mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) noexcept { m_Mesh = std::move(mesh); }
    [[nodiscard]] Material& GetMaterial() noexcept { return m_Material; }
    [[nodiscard]] const Material& GetMaterial() const noexcept { return m_Material; }
    void SetMaterial(const Material& material) noexcept { m_Material = material; }

    /// Active and enabled renderers (order not kept across removals).
    [[nodiscard]] static std::span<MeshRenderer* const> ActiveRenderers() noexcept;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister() noexcept;

    std::shared_ptr<const Mesh> m_Mesh;
    Material m_Material;
    // Place in the registry, for removal in constant time; -1 when not registered.
    std::ptrdiff_t m_RegistryIndex = -1;
};

} // namespace engine
