#pragma once

// The GL objects of meshes, textures and render targets: uploaded on first use, updated when
// their revision changes, deleted when the resource is released. Engine-private.

#include "engine/render/GpuResource.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace engine {

class Mesh;
class RenderTarget;
class Texture;

namespace gl {

/// The GL objects one backend made, in slots by resource id. Main thread, with its context current.
class Resources {
public:
    struct GlMesh {
        GLuint Vao = 0;
        GLuint Vbo = 0;
        GLuint Ibo = 0;
        GLsizei IndexCount = 0;
    };
    struct GlTexture {
        GLuint Texture = 0;
    };
    struct GlTarget {
        GLuint Framebuffer = 0;
        GLuint Depth = 0;
    };

    Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;
    /// Deletes every GL object still held (in the context they were made in).
    ~Resources();

    /// The mesh's GL buffers, uploaded if new to this backend or changed.
    GlMesh& EnsureMesh(const engine::Mesh& mesh);
    /// The texture's GL name, uploaded if new to this backend or changed.
    GLuint EnsureTexture(const Texture& texture);
    /// The target's framebuffer, made or resized as needed.
    GLuint EnsureTarget(const RenderTarget& target);
    /// Deletes the GL objects of resources released since the last call.
    void ReleaseQueued();

private:
    template <typename T>
    static std::uint32_t Allocate(std::vector<T>& slots, std::vector<std::uint32_t>& free) {
        if (!free.empty()) {
            const std::uint32_t id = free.back();
            free.pop_back();
            return id;
        }
        slots.emplace_back();
        return static_cast<std::uint32_t>(slots.size());
    }

    [[nodiscard]] bool Owns(const GpuResource& resource) const {
        const GpuResource::Slot& slot = resource.GpuSlot();
        return slot.Id != 0 && slot.Backend == m_Stamp;
    }

    std::uint32_t m_Stamp;
    // Slots by id - 1; freed ids are reused.
    std::vector<GlMesh> m_Meshes;
    std::vector<GlTexture> m_Textures;
    std::vector<GlTarget> m_Targets;
    std::vector<std::uint32_t> m_FreeMeshes;
    std::vector<std::uint32_t> m_FreeTextures;
    std::vector<std::uint32_t> m_FreeTargets;
    std::vector<GpuResource::Released> m_Released;
    std::vector<std::uint8_t> m_Scratch;
};

} // namespace gl
} // namespace engine
