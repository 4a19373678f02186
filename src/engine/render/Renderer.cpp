/*
 * Turns the active scene components into calls on a RenderBackend, either the GL one or the null
 * one. OnRender orders the cameras and gathers the drawable meshes once into m_Candidates;
 * DrawCamera then culls that shared list afresh for each camera. The member vectors are scratch
 * space, refilled in place, and hold pointers that matter only during the frame that filled them.
 * Overlay quads and a screenshot request build up between frames and are used up by the next
 * OnRender.
 */
#include "engine/render/Renderer.h"

#include "engine/platform/Log.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// The six planes of a view-projection matrix, normals pointing inwards and unit length.
std::array<Vec4, 6> FrustumPlanes(const Mat4& viewProjection) {
    // GLM stores columns, so after transposing, m[i] is row i. A point is inside the left plane
    // when clip x + w >= 0, which is the dot product of row 3 + row 0 with the point; the other
    // planes follow the same pattern.
    const Mat4 m = glm::transpose(viewProjection);
    std::array<Vec4, 6> planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (Vec4& plane : planes) {
        // Dividing all four components by the normal's length makes the plane equation yield a
        // world-space distance, which SphereOutside compares with a radius.
        plane /= glm::length(Vec3(plane));
    }
    return planes;
}

bool SphereOutside(const std::array<Vec4, 6>& planes, const Vec3& center, float radius) {
    for (const Vec4& plane : planes) {
        // With radius 2, a centre 3 units behind a plane gives -3 < -2 and is culled, while 1 unit
        // behind is kept. A sphere near a frustum corner can pass all six tests and still be out
        // of view; that costs a draw but never hides a visible mesh.
        if (glm::dot(Vec3(plane), center) + plane.w < -radius) {
            return true;
        }
    }
    return false;
}

} // namespace

Status Renderer::CreateWindowed(Window& window, std::unique_ptr<Renderer>& renderer) {
    // Cleared first so that a failed creation leaves the caller with an empty pointer.
    renderer.reset();
    std::unique_ptr<GlBackend> backend;
    if (Status status = GlBackend::Create(window, backend); !status) {
        return status;
    }
    renderer = std::make_unique<Renderer>(std::move(backend));
    return Status::Ok();
}

std::unique_ptr<Renderer> Renderer::CreateHeadless() {
    return std::make_unique<Renderer>(std::make_unique<NullBackend>());
}

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : m_Backend(std::move(backend)) {}

Renderer::~Renderer() = default;

Status Renderer::RequestScreenshot(std::string path) {
    if (IsHeadless()) {
        return Status::Fail("screenshots need a window; this run is headless");
    }
    if (path.empty()) {
        return Status::Fail("screenshot path is empty");
    }
    // One path is kept, so a second request before the next render replaces the first.
    m_ScreenshotPath = std::move(path);
    return Status::Ok();
}

void Renderer::OnRender() {
    FrameInfo frame;
    frame.Width = m_Backend->ScreenWidth();
    frame.Height = m_Backend->ScreenHeight();
    frame.Settings = RenderSettings::Current();
    // Only the first active light is used as the sun. With no lights, FrameInfo keeps its own
    // defaults.
    if (const auto lights = Light::ActiveLights(); !lights.empty()) {
        const Light& sun = *lights.front();
        frame.ToLight = -sun.Direction();
        frame.LightColor = sun.Color() * sun.Intensity();
    }
    m_Stats = {};
    m_Backend->BeginFrame(frame);

    // Depth order, stable for equal depths; a handful of cameras, sorted without allocating.
    const auto active = Camera::ActiveCameras();
    m_Cameras.assign(active.begin(), active.end());
    for (std::size_t i = 1; i < m_Cameras.size(); ++i) {
        Camera* const camera = m_Cameras[i];
        std::size_t j = i;
        // The strict comparison keeps equal depths in their original order: depths 1, 0a, 0b
        // become 0a, 1, 0b and then 0a, 0b, 1.
        for (; j > 0 && m_Cameras[j - 1]->Depth() > camera->Depth(); --j) {
            m_Cameras[j] = m_Cameras[j - 1];
        }
        m_Cameras[j] = camera;
    }
    CollectCandidates();
    // Runs once, outside the camera loop, so that extra cameras do not advance the particles
    // again.
    ParticleEmitter::SimulateAll(Time::DeltaTime());
    for (const Camera* camera : m_Cameras) {
        DrawCamera(*camera);
    }

    m_Backend->DrawOverlay(m_Overlay);
    // Must be read before Clear empties the list.
    m_Stats.OverlayQuads = m_Overlay.QuadCount();
    m_Overlay.Clear();
    // The pixels are read back before EndFrame shows the frame, and after the overlay so that it
    // appears in the picture.
    if (ScreenshotPending()) {
        WriteScreenshot();
    }
    m_Backend->EndFrame();
}

void Renderer::CollectCandidates() {
    m_Candidates.clear();
    for (const MeshRenderer* renderer : MeshRenderer::ActiveRenderers()) {
        const Mesh* mesh = renderer->GetMesh().get();
        if (!mesh || mesh->Indices().empty()) {
            continue;
        }
        const SceneObject& object = renderer->GetSceneObject();
        const Mat4 model = object.GetTransform().LocalToWorldMatrix();
        // The length of each basis column is the scale along that axis. Taking the largest keeps
        // the sphere around the mesh under uneven scale: scale (1, 3, 2) with radius 2 gives 6.
        const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        m_Candidates.push_back({renderer, model, Vec3(model * Vec4(mesh->BoundsCenter(), 1.0f)),
                                mesh->BoundsRadius() * scale, object.Layer()});
    }
}

