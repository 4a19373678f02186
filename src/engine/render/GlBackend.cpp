/*
 * Turns one frame's camera passes, meshes, particles and overlay into OpenGL calls on the window's
 * context. The calls build on each other: BeginFrame stores the frame, BeginCamera picks the
 * framebuffer and leaves the mesh program bound with its camera, light and fog values, and
 * DrawMesh relies on that. DrawParticles switches program and puts the mesh one back, EndCamera
 * restores the blend state, and DrawOverlay then draws to the window before EndFrame swaps. State
 * carries what these steps share: the GL objects, copies of the current frame and pass, and a
 * record of whether blending is on.
 */
#include "engine/render/GlBackend.h"

#include "engine/render/GlResources.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Mesh.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace engine {

// Create takes stride and offsets from this struct, and offsetof needs standard layout. The 24
// bytes are three position floats (12), two uv floats (8) and four colour bytes (4), with no
// padding.
static_assert(std::is_standard_layout_v<ParticleVertex> && sizeof(ParticleVertex) == 24, "particle vertex layout");
// 36 bytes: position 8, uv 8, colour 4, local 8 and radial 8.
static_assert(std::is_standard_layout_v<OverlayVertex> && sizeof(OverlayVertex) == 36, "overlay vertex layout");

struct GlBackend::State {
    gl::Programs Programs;
    gl::Resources Resources;
    GLuint ParticleVao = 0;
    GLuint ParticleVbo = 0;
    GLuint ParticleIbo = 0;
    // How many quads the particle index buffer covers so far. It starts at 0, so the first
    // non-empty DrawParticles fills the buffer.
    std::size_t ParticleIndexQuads = 0;
    std::vector<std::uint32_t> ParticleIndices;
    // Copied in BeginCamera, because DrawParticles needs the view-projection matrix and camera
    // position again for its own program.
    CameraPass Pass;
    // The core profile does not draw without a bound vertex array, even when the shader reads no
    // attributes. The sky triangle uses this one.
    GLuint EmptyVao = 0;
    GLuint OverlayVao = 0;
    GLuint OverlayVbo = 0;
    GLuint OverlayIbo = 0;
    // One white pixel, bound for overlay batches without a texture: the shader multiplies texture
    // by vertex colour, so white leaves the colour as it is.
    GLuint White = 0;
    // Holds the bottom-up pixels in ReadFrame and keeps its capacity between calls.
    std::vector<std::uint8_t> Scratch;

    FrameInfo Frame;
    // Mirrors GL_BLEND during a camera pass. Code that switches blending without SetBlending must
    // bring this back in step, or a later SetBlending returns early with the wrong GL state.
    bool Blending = false;

    // Blending and depth writes change together. Blended surfaces are still tested against depth
    // but do not write it, so they cannot hide something drawn later behind them.
    void SetBlending(bool on) {
        if (on == Blending) {
            return;
        }
        Blending = on;
        if (on) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    }
};

// Needs the window's context to be current. The result is reset first and assigned last, so it is
// null after a failure.
Status GlBackend::Create(Window& window, std::unique_ptr<GlBackend>& backend) {
    backend.reset();
    auto state = std::make_unique<State>();
    if (Status built = state->Programs.Build(); !built) {
        return built;
    }
    glGenVertexArrays(1, &state->ParticleVao);
    glGenBuffers(1, &state->ParticleVbo);
    glGenBuffers(1, &state->ParticleIbo);
    // The vertex array must be bound before the lines below: it records the index buffer binding
    // and, for each attribute, the array buffer bound at that moment. Drawing later needs just
    // this one bind.
    glBindVertexArray(state->ParticleVao);
    glBindBuffer(GL_ARRAY_BUFFER, state->ParticleVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state->ParticleIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, Uv)));
    glEnableVertexAttribArray(2);
    // Normalized, so colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, Color)));
    glBindVertexArray(0);

    glGenVertexArrays(1, &state->EmptyVao);
    glGenVertexArrays(1, &state->OverlayVao);
    glGenBuffers(1, &state->OverlayVbo);
    glGenBuffers(1, &state->OverlayIbo);
    glBindVertexArray(state->OverlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, state->OverlayVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state->OverlayIbo);
    // The index passed here must match the layout location in the overlay vertex shader.
    const auto attribute = [](GLuint index, GLint count, GLenum type, GLboolean normalized, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, type, normalized, sizeof(OverlayVertex), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, GL_FALSE, offsetof(OverlayVertex, Position));
    attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(OverlayVertex, Uv));
    attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(OverlayVertex, Color));
    attribute(3, 2, GL_FLOAT, GL_FALSE, offsetof(OverlayVertex, Local));
    attribute(4, 2, GL_FLOAT, GL_FALSE, offsetof(OverlayVertex, Radial));
    glBindVertexArray(0);

    glGenTextures(1, &state->White);
    glBindTexture(GL_TEXTURE_2D, state->White);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps. With level 0 alone the texture would count as
    // incomplete, so a filter without mipmaps has to be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Our triangles wind so that cross(b - a, c - a) points outwards; in a left-handed world that
    // appears clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    // Alpha gets its own factors so that coverage adds up. Source alpha 0.5 over stored alpha 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75, whereas the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Pixel rows have no padding, which matches the width * 4 row size that ReadFrame and
    // EnsureTexture compute.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL keeps an error until it is asked for, so this single check covers the calls above, and
    // also an error still pending from before Create.
    if (const GLenum glError = glGetError(); glError != GL_NO_ERROR) {
        return Status::Fail(fmt::format("OpenGL set-up failed (error 0x{:x})", glError));
    }
    // The constructor is private, so std::make_unique cannot reach it.
    backend.reset(new GlBackend(window, std::move(state)));
    return Status::Ok();
}

