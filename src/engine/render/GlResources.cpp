/*
 * Keeps the GL objects behind meshes, textures and render targets in slot lists and hands them out
 * on demand. Each engine resource carries a slot with the owner's stamp, an id and the last
 * uploaded revision. The Ensure methods compare these: a foreign or empty slot gets new GL
 * objects, and a differing revision gets a new upload. ReleaseQueued closes the circle by deleting
 * the objects of released resources and freeing their ids for Allocate to give out again.
 */
#include "engine/render/GlResources.h"

#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace engine::gl {
namespace {

// Each backend instance stamps the resources it uploaded, so a resource seen by an earlier
// backend (another test, a recreated context) is uploaded afresh.
std::uint32_t NextBackendStamp() {
    // Counts without a lock, which relies on backends being made on one thread. The first stamp is
    // 1.
    static std::uint32_t stamp = 0;
    return ++stamp;
}

// 32 bytes: position 12, normal 12 and uv 8, as the attribute set-up in EnsureMesh expects.
static_assert(std::is_standard_layout_v<MeshVertex> && sizeof(MeshVertex) == 32, "mesh vertex layout");

} // namespace

Resources::Resources() : m_Stamp(NextBackendStamp()) {}

// Slots that were released hold the name 0, which the GL delete calls ignore, so they need no
// check.
Resources::~Resources() {
    for (const auto& mesh : m_Meshes) {
        glDeleteVertexArrays(1, &mesh.Vao);
        glDeleteBuffers(1, &mesh.Vbo);
        glDeleteBuffers(1, &mesh.Ibo);
    }
    for (const auto& texture : m_Textures) {
        glDeleteTextures(1, &texture.Texture);
    }
    // A target's colour texture has its own slot in m_Textures and was deleted in the loop above.
    for (const auto& target : m_Targets) {
        glDeleteFramebuffers(1, &target.Framebuffer);
        glDeleteRenderbuffers(1, &target.Depth);
    }
}

// The reference points into a vector, so a later call that adds a slot may invalidate it. Use it
// before asking for another mesh.
Resources::GlMesh& Resources::EnsureMesh(const engine::Mesh& mesh) {
    GpuResource::Slot& slot = mesh.GpuSlot();
    if (!Owns(mesh)) {
        // The recorded revision starts at 0, so a mesh whose own revision is not 0 gets its first
        // upload from the check below.
        slot = {m_Stamp, Allocate(m_Meshes, m_FreeMeshes), 0};
        // Ids start at 1 because 0 marks an empty slot in Owns, so id 1 is index 0.
        GlMesh& created = m_Meshes[slot.Id - 1];
        glGenVertexArrays(1, &created.Vao);
        glGenBuffers(1, &created.Vbo);
        glGenBuffers(1, &created.Ibo);
        glBindVertexArray(created.Vao);
        glBindBuffer(GL_ARRAY_BUFFER, created.Vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, created.Ibo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, Position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, Normal)));
        // Location 2 is filled although the mesh vertex shader reads just locations 0 and 1.
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, Uv)));
    }
    GlMesh& gl = m_Meshes[slot.Id - 1];
    if (slot.Revision != mesh.Revision()) {
        slot.Revision = mesh.Revision();
        // Needed before the index upload: the vertex array decides which index buffer
        // GL_ELEMENT_ARRAY_BUFFER means.
        glBindVertexArray(gl.Vao);
        glBindBuffer(GL_ARRAY_BUFFER, gl.Vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                     mesh.Vertices().data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                     mesh.Indices().data(), GL_STATIC_DRAW);
        // Stays 0 for a mesh without indices, which DrawMesh takes as a reason to skip it.
        gl.IndexCount = static_cast<GLsizei>(mesh.Indices().size());
    }
    return gl;
}

