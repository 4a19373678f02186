#include "engine/render/GlBackend.h"

#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace engine {
namespace {

// ---- Shaders -------------------------------------------------------------------------------

constexpr const char* MESH_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* MESH_FRAGMENT = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform vec2 uFlags;        // x: unlit, y: fogged
uniform vec3 uCameraPosition;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;     // start, 1 / (end - start); 0 turns fog off
out vec4 oColor;
void main() {
    vec3 color = uColor.rgb;
    if (uFlags.x < 0.5) {
        float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
        color *= uAmbient + uLightColor * diffuse;
    }
    color += uEmissive;
    if (uFlags.y > 0.5) {
        float fog = clamp((distance(vWorldPosition, uCameraPosition) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
        color = mix(color, uFogColor, fog);
    }
    oColor = vec4(color, uColor.a);
}
)";

// A triangle covering the viewport; each pixel gets its world view direction.
constexpr const char* SKY_VERTEX = R"(#version 330 core
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
out vec3 vDirection;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vDirection = uForward + p.x * uRight + p.y * uUp;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

constexpr const char* SKY_FRAGMENT = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 oColor;
void main() {
    float y = normalize(vDirection).y;
    vec3 color = y >= 0.0 ? mix(uHorizon, uZenith, sqrt(y)) : mix(uHorizon, uGround, clamp(-y * 6.0, 0.0, 1.0));
    oColor = vec4(color, 1.0);
}
)";

constexpr const char* OVERLAY_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aRadial;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vRadial;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vRadial = aRadial;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* OVERLAY_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vRadial;      // x: fill amount, y: 0 none, 1 clockwise, 2 counter-clockwise
uniform sampler2D uTexture;
out vec4 oColor;
const float TAU = 6.28318530718;
void main() {
    if (vRadial.y > 0.5) {
        vec2 p = vLocal - 0.5;
        float angle = atan(p.x, p.y);   // 0 at the top, growing clockwise
        if (angle < 0.0) angle += TAU;
        if (vRadial.y > 1.5) angle = TAU - angle;
        if (angle > vRadial.x * TAU) discard;
    }
    oColor = texture(uTexture, vUv) * vColor;
}
)";

