/*
 * Holds the GLSL sources for meshes, sky, overlay and particles, and turns them into linked
 * programs. Programs::Build sends each pair through LinkProgram and CompileShader, then stores the
 * uniform locations that the backend uses when drawing. Names and attribute locations tie the two
 * sides together: a uniform renamed in a source needs the same change in Build, and each layout
 * location must match the vertex arrays set up in C++.
 */
#include "engine/render/GlShaders.h"

#include <fmt/format.h>

#include <string>

namespace engine::gl {
namespace {

// Passes on the world position as well as the clip position, because the fragment shader measures
// fog distance in world space.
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

// Interpolated normals are not unit length, so they are normalized here, while uToLight is used as
// it comes and must already be a unit vector. Emissive is added after lighting, so it also shows
// on unlit surfaces, and before fog, so fog can cover it. Fog changes the colour and leaves alpha
// alone.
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

// Picks the colour by the height of the view direction. Upwards, the square root makes it leave
// the horizon colour quickly: y = 0.25 is already halfway to the zenith. Downwards, y = -0.1 is
// 60% ground colour, and from y = -1/6 on it is fully ground.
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

// Converts pixels to clip space: on a screen 800 wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5.
// Pixel y = 0 lands at -1, the bottom edge.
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

// For a radial fill, pixels past the filled angle are discarded. With fill 0.25 clockwise, the
// angles from the top to the right edge stay. A pixel on the right at mid-height has the angle TAU
// / 4, and counter-clockwise that turns into 3/4 TAU, so the same fill discards it and keeps the
// top-left quarter.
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

// Expects uv from 0 to 1 across the quad, so d is 0 at the centre, 1 at the middle of an edge and
// about 1.41 in a corner. Alpha is full up to 0.55 and fades to nothing at 1, which makes the
// sprite round. Nearly invisible pixels are discarded. Fog tints the colour but does not change
// alpha.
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

// Returns 0 on failure with GL's log in error, which is left untouched on success. The caller owns
// the returned shader.
GLuint CompileShader(GLenum type, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    // glCompileShader reports nothing by itself, so the status has to be asked for.
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to 1023 characters plus the terminating zero.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Returns 0 on failure, with the program's name put in front of the log so that the message tells
// which pair failed.
GLuint LinkProgram(const char* name, const char* vertex, const char* fragment, std::string& error) {
    const GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex, error);
    // Skipped if the vertex shader failed, so error keeps that first message.
    const GLuint fs = vs ? CompileShader(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!vs || !fs) {
        // The vertex shader may have compiled before the fragment shader failed, and nothing else
        // would delete it.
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
    // An attached shader is just marked here. GL frees it together with the program, so the
    // program is all that has to be kept.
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

} // namespace

Status Programs::Build() {
    std::string error;
    // Each step runs if the one before it succeeded and yields 0 otherwise. If the sky fails,
    // overlay and particles become 0 too, so testing the last program covers all four, and error
    // still holds the sky's message.
    Mesh.Program = LinkProgram("mesh", MESH_VERTEX, MESH_FRAGMENT, error);
    Sky.Program = Mesh.Program ? LinkProgram("sky", SKY_VERTEX, SKY_FRAGMENT, error) : 0;
    Over.Program = Sky.Program ? LinkProgram("overlay", OVERLAY_VERTEX, OVERLAY_FRAGMENT, error) : 0;
    Particles.Program = Over.Program ? LinkProgram("particles", PARTICLE_VERTEX, PARTICLE_FRAGMENT, error) : 0;
    if (!Particles.Program) {
        // Removes the programs that did link before the failure.
        Delete();
        return Status::Fail(fmt::format("cannot build the shaders: {}", error));
    }
    auto& m = Mesh;
    const GLuint mp = m.Program;
    // Locations are fixed once a program is linked, so looking them up here saves a search by name
    // per draw. An unknown name gives -1, and GL ignores uniform calls on -1 without an error, so
    // a misspelling shows up just as a missing effect.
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
    auto& s = Sky;
    s.Forward = glGetUniformLocation(s.Program, "uForward");
    s.Right = glGetUniformLocation(s.Program, "uRight");
    s.Up = glGetUniformLocation(s.Program, "uUp");
    s.Zenith = glGetUniformLocation(s.Program, "uZenith");
    s.Horizon = glGetUniformLocation(s.Program, "uHorizon");
    s.Ground = glGetUniformLocation(s.Program, "uGround");
    auto& o = Over;
    o.ScreenSize = glGetUniformLocation(o.Program, "uScreenSize");
    o.Texture = glGetUniformLocation(o.Program, "uTexture");

    auto& p = Particles;
    p.ViewProjection = glGetUniformLocation(p.Program, "uViewProjection");
    p.CameraPosition = glGetUniformLocation(p.Program, "uCameraPosition");
    p.FogColor = glGetUniformLocation(p.Program, "uFogColor");
    p.FogRange = glGetUniformLocation(p.Program, "uFogRange");
    return Status::Ok();
}

// glDeleteProgram ignores 0, so this also works on a set that was built part-way. The members are
// then reset, so a second call deletes nothing twice.
void Programs::Delete() {
    glDeleteProgram(Particles.Program);
    glDeleteProgram(Mesh.Program);
    glDeleteProgram(Sky.Program);
    glDeleteProgram(Over.Program);
    *this = {};
}

} // namespace engine::gl
