/*
 * Fills a demo scene that exercises navigation, physics ray casts, audio, tweens and UI together.
 * The builder synthesises the sounds, then creates the field, the walking figures, a clickable
 * button, a light, a camera and the director object. After that the components drive the scene:
 * the director builds the navmesh at start, the wanderers choose targets on it, and the pointer
 * component recolours whichever figure lies under the mouse. The wanderers and the button share
 * one set of clips through a shared pointer.
 */
#include "scenes/ServicesDemoBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <array>
#include <memory>

namespace bulwark {
namespace {

using engine::Material;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr int FIGURE_COUNT = 12;
// Seconds between two footsteps of one figure while it walks.
constexpr float FOOTSTEP_INTERVAL = 0.45f;
// Targets lie within 18 units of the centre on x and z. The ground block reaches 22, so figures
// keep 4 units away from its edge.
constexpr float FIELD_HALF_SIZE = 18.0f;

// Used both to build the figures and to restore one the pointer has left, so the two uses must
// stay the same colour.
const Vec4 FIGURE_COLOUR{0.35f, 0.55f, 0.30f, 1.0f};
const Vec4 POINTED_COLOUR{0.95f, 0.35f, 0.20f, 1.0f};

// The clips of the demo, synthesised once for the scene.
struct DemoSounds {
    engine::AudioClipPtr click;
    std::vector<engine::AudioClipPtr> footsteps;
};

// A figure that walks from one random point of the field to the next, with footsteps.
class DemoWanderer : public engine::Component {
public:
    // The clips are shared and read-only, so the wanderers and the button's listener keep them
    // alive after the builder returns.
    explicit DemoWanderer(std::shared_ptr<const DemoSounds> sounds) : m_Sounds(std::move(sounds)) {}

    void OnStart() override {
        m_Agent = GetSceneObject().GetComponent<engine::NavAgent>();
        m_Audio = GetSceneObject().GetComponent<engine::AudioSource>();
        PickDestination();
    }

    void OnFrame() override {
        if (!m_Agent) {
            return;
        }
        // The distance counts only when no path is pending, so a request still being worked on is
        // not replaced by a new one. Arrival is taken at 0.6 units rather than at the exact point.
        if (!m_Agent->PathPending() && m_Agent->RemainingDistance() < 0.6f) {
            PickDestination();
        }
        // Runs down while the figure stands too. After a pause longer than the interval the timer
        // is already below zero, and the first step sounds as soon as the figure moves.
        m_StepTimer -= engine::Time::DeltaTime();
        const bool walking = glm::length(m_Agent->Velocity()) > 0.3f;
        if (walking && m_StepTimer <= 0.0f && m_Audio && !m_Sounds->footsteps.empty()) {
            // Set afresh rather than added to, so the overshoot of a slow frame is dropped and
            // steps are never closer than the interval.
            m_StepTimer = FOOTSTEP_INTERVAL;
            const int step = engine::Random::Range(0, static_cast<int>(m_Sounds->footsteps.size()));
            m_Audio->PlayOneShot(m_Sounds->footsteps[static_cast<std::size_t>(step)], 0.35f);
        }
    }

private:
    void PickDestination() {
        // The height is 0 because that is the top face of the ground block.
        const Vec3 target{engine::Random::Range(-FIELD_HALF_SIZE, FIELD_HALF_SIZE), 0.0f,
                          engine::Random::Range(-FIELD_HALF_SIZE, FIELD_HALF_SIZE)};
        static_cast<void>(m_Agent->SetDestination(target));
    }

    std::shared_ptr<const DemoSounds> m_Sounds;
    engine::NavAgent* m_Agent = nullptr;
    engine::AudioSource* m_Audio = nullptr;
    float m_StepTimer = 0.0f;
};

// Casts a ray from the main camera through the pointer each frame; the figure it hits turns red
// and a marker sits on the hit point.
class DemoPointer : public engine::Component {
public:
    // Looks the marker up by name among this object's own hierarchy; without it OnFrame does
    // nothing.
    void OnCreate() override { m_Marker = GetSceneObject().Find("Marker"); }