GLuint CompileShader(GLenum type, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint LinkProgram(const char* name, const char* vertex, const char* fragment, std::string& error) {
    const GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex, error);
    const GLuint fs = vs ? CompileShader(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!vs || !fs) {
        if (vs) {
            glDeleteShader(vs);
        }
        error = fmt::format("{} shader: {}", name, error);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        error = fmt::format("{} shader link: {}", name, log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Each backend instance stamps the resources it uploaded, so a resource seen by an earlier
// backend (another test, a recreated context) is uploaded afresh.
std::uint32_t NextBackendStamp() {
    static std::uint32_t stamp = 0;
    return ++stamp;
}

static_assert(std::is_standard_layout_v<MeshVertex> && sizeof(MeshVertex) == 32, "mesh vertex layout");
// Billboard particles: soft round sprites, coloured per vertex, fogged like meshes.
constexpr const char* PARTICLE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorldPosition;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorldPosition = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* PARTICLE_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorldPosition;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;
void main() {
    float d = length(vUv * 2.0 - 1.0);
    float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
    if (alpha <= 0.003) discard;
    float fog = clamp((distance(vWorldPosition, uCameraPosition) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    oColor = vec4(mix(vColor.rgb, uFogColor, fog), alpha);
}
)";

static_assert(std::is_standard_layout_v<ParticleVertex> && sizeof(ParticleVertex) == 24, "particle vertex layout");
static_assert(std::is_standard_layout_v<OverlayVertex> && sizeof(OverlayVertex) == 36, "overlay vertex layout");

} // namespace

struct GlBackend::State {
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
    struct MeshProgram {
        GLuint Program = 0;
        GLint Model, NormalMatrix, ViewProjection, Color, Emissive, Flags, CameraPosition, ToLight, LightColor,
            Ambient, FogColor, FogRange;
    };
    struct SkyProgram {
        GLuint Program = 0;
        GLint Forward, Right, Up, Zenith, Horizon, Ground;
    };
    struct OverlayProgram {
        GLuint Program = 0;
        GLint ScreenSize, Texture;
    };
    struct ParticleProgram {
        GLuint Program = 0;
        GLint ViewProjection, CameraPosition, FogColor, FogRange;
    };

    std::uint32_t Stamp = NextBackendStamp();
    MeshProgram Mesh;
    SkyProgram Sky;
    OverlayProgram Over;
    ParticleProgram Particles;
    GLuint ParticleVao = 0;
    GLuint ParticleVbo = 0;
    GLuint ParticleIbo = 0;
    std::size_t ParticleIndexQuads = 0;
    std::vector<std::uint32_t> ParticleIndices;
    CameraPass Pass;
    GLuint EmptyVao = 0;
    GLuint OverlayVao = 0;
    GLuint OverlayVbo = 0;
    GLuint OverlayIbo = 0;
    GLuint White = 0;

    // Slots by id - 1; freed ids are reused.
    std::vector<GlMesh> Meshes;
    std::vector<GlTexture> Textures;
    std::vector<GlTarget> Targets;
    std::vector<std::uint32_t> FreeMeshes;
    std::vector<std::uint32_t> FreeTextures;
    std::vector<std::uint32_t> FreeTargets;
    std::vector<GpuResource::Released> Released;
    std::vector<std::uint8_t> Scratch;

    FrameInfo Frame;
    bool Blending = false;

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
        return slot.Id != 0 && slot.Backend == Stamp;
    }

    GlMesh& EnsureMesh(const engine::Mesh& mesh) {
        GpuResource::Slot& slot = mesh.GpuSlot();
        if (!Owns(mesh)) {
            slot = {Stamp, Allocate(Meshes, FreeMeshes), 0};
            GlMesh& created = Meshes[slot.Id - 1];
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
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<const void*>(offsetof(MeshVertex, Uv)));
        }
        GlMesh& gl = Meshes[slot.Id - 1];
        if (slot.Revision != mesh.Revision()) {
            slot.Revision = mesh.Revision();
            glBindVertexArray(gl.Vao);
            glBindBuffer(GL_ARRAY_BUFFER, gl.Vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                         mesh.Vertices().data(), GL_STATIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                         mesh.Indices().data(), GL_STATIC_DRAW);
            gl.IndexCount = static_cast<GLsizei>(mesh.Indices().size());
        }
        return gl;
    }

    GLuint EnsureTexture(const Texture& texture) {
        GpuResource::Slot& slot = texture.GpuSlot();
        if (!Owns(texture)) {
            slot = {Stamp, Allocate(Textures, FreeTextures), 0};
            glGenTextures(1, &Textures[slot.Id - 1].Texture);
        }
        const GLuint name = Textures[slot.Id - 1].Texture;
        if (slot.Revision != texture.Revision()) {
            slot.Revision = texture.Revision();
            glBindTexture(GL_TEXTURE_2D, name);
            const GLint filter = texture.Filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            const void* pixels = nullptr;
            if (!texture.IsRendered()) {
                // GL's first row is the bottom one; ours is the top one.
                const auto rowBytes = static_cast<std::size_t>(texture.Width()) * 4;
                const auto rows = static_cast<std::size_t>(texture.Height());
                Scratch.resize(rowBytes * rows);
                for (std::size_t row = 0; row < rows; ++row) {
                    std::memcpy(Scratch.data() + row * rowBytes, texture.Pixels().data() + (rows - 1 - row) * rowBytes,
                                rowBytes);
                }
                pixels = Scratch.data();
            }
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         pixels);
        }
        return name;
    }

    GLuint EnsureTarget(const RenderTarget& target) {
        const GLuint color = EnsureTexture(*target.ColorTexture());
        GpuResource::Slot& slot = target.GpuSlot();
        if (!Owns(target)) {
            slot = {Stamp, Allocate(Targets, FreeTargets), 0};
            GlTarget& created = Targets[slot.Id - 1];
            glGenFramebuffers(1, &created.Framebuffer);
            glGenRenderbuffers(1, &created.Depth);
        }
        GlTarget& gl = Targets[slot.Id - 1];
        if (slot.Revision != target.Revision()) {
            slot.Revision = target.Revision();
            glBindRenderbuffer(GL_RENDERBUFFER, gl.Depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.Width(), target.Height());
            glBindFramebuffer(GL_FRAMEBUFFER, gl.Framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl.Depth);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                Log::Error("render target {}x{} is incomplete", target.Width(), target.Height());
            }
        }
        return gl.Framebuffer;
    }

    void ReleaseQueued() {
        GpuResource::TakeReleased(Released);
        for (const GpuResource::Released& released : Released) {
            if (released.Backend != Stamp) {
                continue;
            }
            const std::uint32_t index = released.Id - 1;
            switch (released.Kind) {
            case GpuResourceKind::Mesh: {
                GlMesh& mesh = Meshes[index];
                glDeleteVertexArrays(1, &mesh.Vao);
                glDeleteBuffers(1, &mesh.Vbo);
                glDeleteBuffers(1, &mesh.Ibo);
                mesh = {};
                FreeMeshes.push_back(released.Id);
                break;
            }
            case GpuResourceKind::Texture:
                glDeleteTextures(1, &Textures[index].Texture);
                Textures[index] = {};
                FreeTextures.push_back(released.Id);
                break;
            case GpuResourceKind::RenderTarget:
                glDeleteFramebuffers(1, &Targets[index].Framebuffer);
                glDeleteRenderbuffers(1, &Targets[index].Depth);
                Targets[index] = {};
                FreeTargets.push_back(released.Id);
                break;
            }
        }
    }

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

