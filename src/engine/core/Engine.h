#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/SceneOperation.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

/// Builds the contents of a scene; registered under the scene's name.
using SceneBuilder = std::function<void(Scene&)>;

/// The frame loop and everything that lives in it: scenes, time, routines and systems.
/// One Engine exists at a time (tests make one per test); `Engine::Get()` reaches it.
///
/// One frame (`Step`), in this order: input → physics steps (fixed 1/50 s of game time,
/// OnPhysicsStep, physics-step routines) → OnStart of new components → OnFrame → routines whose
/// waits are met → tweens → animation → navigation → OnLateFrame → render → end-of-frame routines →
/// deferred destroys.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this run. Asserts that one exists.
    [[nodiscard]] static Engine& Get();
    [[nodiscard]] static Engine* Current() noexcept;

    /// Runs exactly one frame whose real duration is `dt` seconds (>= 0; game time moves by
    /// dt × time scale, at most 1/3 s per frame).
    void Step(float dt);

    /// The scene that always stays loaded; objects created outside a scene builder go here.
    [[nodiscard]] Scene& RootScene() noexcept { return *m_Scenes.front(); }
    [[nodiscard]] const std::vector<std::unique_ptr<Scene>>& Scenes() const noexcept { return m_Scenes; }
    [[nodiscard]] Scene* FindScene(std::string_view name) const;
    /// Builds the root scene's contents with `builder` at once (start of the program).
    void BuildRootScene(const SceneBuilder& builder);

    void RegisterSceneBuilder(std::string name, SceneBuilder builder);
    [[nodiscard]] bool HasSceneBuilder(std::string_view name) const;
    /// Loads a registered scene beside the loaded ones, over a few frames; follow the operation.
    /// An unknown name fails at once with an error in the log.
    SceneOperation LoadSceneAdditive(const std::string& name);
    /// Unloads a loaded scene whole (its objects are destroyed at the end of the frame).
    SceneOperation UnloadScene(const std::string& name);

    /// Finds an active object anywhere in the loaded scenes: a plain name searches every object,
    /// a path ("Char/FPSCamera/WeaponCamera") starts at a root object.
    [[nodiscard]] SceneObject* Find(std::string_view path) const;
    /// The first component of type T in the loaded scenes (active objects only unless asked).
    template <typename T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& scene : m_Scenes) {
            for (const auto& root : scene->Roots()) {
                if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    /// Creates an active root object in the root scene.
    SceneObject& CreateObject(std::string name) { return RootScene().CreateObject(std::move(name)); }

    /// Destroys the object and its children at the end of the frame.
    void Destroy(SceneObject& object);
    /// Removes the component at the end of the frame.
    void Destroy(Component& component);

    /// Adds a system; it must outlive the engine or be removed first.
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);
    /// The engine's own system of type T (a service such as tweens or animation), made and added
    /// on first use; it lives as long as the engine. T is default-constructible.
    template <typename T>
    [[nodiscard]] T& GetOrAddSystem() {
        static_assert(std::is_base_of_v<EngineSystem, T>, "systems derive from engine::EngineSystem");
        for (const auto& owned : m_OwnedSystems) {
            if (T* found = dynamic_cast<T*>(owned.get())) {
                return *found;
            }
        }
        auto system = std::make_unique<T>();
        T& reference = *system;
        m_OwnedSystems.push_back(std::move(system));
        AddSystem(reference);
        return reference;
    }

    /// App went to the background (true) or came back (false): OnAppPause on active components.
    void NotifyAppPause(bool paused);
    /// The app is about to quit: OnAppQuit on active components.
    void NotifyAppQuit();
    /// Asks the app to end after the current frame (a quit button); the app's loop reads it and
    /// quits as on a closed window.
    void RequestQuit() noexcept { m_QuitRequested = true; }
    [[nodiscard]] bool QuitRequested() const noexcept { return m_QuitRequested; }

    [[nodiscard]] RoutineScheduler& Routines() noexcept { return m_Routines; }
    /// Starts a routine that belongs to no component (engine work such as scene loading).
    RoutineHandle StartRoutine(Routine routine) { return m_Routines.Start(std::move(routine), {}); }

    /// Fixed physics step in seconds of game time.
    static constexpr float FIXED_DELTA_TIME = 1.0f / 50.0f;
    /// Game time never moves by more than this in one frame.
    static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;

private:
    friend class Component;
    friend class SceneObject;

    // Lifecycle, driven by SceneObject and Component.
    void OnComponentAttached(Component& component);
    void ActivateHierarchy(SceneObject& object);
    void DeactivateHierarchy(SceneObject& object);
    void CreateAndEnable(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    [[nodiscard]] bool IsBuildingScene() const noexcept { return m_BuildDepth > 0; }
    void BuildScene(Scene& scene, const SceneBuilder& builder);

    void RunPhysicsSteps();
    void RunStarts();
    template <typename Hook>
    void RunComponentPhase(std::vector<Component*>& list, bool Component::*wants, Hook hook);
    void FlushDestroys();
    void DestroyNow(SceneObject& object);
    void ForEachActiveComponent(const std::function<void(Component&)>& visit);
    Routine LoadSceneRoutine(std::shared_ptr<SceneOperation::State> state);

    // First member, so owned systems go after everything that may still call them on teardown.
    std::vector<std::unique_ptr<EngineSystem>> m_OwnedSystems;
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    std::map<std::string, SceneBuilder, std::less<>> m_Builders;
    std::vector<EngineSystem*> m_Systems;
    RoutineScheduler m_Routines;
    std::vector<Component*> m_FrameComponents;
    std::vector<Component*> m_LateFrameComponents;
    std::vector<Component*> m_PhysicsComponents;
    std::vector<Handle<Component>> m_StartQueue;
    std::vector<Handle<SceneObject>> m_ObjectsToDestroy;
    std::vector<Handle<Component>> m_ComponentsToDestroy;
    std::vector<std::unique_ptr<Scene>> m_ScenesToDelete;
    std::vector<std::shared_ptr<SceneOperation::State>> m_UnloadStates;
    double m_PhysicsAccumulator = 0.0;
    int m_BuildDepth = 0;
    bool m_QuitRequested = false;
};

} // namespace engine