// Keeps a reference to the window, which must therefore outlive the backend.
GlBackend::GlBackend(Window& window, std::unique_ptr<State> state) : m_Window(window), m_State(std::move(state)) {}

// The context must still be current here. After this body, destroying m_State runs the Resources
// destructor, which makes further GL delete calls.
GlBackend::~GlBackend() {
    State& s = *m_State;
    glDeleteTextures(1, &s.White);
    glDeleteBuffers(1, &s.OverlayVbo);
    glDeleteBuffers(1, &s.OverlayIbo);
    glDeleteVertexArrays(1, &s.OverlayVao);
    glDeleteVertexArrays(1, &s.EmptyVao);
    glDeleteBuffers(1, &s.ParticleVbo);
    glDeleteBuffers(1, &s.ParticleIbo);
    glDeleteVertexArrays(1, &s.ParticleVao);
    s.Programs.Delete();
}

int GlBackend::ScreenWidth() const noexcept { return m_Window.Width(); }

int GlBackend::ScreenHeight() const noexcept { return m_Window.Height(); }

void GlBackend::BeginFrame(const FrameInfo& frame) {
    State& s = *m_State;
    // Done before the frame's draws, so ids freed here can be taken by this frame's uploads.
    s.Resources.ReleaseQueued();
    s.Frame = frame;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.Width, frame.Height);
    // glClear obeys both the scissor box and the depth mask. Without these two resets a leftover
    // box would limit the clear, and a false mask would leave old depth values in place.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::BeginCamera(const CameraPass& pass) {
    State& s = *m_State;
    s.Pass = pass;
    // Comes before the bind below because EnsureTarget binds framebuffers itself while it creates
    // or resizes one.
    const GLuint framebuffer = pass.Target ? s.Resources.EnsureTarget(*pass.Target) : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(pass.ViewportX, pass.ViewportY, pass.ViewportWidth, pass.ViewportHeight);
    // Clears stay inside the camera's viewport.
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.ViewportX, pass.ViewportY, pass.ViewportWidth, pass.ViewportHeight);
    // Set directly instead of through SetBlending, which would skip the GL calls if the flag were
    // already false. This puts flag and GL in step whatever came before, and the depth clears
    // below need the mask on.
    s.Blending = false;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    const RenderSettings& settings = s.Frame.Settings;
    switch (pass.Clear) {
    case CameraClearFlags::Sky:
        // Colour needs no clear, since the sky triangle covers the whole viewport.
        glClear(GL_DEPTH_BUFFER_BIT);
        // With the depth test off nothing is written to depth either, so the sky stays behind all
        // that the camera draws next.
        glDisable(GL_DEPTH_TEST);
        // The sky triangle runs (-1,-1), (3,-1), (-1,3), which is counter-clockwise. With
        // clockwise as the front face, culling would remove it.
        glDisable(GL_CULL_FACE);
        glUseProgram(s.Programs.Sky.Program);
        glUniform3fv(s.Programs.Sky.Forward, 1, glm::value_ptr(pass.Forward));
        glUniform3fv(s.Programs.Sky.Right, 1, glm::value_ptr(pass.Right));
        glUniform3fv(s.Programs.Sky.Up, 1, glm::value_ptr(pass.Up));
        glUniform3fv(s.Programs.Sky.Zenith, 1, glm::value_ptr(settings.SkyZenithColor));
        glUniform3fv(s.Programs.Sky.Horizon, 1, glm::value_ptr(settings.SkyHorizonColor));
        glUniform3fv(s.Programs.Sky.Ground, 1, glm::value_ptr(settings.SkyGroundColor));
        glBindVertexArray(s.EmptyVao);
        // Three vertices without any buffer: the shader works out each corner from gl_VertexID.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        break;
    case CameraClearFlags::SolidColor:
        glClearColor(pass.BackgroundColor.r, pass.BackgroundColor.g, pass.BackgroundColor.b, pass.BackgroundColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::DepthOnly:
        // Keeps the colours already there while dropping their depth, so this camera's meshes land
        // on top of them.
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    // Both may be off at this point, from the sky above or from the overlay of the previous frame.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    const auto& m = s.Programs.Mesh;
    // Stays bound after this call. DrawMesh sets per-item uniforms without binding a program.
    glUseProgram(m.Program);
    glUniformMatrix4fv(m.ViewProjection, 1, GL_FALSE, glm::value_ptr(pass.ViewProjection));
    glUniform3fv(m.CameraPosition, 1, glm::value_ptr(pass.Position));
    glUniform3fv(m.ToLight, 1, glm::value_ptr(s.Frame.ToLight));
    glUniform3fv(m.LightColor, 1, glm::value_ptr(s.Frame.LightColor));
    glUniform3fv(m.Ambient, 1, glm::value_ptr(settings.AmbientColor));
    glUniform3fv(m.FogColor, 1, glm::value_ptr(settings.FogColor));
    const float fogLength = settings.FogEnd - settings.FogStart;
    const bool fog = settings.FogEnabled && fogLength > 0.0f;
    // The shader computes (distance - x) * y, clamped to 0..1. Start 10 and end 60 give (10,
    // 0.02), so distance 35 is half fogged. With fog off, or an end not beyond the start, y is 0
    // and the amount stays 0, which also avoids dividing by zero.
    glUniform2f(m.FogRange, fog ? settings.FogStart : 0.0f, fog ? 1.0f / fogLength : 0.0f);
}

// Must run between BeginCamera and EndCamera. The item's mesh and material are dereferenced
// unchecked, so both must be set.
void GlBackend::DrawMesh(const DrawItem& item) {
    State& s = *m_State;
    const gl::Resources::GlMesh& mesh = s.Resources.EnsureMesh(*item.Mesh);
    if (mesh.IndexCount == 0) {
        return;
    }
    const Material& material = *item.Material;
    // Transparent items do not write depth, so their result depends on call order. Items are drawn
    // as they come, without sorting here.
    s.SetBlending(material.IsTransparent());
    const auto& m = s.Programs.Mesh;
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: a scale of
    // (2, 1, 1) scales normals by (0.5, 1, 1). Their length may change, so the fragment shader
    // normalizes them.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.Model));
    glUniformMatrix4fv(m.Model, 1, GL_FALSE, glm::value_ptr(item.Model));
    glUniformMatrix3fv(m.NormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(m.Color, 1, glm::value_ptr(material.Color));
    glUniform3fv(m.Emissive, 1, glm::value_ptr(material.Emissive));
    glUniform2f(m.Flags, material.Unlit ? 1.0f : 0.0f, material.Fogged ? 1.0f : 0.0f);
    glBindVertexArray(mesh.Vao);
    glDrawElements(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr);
}

// Takes four vertices per quad, in order around its edge. Left-over vertices are not drawn: 10
// vertices make 2 quads.
void GlBackend::DrawParticles(std::span<const ParticleVertex> quads) {
    State& s = *m_State;
    const std::size_t quadCount = quads.size() / 4;
    if (quadCount == 0) {
        return;
    }
    if (quadCount > s.ParticleIndexQuads) {
        // The index list only grows; it is the same two triangles per quad every time.
        s.ParticleIndices.resize(quadCount * 6);
        for (std::size_t q = 0; q < quadCount; ++q) {
            const auto base = static_cast<std::uint32_t>(q * 4);
            // For q = 1 the base is 4, giving the triangles 4, 5, 6 and 4, 6, 7.
            const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::copy(std::begin(quad), std::end(quad), s.ParticleIndices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        s.ParticleIndexQuads = quadCount;
        // The index buffer binding belongs to the vertex array, so this bind makes the upload
        // reach the particle buffer and not the one of the last mesh.
        glBindVertexArray(s.ParticleVao);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.ParticleIndices.size() * sizeof(std::uint32_t)),
                     s.ParticleIndices.data(), GL_STATIC_DRAW);
    }
    s.SetBlending(true);
    // Lets quads show whichever way they wind.
    glDisable(GL_CULL_FACE);
    const auto& p = s.Programs.Particles;
    glUseProgram(p.Program);
    glUniformMatrix4fv(p.ViewProjection, 1, GL_FALSE, glm::value_ptr(s.Pass.ViewProjection));
    glUniform3fv(p.CameraPosition, 1, glm::value_ptr(s.Pass.Position));
    const RenderSettings& settings = s.Frame.Settings;
    glUniform3fv(p.FogColor, 1, glm::value_ptr(settings.FogColor));
    const float fogLength = settings.FogEnd - settings.FogStart;
    // Same fog values as in BeginCamera, so a change to one must be made in both.
    const bool fog = settings.FogEnabled && fogLength > 0.0f;
    glUniform2f(p.FogRange, fog ? settings.FogStart : 0.0f, fog ? 1.0f / fogLength : 0.0f);
    glBindVertexArray(s.ParticleVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.ParticleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(ParticleVertex)), quads.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT, nullptr);
    // Restores culling and the mesh program so that DrawMesh can follow. Blending stays on, and
    // the next SetBlending settles it.
    glEnable(GL_CULL_FACE);
    glUseProgram(s.Programs.Mesh.Program);
}

void GlBackend::EndCamera() {
    State& s = *m_State;
    // Also turns depth writes back on. The camera's framebuffer stays bound until the next
    // BeginCamera or DrawOverlay.
    s.SetBlending(false);
    glDisable(GL_SCISSOR_TEST);
}

void GlBackend::DrawOverlay(const Overlay& overlay) {
    State& s = *m_State;
    // Done before the empty check, so the window is the current framebuffer afterwards even if
    // there is nothing to draw.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, s.Frame.Width, s.Frame.Height);
    if (overlay.IsEmpty()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Bypasses SetBlending. The depth mask does not matter while the depth test is off, and the
    // flag is set to match at the end.
    glEnable(GL_BLEND);
    glUseProgram(s.Programs.Over.Program);
    glUniform2f(s.Programs.Over.ScreenSize, static_cast<float>(s.Frame.Width), static_cast<float>(s.Frame.Height));
    glUniform1i(s.Programs.Over.Texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.OverlayVao);
    // Orphan and refill: one upload of the whole list per frame.
    glBindBuffer(GL_ARRAY_BUFFER, s.OverlayVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.Vertices().size() * sizeof(OverlayVertex)),
                 overlay.Vertices().data(), GL_STREAM_DRAW);
    // Goes to the overlay's index buffer through the vertex array bound above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.Indices().size() * sizeof(std::uint32_t)),
                 overlay.Indices().data(), GL_STREAM_DRAW);
    for (const OverlayBatch& batch : overlay.Batches()) {
        if (batch.IndexCount == 0) {
            continue;
        }
        // Binds to unit 0, which was made active above and is the unit the shader samples.
        glBindTexture(GL_TEXTURE_2D, batch.Texture ? s.Resources.EnsureTexture(*batch.Texture) : s.White);
        if (batch.Clipped) {
            if (batch.Clip.IsEmpty()) {
                continue;
            }
            glEnable(GL_SCISSOR_TEST);
            // Rounds outwards so that partly covered pixels are kept: edges at 10.4 and 15.6
            // become 10 and 16, a box 6 wide. No y flip is needed, as overlay and scissor
            // coordinates both start at the bottom.
            const auto x0 = static_cast<GLint>(std::floor(batch.Clip.X));
            const auto y0 = static_cast<GLint>(std::floor(batch.Clip.Y));
            const auto x1 = static_cast<GLint>(std::ceil(batch.Clip.XMax()));
            const auto y1 = static_cast<GLint>(std::ceil(batch.Clip.YMax()));
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else {
            // Lifts the box that an earlier clipped batch may have set.
            glDisable(GL_SCISSOR_TEST);
        }
        // GL wants a byte offset while FirstIndex counts indices: 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.IndexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(batch.FirstIndex) * sizeof(std::uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    s.Blending = false;
}

// Call it before EndFrame, because the back buffer's contents are undefined after a swap. The
// output is width * height * 4 bytes.
bool GlBackend::ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    State& s = *m_State;
    width = s.Frame.Width;
    height = s.Frame.Height;
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    const auto rows = static_cast<std::size_t>(height);
    s.Scratch.resize(rowBytes * rows);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, s.Scratch.data());
    rgba.resize(s.Scratch.size());
    // GL reads bottom row first; images start at the top. The screen is opaque.
    for (std::size_t row = 0; row < rows; ++row) {
        std::memcpy(rgba.data() + row * rowBytes, s.Scratch.data() + (rows - 1 - row) * rowBytes, rowBytes);
    }
    // Alpha sits at bytes 3, 7, 11 and so on. Clears and blending may have left other values
    // there.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    // Also false if an earlier GL call left an error that has not been fetched yet.
    return glGetError() == GL_NO_ERROR;
}

void GlBackend::EndFrame() { m_Window.SwapBuffers(); }

} // namespace engine