    void OnFrame() override {
        const engine::Camera* camera = engine::Camera::Main();
        if (!camera || !m_Marker) {
            return;
        }
        const Vec2 pointer = engine::Input::MousePosition();
        const engine::Ray ray = camera->ScreenPointToRay(Vec3(pointer, 0.0f));
        // The previous figure gets its colour back before the new cast. Otherwise the early return
        // on a miss would leave it red.
        if (auto* previous = m_Pointed.Get()) {
            previous->GetMaterial().Color = FIGURE_COLOUR;
        }
        m_Pointed.Reset();
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(ray.Origin, ray.Direction, hit)) {
            m_Marker->SetActive(false);
            return;
        }
        m_Marker->SetActive(true);
        m_Marker->GetTransform().SetPosition(hit.point);
        auto* renderer = hit.collider->GetSceneObject().GetComponent<engine::MeshRenderer>();
        // The ground and the obstacles have renderers and colliders too; the tag keeps them from
        // being recoloured, though the marker still lands on them.
        if (renderer && hit.collider->GetSceneObject().CompareTag("Figure")) {
            renderer->GetMaterial().Color = POINTED_COLOUR;
            m_Pointed = renderer;
        }
    }

private:
    engine::SceneObject* m_Marker = nullptr;
    engine::Handle<engine::MeshRenderer> m_Pointed;
};

// Builds the navmesh once the scene's colliders exist.
class DemoDirector : public engine::Component {
public:
    void OnStart() override {
        double milliseconds = 0.0;
        // A failed build is only logged, and the scene goes on running.
        if (engine::NavSystem::Get().BuildFromLoadedScenes({}, &milliseconds)) {
            engine::Log::Info("Demo navmesh built in {:.1f} ms", milliseconds);
        } else {
            engine::Log::Error("Demo navmesh could not be built");
        }
    }
};

// Mesh and collider take the same size, so what is seen, what the pointer's ray hits and what the
// navmesh is built from agree.
engine::SceneObject& AddBlock(engine::Scene& scene, std::string name, const Vec3& position, const Vec3& size,
                              const Vec4& colour, engine::NavigationSource source) {
    engine::SceneObject& block = scene.CreateObject(std::move(name));
    block.GetTransform().SetPosition(position);
    block.AddComponent<engine::MeshRenderer>(Mesh::Box(size), Material{.Color = colour});
    auto& collider = block.AddComponent<engine::BoxCollider>();
    collider.SetSize(size);
    collider.SetNavigationSource(source);
    return block;
}

void BuildField(engine::Scene& scene) {
    // Centred half a unit down with a height of 1, so the top face is at y = 0. The obstacles, 2
    // high and centred at y = 1, stand exactly on it.
    AddBlock(scene, "Ground", {0.0f, -0.5f, 0.0f}, {44.0f, 1.0f, 44.0f}, {0.34f, 0.38f, 0.26f, 1.0f},
             engine::NavigationSource::WALKABLE);
    const std::array<Vec3, 6> obstacles{{{-8, 1, 4}, {6, 1, -6}, {0, 1, 10}, {10, 1, 8}, {-10, 1, -10}, {3, 1, 0}}};
    for (const Vec3& position : obstacles) {
        AddBlock(scene, "Obstacle", position, {3.0f, 2.0f, 3.0f}, {0.55f, 0.45f, 0.35f, 1.0f},
                 engine::NavigationSource::OBSTACLE);
    }
}

void BuildFigures(engine::Scene& scene, const std::shared_ptr<const DemoSounds>& sounds) {
    // One mesh serves every figure, while each renderer is given its own material, so a single
    // figure can be recoloured.
    const auto body = Mesh::Capsule(0.4f, 1.8f);
    for (int i = 0; i < FIGURE_COUNT; ++i) {
        engine::SceneObject& figure = scene.CreateObject(fmt::format("Figure{}", i));
        figure.SetTag("Figure");
        // Spreads the figures evenly on a circle of radius 14, 30 degrees apart: figure 3 is a
        // quarter turn round, at x = 0, z = 14.
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / FIGURE_COUNT;
        figure.GetTransform().SetPosition({std::cos(angle) * 14.0f, 0.0f, std::sin(angle) * 14.0f});
        engine::SceneObject& shape = figure.CreateChild("Body");
        // The collider and renderer sit on this child, and the pointer checks the tag of the
        // collider's object, so the tag on the parent alone would not do.
        shape.SetTag("Figure");
        // Half the height of 1.8, which leaves the figure's own origin at its feet, where the
        // agent moves it.
        shape.GetTransform().SetLocalPosition({0.0f, 0.9f, 0.0f});
        shape.AddComponent<engine::MeshRenderer>(body, Material{.Color = FIGURE_COLOUR});
        auto& collider = shape.AddComponent<engine::CapsuleCollider>();
        collider.SetRadius(0.4f);
        collider.SetHeight(1.8f);
        figure.AddComponent<engine::NavAgent>().SetSpeed(2.5f);
        figure.AddComponent<engine::AudioSource>();
        figure.AddComponent<DemoWanderer>(sounds);
    }
}

void BuildButton(engine::Scene& scene, const std::shared_ptr<const DemoSounds>& sounds) {
    engine::SceneObject& canvasObject = scene.CreateObject("DemoCanvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::RectTransform::Of(canvasObject);

    engine::SceneObject& buttonObject = canvasObject.CreateChild("DemoButton");
    engine::RectTransform& rect = engine::RectTransform::Of(buttonObject);
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 90.0f});
    rect.SetSizeDelta({260.0f, 80.0f});
    buttonObject.AddComponent<engine::Image>().SetColor({0.85f, 0.55f, 0.15f, 1.0f});
    auto& button = buttonObject.AddComponent<engine::Button>();
    auto& audio = buttonObject.AddComponent<engine::AudioSource>();