void Renderer::DrawCamera(const Camera& camera) {
    CameraPass pass;
    pass.Source = &camera;
    pass.Target = camera.TargetTexture().get();
    const Rect pixels = camera.PixelRect();
    pass.ViewportX = static_cast<int>(std::lround(pixels.X));
    pass.ViewportY = static_cast<int>(std::lround(pixels.Y));
    // Edges are rounded, not the width, so neighbouring viewports meet without a gap. Spans
    // 0..100.5 and 100.5..201 become 0..101 and 101..201, with widths 101 and 100.
    pass.ViewportWidth = static_cast<int>(std::lround(pixels.XMax())) - pass.ViewportX;
    pass.ViewportHeight = static_cast<int>(std::lround(pixels.YMax())) - pass.ViewportY;
    // Leaves before BeginCamera, so an empty viewport is neither counted nor in need of EndCamera.
    if (pass.ViewportWidth <= 0 || pass.ViewportHeight <= 0) {
        return;
    }
    pass.Clear = camera.ClearFlags();
    pass.BackgroundColor = camera.BackgroundColor();
    const Transform& transform = camera.GetTransform();
    const Quat rotation = transform.Rotation();
    pass.Position = transform.Position();
    pass.View = camera.ViewMatrix();
    pass.Projection = camera.ProjectionMatrix();
    pass.ViewProjection = pass.Projection * pass.View;
    // Right and Up are scaled to half the view's extent at distance 1, so Forward + x * Right + y
    // * Up with x and y in -1..1 spans the view. A 90 degree field of view with aspect 2 gives
    // lengths 2 and 1.
    const float tanHalf = std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
    pass.Forward = rotation * VEC3_FORWARD;
    pass.Right = rotation * VEC3_RIGHT * (tanHalf * camera.Aspect());
    pass.Up = rotation * VEC3_UP * tanHalf;
    ++m_Stats.Cameras;
    m_Backend->BeginCamera(pass);

    const std::array<Vec4, 6> planes = FrustumPlanes(pass.ViewProjection);
    m_Transparent.clear();
    for (std::size_t i = 0; i < m_Candidates.size(); ++i) {
        const Candidate& candidate = m_Candidates[i];
        if (!camera.DrawsLayer(candidate.Layer)) {
            continue;
        }
        if (SphereOutside(planes, candidate.Center, candidate.Radius)) {
            // Counted per camera: a mesh hidden from two cameras adds 2.
            ++m_Stats.Culled;
            continue;
        }
        const Material& material = candidate.Renderer->GetMaterial();
        if (material.IsTransparent()) {
            // Stores the index into m_Candidates, which does not change while cameras are drawn.
            m_Transparent.push_back({i, glm::distance(candidate.Center, pass.Position)});
            continue;
        }
        m_Backend->DrawMesh({candidate.Renderer->GetMesh().get(), &material, candidate.Model, candidate.Renderer});
        ++m_Stats.DrawCalls;
    }
    // Farthest first, so nearer surfaces blend over those behind them. Distance is measured to the
    // sphere's centre.
    std::sort(m_Transparent.begin(), m_Transparent.end(),
              [](const Transparent& a, const Transparent& b) { return a.Distance > b.Distance; });
    for (const Transparent& transparent : m_Transparent) {
        const Candidate& candidate = m_Candidates[transparent.Candidate];
        m_Backend->DrawMesh({candidate.Renderer->GetMesh().get(), &candidate.Renderer->GetMaterial(), candidate.Model,
                             candidate.Renderer});
        ++m_Stats.DrawCalls;
    }
    m_ParticleVertices.clear();
    ParticleEmitter::BuildBillboards(pass, camera.CullingMask(), m_ParticleVertices);
    if (!m_ParticleVertices.empty()) {
        m_Backend->DrawParticles(m_ParticleVertices);
        // Each billboard has four vertices, so 8 vertices count as 2 quads.
        m_Stats.ParticleQuads += m_ParticleVertices.size() / 4;
    }
    m_Backend->EndCamera();
}

void Renderer::WriteScreenshot() {
    const std::string path = std::move(m_ScreenshotPath);
    // A moved-from string has unspecified contents; clearing it ends the pending state, so a
    // failed screenshot is not retried every frame.
    m_ScreenshotPath.clear();
    int width = 0;
    int height = 0;
    if (!m_Backend->ReadFrame(m_ScreenshotPixels, width, height) || width <= 0 || height <= 0) {
        m_ScreenshotResult = Status::Fail(fmt::format("cannot read the frame for screenshot {}", path));
    } else if (!stbi_write_png(path.c_str(), width, height, 4, m_ScreenshotPixels.data(), width * 4)) {
        m_ScreenshotResult = Status::Fail(fmt::format("cannot write screenshot {}", path));
    } else {
        m_ScreenshotResult = Status::Ok();
        Log::Info("screenshot {}x{} written to {}", width, height, path);
        return;
    }
    // Only the two failure branches get here, since success returns above.
    Log::Error("{}", m_ScreenshotResult.Error());
}

} // namespace engine
