#pragma once

// The GL backend's shader programs and their uniform locations. Engine-private.

#include "engine/platform/Status.h"

#include <epoxy/gl.h>

namespace engine::gl {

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

/// The four programs the backend draws with.
struct Programs {
    MeshProgram Mesh;
    SkyProgram Sky;
    OverlayProgram Over;
    ParticleProgram Particles;

    /// Compiles and links every program in the current context and looks up its uniforms. On
    /// failure no program is left and the error names the shader.
    [[nodiscard]] Status Build();
    /// Deletes the programs (in the context they were built in).
    void Delete();
};

} // namespace engine::gl