    engine::SceneObject& label = buttonObject.CreateChild("Label");
    engine::RectTransform::Of(label).StretchToParent();
    auto& text = label.AddComponent<engine::Text>();
    text.SetText("Click me");
    text.SetFontSize(30.0f);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);

    // Bounce for ever; shake and count on every click.
    engine::Tween::Scale(buttonObject.GetTransform(), 1.08f, 0.6f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    // The count lives on the heap because the listener outlives this function; copies of the
    // listener would share it too.
    auto clicks = std::make_shared<int>(0);
    engine::Transform* transform = &buttonObject.GetTransform();
    // The references bind to the components themselves, not to this function's locals, so they
    // stay valid for as long as the button and its label exist.
    button.OnClick().AddListener([transform, &audio, &text, sounds, clicks] {
        ++*clicks;
        text.SetText(fmt::format("Clicked {}", *clicks));
        audio.PlayOneShot(sounds->click);
        // Shakes about z only, which keeps the button flat in its canvas. It changes rotation
        // while the bounce changes scale, so both can run at once.
        engine::Tween::ShakeRotation(*transform, 0.4f, Vec3(0.0f, 0.0f, 12.0f));
    });
}

} // namespace

void BuildServicesDemo(engine::Scene& scene) {
    auto sounds = std::make_shared<DemoSounds>();
    {
        // The library lasts only for this block; the clips needed later are held by the shared
        // sounds.
        const engine::ClipLibrary library = engine::ClipLibrary::Synthesize();
        sounds->click = library.Get("ui_click");
        sounds->footsteps = library.Group("footstep_");
    }
    BuildField(scene);
    BuildFigures(scene, sounds);
    BuildButton(scene, sounds);

    engine::SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({55.0f, 35.0f, 0.0f});
    sun.AddComponent<engine::Light>();

    engine::SceneObject& camera = scene.CreateObject("MainCamera");
    camera.SetTag("MainCamera");
    // From 24 up and tilted 40 degrees down, the view's centre line meets the ground about 28.6
    // units ahead, near z = -1.4, close to the middle of the field.
    camera.GetTransform().SetPosition({0.0f, 24.0f, -30.0f});
    camera.GetTransform().SetEulerAngles({40.0f, 0.0f, 0.0f});
    camera.AddComponent<engine::Camera>();

    engine::SceneObject& director = scene.CreateObject("DemoDirector");
    director.AddComponent<DemoDirector>();
    // Must be a child of this object under this exact name, since the pointer finds it that way,
    // and is created before that component is added. It has no collider, so the pointer's ray
    // cannot hit the marker itself.
    engine::SceneObject& marker = director.CreateChild("Marker");
    marker.AddComponent<engine::MeshRenderer>(Mesh::Sphere(0.25f),
                                              Material{.Color = {1.0f, 1.0f, 0.2f, 1.0f}, .Emissive = {0.8f, 0.8f, 0.1f}});
    director.AddComponent<DemoPointer>();
}

} // namespace bulwark