Status GlBackend::Create(Window& window, std::unique_ptr<GlBackend>& backend) {
    backend.reset();
    auto state = std::make_unique<State>();
    std::string error;
    state->Mesh.Program = LinkProgram("mesh", MESH_VERTEX, MESH_FRAGMENT, error);
    state->Sky.Program = state->Mesh.Program ? LinkProgram("sky", SKY_VERTEX, SKY_FRAGMENT, error) : 0;
    state->Over.Program = state->Sky.Program ? LinkProgram("overlay", OVERLAY_VERTEX, OVERLAY_FRAGMENT, error) : 0;
    state->Particles.Program =
        state->Over.Program ? LinkProgram("particles", PARTICLE_VERTEX, PARTICLE_FRAGMENT, error) : 0;
    if (!state->Particles.Program) {
        glDeleteProgram(state->Mesh.Program);
        glDeleteProgram(state->Sky.Program);
        glDeleteProgram(state->Over.Program);
        return Status::Fail(fmt::format("cannot build the shaders: {}", error));
    }
    auto& m = state->Mesh;
    const GLuint mp = m.Program;
    m.Model = glGetUniformLocation(mp, "uModel");
    m.NormalMatrix = glGetUniformLocation(mp, "uNormalMatrix");
    m.ViewProjection = glGetUniformLocation(mp, "uViewProjection");
    m.Color = glGetUniformLocation(mp, "uColor");
    m.Emissive = glGetUniformLocation(mp, "uEmissive");
    m.Flags = glGetUniformLocation(mp, "uFlags");
    m.CameraPosition = glGetUniformLocation(mp, "uCameraPosition");
    m.ToLight = glGetUniformLocation(mp, "uToLight");
    m.LightColor = glGetUniformLocation(mp, "uLightColor");
    m.Ambient = glGetUniformLocation(mp, "uAmbient");
    m.FogColor = glGetUniformLocation(mp, "uFogColor");
    m.FogRange = glGetUniformLocation(mp, "uFogRange");
    auto& s = state->Sky;
    s.Forward = glGetUniformLocation(s.Program, "uForward");
    s.Right = glGetUniformLocation(s.Program, "uRight");
    s.Up = glGetUniformLocation(s.Program, "uUp");
    s.Zenith = glGetUniformLocation(s.Program, "uZenith");
    s.Horizon = glGetUniformLocation(s.Program, "uHorizon");
    s.Ground = glGetUniformLocation(s.Program, "uGround");
    auto& o = state->Over;
    o.ScreenSize = glGetUniformLocation(o.Program, "uScreenSize");
    o.Texture = glGetUniformLocation(o.Program, "uTexture");

    auto& p = state->Particles;
    p.ViewProjection = glGetUniformLocation(p.Program, "uViewProjection");
    p.CameraPosition = glGetUniformLocation(p.Program, "uCameraPosition");
    p.FogColor = glGetUniformLocation(p.Program, "uFogColor");
    p.FogRange = glGetUniformLocation(p.Program, "uFogRange");
    glGenVertexArrays(1, &state->ParticleVao);
    glGenBuffers(1, &state->ParticleVbo);
    glGenBuffers(1, &state->ParticleIbo);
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Our triangles wind so that cross(b - a, c - a) points outwards; in a left-handed world that
    // appears clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (const GLenum glError = glGetError(); glError != GL_NO_ERROR) {
        return Status::Fail(fmt::format("OpenGL set-up failed (error 0x{:x})", glError));
    }
    backend.reset(new GlBackend(window, std::move(state)));
    return Status::Ok();
}