// Binds the texture just when it uploads, so a caller that wants it bound must bind the returned
// name itself.
GLuint Resources::EnsureTexture(const Texture& texture) {
    GpuResource::Slot& slot = texture.GpuSlot();
    if (!Owns(texture)) {
        slot = {m_Stamp, Allocate(m_Textures, m_FreeTextures), 0};
        glGenTextures(1, &m_Textures[slot.Id - 1].Texture);
    }
    const GLuint name = m_Textures[slot.Id - 1].Texture;
    if (slot.Revision != texture.Revision()) {
        slot.Revision = texture.Revision();
        glBindTexture(GL_TEXTURE_2D, name);
        // Both choices work without mipmaps, as level 0 is the one level uploaded.
        const GLint filter = texture.Filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A null pointer makes glTexImage2D reserve storage without filling it. Rendered textures
        // get their contents from drawing into them.
        const void* pixels = nullptr;
        if (!texture.IsRendered()) {
            // GL's first row is the bottom one; ours is the top one.
            const auto rowBytes = static_cast<std::size_t>(texture.Width()) * 4;
            const auto rows = static_cast<std::size_t>(texture.Height());
            m_Scratch.resize(rowBytes * rows);
            // Flips the image: with 3 rows, upload row 0 comes from source row 2.
            for (std::size_t row = 0; row < rows; ++row) {
                std::memcpy(m_Scratch.data() + row * rowBytes, texture.Pixels().data() + (rows - 1 - row) * rowBytes,
                            rowBytes);
            }
            pixels = m_Scratch.data();
        }
        // GL has read the pixels when this returns, so the next texture can reuse m_Scratch. The
        // name survives a change of size, so framebuffers that refer to it keep their attachment.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
    }
    return name;
}

GLuint Resources::EnsureTarget(const RenderTarget& target) {
    // Comes first because the texture needs its storage before it is attached below; without it
    // the framebuffer would be incomplete. It also runs for an unchanged target, to pick up a new
    // texture revision.
    const GLuint color = EnsureTexture(*target.ColorTexture());
    GpuResource::Slot& slot = target.GpuSlot();
    if (!Owns(target)) {
        slot = {m_Stamp, Allocate(m_Targets, m_FreeTargets), 0};
        GlTarget& created = m_Targets[slot.Id - 1];
        glGenFramebuffers(1, &created.Framebuffer);
        glGenRenderbuffers(1, &created.Depth);
    }
    GlTarget& gl = m_Targets[slot.Id - 1];
    // Runs on first use and after a change such as a resize. The depth buffer gets new storage
    // under its old name.
    if (slot.Revision != target.Revision()) {
        slot.Revision = target.Revision();
        glBindRenderbuffer(GL_RENDERBUFFER, gl.Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.Width(), target.Height());
        glBindFramebuffer(GL_FRAMEBUFFER, gl.Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl.Depth);
        // Failure is logged and the framebuffer is still returned. The revision is already stored,
        // so the message appears once per revision and not each frame.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("render target {}x{} is incomplete", target.Width(), target.Height());
        }
    }
    return gl.Framebuffer;
}

void Resources::ReleaseQueued() {
    GpuResource::TakeReleased(m_Released);
    for (const GpuResource::Released& released : m_Released) {
        // Ids are counted separately in each backend, so another backend's id would point at an
        // unrelated slot here.
        if (released.Backend != m_Stamp) {
            continue;
        }
        const std::uint32_t index = released.Id - 1;
        switch (released.Kind) {
        case GpuResourceKind::Mesh: {
            GlMesh& mesh = m_Meshes[index];
            glDeleteVertexArrays(1, &mesh.Vao);
            glDeleteBuffers(1, &mesh.Vbo);
            glDeleteBuffers(1, &mesh.Ibo);
            // Clears the names so that the destructor does not delete them again: GL may have
            // reused the numbers by then.
            mesh = {};
            // Allocate takes the last id freed first, so the slot list grows just when no free id
            // is left.
            m_FreeMeshes.push_back(released.Id);
            break;
        }
        case GpuResourceKind::Texture:
            glDeleteTextures(1, &m_Textures[index].Texture);
            m_Textures[index] = {};
            m_FreeTextures.push_back(released.Id);
            break;
        case GpuResourceKind::RenderTarget:
            // The colour texture is left alone, being a resource with a release of its own.
            glDeleteFramebuffers(1, &m_Targets[index].Framebuffer);
            glDeleteRenderbuffers(1, &m_Targets[index].Depth);
            m_Targets[index] = {};
            m_FreeTargets.push_back(released.Id);
            break;
        }
    }
}

} // namespace engine::gl