GlBackend::GlBackend(Window& window, std::unique_ptr<State> state) : m_Window(window), m_State(std::move(state)) {}

GlBackend::~GlBackend() {
    State& s = *m_State;
    for (const auto& mesh : s.Meshes) {
        glDeleteVertexArrays(1, &mesh.Vao);
        glDeleteBuffers(1, &mesh.Vbo);
        glDeleteBuffers(1, &mesh.Ibo);
    }
    for (const auto& texture : s.Textures) {
        glDeleteTextures(1, &texture.Texture);
    }
    for (const auto& target : s.Targets) {
        glDeleteFramebuffers(1, &target.Framebuffer);
        glDeleteRenderbuffers(1, &target.Depth);
    }
    glDeleteTextures(1, &s.White);
    glDeleteBuffers(1, &s.OverlayVbo);
    glDeleteBuffers(1, &s.OverlayIbo);
    glDeleteVertexArrays(1, &s.OverlayVao);
    glDeleteVertexArrays(1, &s.EmptyVao);
    glDeleteBuffers(1, &s.ParticleVbo);
    glDeleteBuffers(1, &s.ParticleIbo);
    glDeleteVertexArrays(1, &s.ParticleVao);
    glDeleteProgram(s.Particles.Program);
    glDeleteProgram(s.Mesh.Program);
    glDeleteProgram(s.Sky.Program);
    glDeleteProgram(s.Over.Program);
}

int GlBackend::ScreenWidth() const noexcept { return m_Window.Width(); }

int GlBackend::ScreenHeight() const noexcept { return m_Window.Height(); }

void GlBackend::BeginFrame(const FrameInfo& frame) {
    State& s = *m_State;
    s.ReleaseQueued();
    s.Frame = frame;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.Width, frame.Height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::BeginCamera(const CameraPass& pass) {
    State& s = *m_State;
    s.Pass = pass;
    const GLuint framebuffer = pass.Target ? s.EnsureTarget(*pass.Target) : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(pass.ViewportX, pass.ViewportY, pass.ViewportWidth, pass.ViewportHeight);
    // Clears stay inside the camera's viewport.
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.ViewportX, pass.ViewportY, pass.ViewportWidth, pass.ViewportHeight);
    s.Blending = false;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    const RenderSettings& settings = s.Frame.Settings;
    switch (pass.Clear) {
    case CameraClearFlags::Sky:
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glUseProgram(s.Sky.Program);
        glUniform3fv(s.Sky.Forward, 1, glm::value_ptr(pass.Forward));
        glUniform3fv(s.Sky.Right, 1, glm::value_ptr(pass.Right));
        glUniform3fv(s.Sky.Up, 1, glm::value_ptr(pass.Up));
        glUniform3fv(s.Sky.Zenith, 1, glm::value_ptr(settings.SkyZenithColor));
        glUniform3fv(s.Sky.Horizon, 1, glm::value_ptr(settings.SkyHorizonColor));
        glUniform3fv(s.Sky.Ground, 1, glm::value_ptr(settings.SkyGroundColor));
        glBindVertexArray(s.EmptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        break;
    case CameraClearFlags::SolidColor:
        glClearColor(pass.BackgroundColor.r, pass.BackgroundColor.g, pass.BackgroundColor.b, pass.BackgroundColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    const auto& m = s.Mesh;
    glUseProgram(m.Program);
    glUniformMatrix4fv(m.ViewProjection, 1, GL_FALSE, glm::value_ptr(pass.ViewProjection));
    glUniform3fv(m.CameraPosition, 1, glm::value_ptr(pass.Position));
    glUniform3fv(m.ToLight, 1, glm::value_ptr(s.Frame.ToLight));
    glUniform3fv(m.LightColor, 1, glm::value_ptr(s.Frame.LightColor));
    glUniform3fv(m.Ambient, 1, glm::value_ptr(settings.AmbientColor));
    glUniform3fv(m.FogColor, 1, glm::value_ptr(settings.FogColor));
    const float fogLength = settings.FogEnd - settings.FogStart;
    const bool fog = settings.FogEnabled && fogLength > 0.0f;
    glUniform2f(m.FogRange, fog ? settings.FogStart : 0.0f, fog ? 1.0f / fogLength : 0.0f);
}

void GlBackend::DrawMesh(const DrawItem& item) {
    State& s = *m_State;
    const State::GlMesh& mesh = s.EnsureMesh(*item.Mesh);
    if (mesh.IndexCount == 0) {
        return;
    }
    const Material& material = *item.Material;
    s.SetBlending(material.IsTransparent());
    const auto& m = s.Mesh;
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.Model));
    glUniformMatrix4fv(m.Model, 1, GL_FALSE, glm::value_ptr(item.Model));
    glUniformMatrix3fv(m.NormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(m.Color, 1, glm::value_ptr(material.Color));
    glUniform3fv(m.Emissive, 1, glm::value_ptr(material.Emissive));
    glUniform2f(m.Flags, material.Unlit ? 1.0f : 0.0f, material.Fogged ? 1.0f : 0.0f);
    glBindVertexArray(mesh.Vao);
    glDrawElements(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr);
}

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
            const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::copy(std::begin(quad), std::end(quad), s.ParticleIndices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        s.ParticleIndexQuads = quadCount;
        glBindVertexArray(s.ParticleVao);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.ParticleIndices.size() * sizeof(std::uint32_t)),
                     s.ParticleIndices.data(), GL_STATIC_DRAW);
    }
    s.SetBlending(true);
    glDisable(GL_CULL_FACE);
    const auto& p = s.Particles;
    glUseProgram(p.Program);
    glUniformMatrix4fv(p.ViewProjection, 1, GL_FALSE, glm::value_ptr(s.Pass.ViewProjection));
    glUniform3fv(p.CameraPosition, 1, glm::value_ptr(s.Pass.Position));
    const RenderSettings& settings = s.Frame.Settings;
    glUniform3fv(p.FogColor, 1, glm::value_ptr(settings.FogColor));
    const float fogLength = settings.FogEnd - settings.FogStart;
    const bool fog = settings.FogEnabled && fogLength > 0.0f;
    glUniform2f(p.FogRange, fog ? settings.FogStart : 0.0f, fog ? 1.0f / fogLength : 0.0f);
    glBindVertexArray(s.ParticleVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.ParticleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(ParticleVertex)), quads.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT, nullptr);
    glEnable(GL_CULL_FACE);
    glUseProgram(s.Mesh.Program);
}

void GlBackend::EndCamera() {
    State& s = *m_State;
    s.SetBlending(false);
    glDisable(GL_SCISSOR_TEST);
}

void GlBackend::DrawOverlay(const Overlay& overlay) {
    State& s = *m_State;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, s.Frame.Width, s.Frame.Height);
    if (overlay.IsEmpty()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glUseProgram(s.Over.Program);
    glUniform2f(s.Over.ScreenSize, static_cast<float>(s.Frame.Width), static_cast<float>(s.Frame.Height));
    glUniform1i(s.Over.Texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.OverlayVao);
    // Orphan and refill: one upload of the whole list per frame.
    glBindBuffer(GL_ARRAY_BUFFER, s.OverlayVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.Vertices().size() * sizeof(OverlayVertex)),
                 overlay.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.Indices().size() * sizeof(std::uint32_t)),
                 overlay.Indices().data(), GL_STREAM_DRAW);
    for (const OverlayBatch& batch : overlay.Batches()) {
        if (batch.IndexCount == 0) {
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, batch.Texture ? s.EnsureTexture(*batch.Texture) : s.White);
        if (batch.Clipped) {
            if (batch.Clip.IsEmpty()) {
                continue;
            }
            glEnable(GL_SCISSOR_TEST);
            const auto x0 = static_cast<GLint>(std::floor(batch.Clip.X));
            const auto y0 = static_cast<GLint>(std::floor(batch.Clip.Y));
            const auto x1 = static_cast<GLint>(std::ceil(batch.Clip.XMax()));
            const auto y1 = static_cast<GLint>(std::ceil(batch.Clip.YMax()));
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.IndexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(batch.FirstIndex) * sizeof(std::uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    s.Blending = false;
}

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
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    return glGetError() == GL_NO_ERROR;
}

void GlBackend::EndFrame() { m_Window.SwapBuffers(); }

} // namespace engine
