/*
 * Runs the scenes, objects and components of a program frame by frame. Step fixes the order:
 * input, physics steps, first starts, frame hooks, tweens, animation, navigation, late hooks,
 * rendering, then removal. A component gets OnCreate and OnEnable through CreateAndEnable and
 * waits in a queue for RunStarts; components of a scene being built are held back until the
 * builder returns. Destroy only marks and queues, and FlushDestroys does the removal. Hooks may
 * call back into the engine, so loops go by index or through handles and check state again before
 * each call.
 */
#include "engine/core/Engine.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

Engine* s_Engine = nullptr;

// Physics catches up at most this many steps per frame; the rest of a long frame is dropped rather
// than spiralling into ever longer frames.
constexpr int MAX_PHYSICS_STEPS_PER_FRAME = 8;
// Components started in OnStart get their own OnStart in the same frame, up to this depth.
constexpr int MAX_START_PASSES = 16;

// Lists the object before its children, inactive ones included. The pointers hold only while the
// tree stays as it is, so callers that run hooks convert them to handles or finish with them
// first.
void CollectHierarchy(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (const auto& child : object.Children()) {
        CollectHierarchy(*child, out);
    }
}

} // namespace

Engine::Engine() {
    assert(!s_Engine && "only one Engine exists at a time");
    s_Engine = this;
    Time::Reset();
    m_Scenes.push_back(std::make_unique<Scene>("Root"));
}

Engine::~Engine() {
    // Destroy only queues, so the root lists do not change under these loops. The flush then runs
    // OnDisable and OnDestroy while the scenes still exist.
    for (const auto& scene : m_Scenes) {
        for (const auto& root : scene->Roots()) {
            Destroy(*root);
        }
    }
    FlushDestroys();
    m_Routines.StopAll();
    m_Scenes.clear();
    // Cleared last, so that hooks run during the teardown can still reach the engine through Get.
    s_Engine = nullptr;
}

Engine& Engine::Get() {
    assert(s_Engine && "no Engine exists");
    return *s_Engine;
}

Engine* Engine::Current() noexcept { return s_Engine; }

void Engine::Step(float dt) {
    Time::BeginFrame(dt);
    m_Routines.BeginFrame(Time::FrameCount());

    // The size is read again on each pass, so a system added by a hook already takes part in the
    // current phase.
    for (std::size_t i = 0; i < m_Systems.size(); ++i) {
        EngineSystem* system = m_Systems[i]; // by index: a hook may add a system (made on first use)
        system->OnInput();
    }
    RunPhysicsSteps();
    // Comes after physics, so a newly enabled component gets OnStart before its first OnFrame, and
    // its first OnPhysicsStep in a later frame.
    RunStarts();
    RunComponentPhase(m_FrameComponents, &Component::m_WantsFrame, [](Component& c) { c.OnFrame(); });
    m_Routines.RunFrameWaits();
    for (std::size_t i = 0; i < m_Systems.size(); ++i) {
        EngineSystem* system = m_Systems[i];
        system->OnTweens();
    }
    for (std::size_t i = 0; i < m_Systems.size(); ++i) {
        EngineSystem* system = m_Systems[i];
        system->OnAnimation();
    }
    for (std::size_t i = 0; i < m_Systems.size(); ++i) {
        EngineSystem* system = m_Systems[i];
        system->OnNavigation();
    }
    // Late hooks see the results of this frame's tweens, animation and navigation, and can still
    // change what is rendered.
    RunComponentPhase(m_LateFrameComponents, &Component::m_WantsLateFrame,
                      [](Component& c) { c.OnLateFrame(); });
    for (std::size_t i = 0; i < m_Systems.size(); ++i) {
        EngineSystem* system = m_Systems[i];
        system->OnRender();
    }
    m_Routines.RunEndOfFrame();
    for (std::size_t i = 0; i < m_Systems.size(); ++i) {
        EngineSystem* system = m_Systems[i];
        system->OnFrameEnd();
    }
    // Removal waits until here, so objects destroyed by a hook stay in memory for the rest of the
    // frame.
    FlushDestroys();
}

// Turns variable frame times into steps of fixed length and carries the remainder over. If the
// fixed step were 0.02 s, a frame of 0.05 s would run two steps and leave 0.01 s for the next
// frame.
void Engine::RunPhysicsSteps() {
    m_PhysicsAccumulator += Time::DeltaTime();
    int steps = 0;
    while (m_PhysicsAccumulator >= FIXED_DELTA_TIME) {
        // Reached only when a ninth step is due. After exactly eight steps the loop ends by itself
        // and the remainder is kept.
        if (steps == MAX_PHYSICS_STEPS_PER_FRAME) {
            m_PhysicsAccumulator = 0.0;
            break;
        }
        ++steps;
        m_PhysicsAccumulator -= FIXED_DELTA_TIME;
        for (std::size_t i = 0; i < m_Systems.size(); ++i) {
            EngineSystem* system = m_Systems[i];
            system->OnPhysicsStep(FIXED_DELTA_TIME);
        }
        RunComponentPhase(m_PhysicsComponents, &Component::m_WantsPhysicsStep,
                          [](Component& c) { c.OnPhysicsStep(); });
        m_Routines.RunPhysicsStep();
    }
}

void Engine::RunStarts() {
    for (int pass = 0; pass < MAX_START_PASSES && !m_StartQueue.empty(); ++pass) {
        // OnStart may enable more components, which queue for the next pass while this list stays
        // unchanged. What is left after the last pass waits for the next frame.
        std::vector<Handle<Component>> queue;
        queue.swap(m_StartQueue);
        for (const Handle<Component>& handle : queue) {
            Component* component = handle.Get();
            if (!component || component->m_PendingDestroy) {
                continue;
            }
            // Cleared before the enabled check below; otherwise EnableComponent would take a
            // skipped component as still queued and it would never start.
            component->m_StartQueued = false;
            // A component disabled before its first frame is queued again when it is enabled.
            if (!component->m_IsEnabledNow || component->m_Started) {
                continue;
            }
            // Set before the call, so a component that disables and enables itself inside OnStart
            // is not queued a second time.
            component->m_Started = true;
            component->OnStart();
        }
    }
}

// Calls one hook on the components of a phase list. During a phase the list only grows, since
// FlushDestroys does the erasing, and access by index survives a reallocation when a hook adds a
// component.
template <typename Hook>
void Engine::RunComponentPhase(std::vector<Component*>& list, bool Component::*wants, Hook hook) {
    // Components added during the phase run from the next frame on.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        // Checked right before each call, because a hook earlier in the list may have disabled or
        // destroyed this component.
        if (component->*wants && component->m_IsEnabledNow && component->m_Started &&
            !component->m_PendingDestroy) {
            hook(*component);
        }
    }
}

// Skipped components are woken later: by BuildScene once the builder returns, or by
// ActivateHierarchy when their object becomes active.
void Engine::OnComponentAttached(Component& component) {
    if (IsBuildingScene() || !component.m_Owner->ActiveInHierarchy()) {
        return;
    }
    CreateAndEnable(component);
}

// OnCreate runs once, even for a component that is switched off, as soon as its object is active.
// The phase lists are joined at the same moment, so a component never created is in none of them.
void Engine::CreateAndEnable(Component& component) {
    if (!component.m_Created) {
        // Set before OnCreate, so a hook that leads back here does not create the component twice.
        component.m_Created = true;
        m_FrameComponents.push_back(&component);
        m_LateFrameComponents.push_back(&component);
        m_PhysicsComponents.push_back(&component);
        component.OnCreate();
    }
    // Tested after OnCreate, which may itself disable the component, deactivate its object or
    // destroy it.
    if (component.m_Enabled && component.m_Owner->ActiveInHierarchy() && !component.m_PendingDestroy) {
        EnableComponent(component);
    }
}

void Engine::EnableComponent(Component& component) {
    if (component.m_IsEnabledNow) {
        return;
    }
    // Set before the hook, so a component that disables itself in OnEnable also gets its
    // OnDisable. It may still be queued below, and RunStarts then passes over it.
    component.m_IsEnabledNow = true;
    component.OnEnable();
    // One queue entry at a time, and none once started: enabling a component again later repeats
    // OnEnable but not OnStart.
    if (!component.m_Started && !component.m_StartQueued) {
        component.m_StartQueued = true;
        m_StartQueue.emplace_back(&component);
    }
}

void Engine::DisableComponent(Component& component) {
    if (!component.m_IsEnabledNow) {
        return;
    }
    component.m_IsEnabledNow = false;
    component.OnDisable();
}

void Engine::ActivateHierarchy(SceneObject& object) {
    if (!IsBuildingScene()) {
        // Index loops: a hook may add components or children.
        for (std::size_t i = 0; i < object.m_Components.size() && object.m_ActiveInHierarchy; ++i) {
            CreateAndEnable(*object.m_Components[i]);
        }
    }
    // Runs during a build too, so the active flags of the children are right when BuildScene reads
    // them. The current flag is passed on because a hook above may have deactivated the object
    // again.
    for (std::size_t i = 0; i < object.m_Children.size(); ++i) {
        object.m_Children[i]->UpdateActiveInHierarchy(object.m_ActiveInHierarchy);
    }
}

void Engine::DeactivateHierarchy(SceneObject& object) {
    if (!IsBuildingScene()) {
        for (std::size_t i = 0; i < object.m_Components.size(); ++i) {
            Component& component = *object.m_Components[i];
            DisableComponent(component);
            // DisableComponent does not stop routines, so deactivating an object does it here,
            // also for components that were already disabled.
            component.StopAllRoutines();
        }
    }
    for (std::size_t i = 0; i < object.m_Children.size(); ++i) {
        object.m_Children[i]->UpdateActiveInHierarchy(object.m_ActiveInHierarchy);
    }
}

void Engine::BuildScene(Scene& scene, const SceneBuilder& builder) {
    // The scene may already hold roots whose components are awake, as when building into the root
    // scene; only roots added from this index on are woken.
    const std::size_t firstNewRoot = scene.m_Roots.size();
    ++m_BuildDepth;
    try {
        builder(scene);
    } catch (...) {
        // Without this, an exception from the builder would leave the depth raised and components
        // attached later would stay asleep.
        --m_BuildDepth;
        throw;
    }
    --m_BuildDepth;
    // Components of a built scene wake up together, once everything they may search for exists.
    std::vector<SceneObject*> objects;
    for (std::size_t i = firstNewRoot; i < scene.m_Roots.size(); ++i) {
        CollectHierarchy(*scene.m_Roots[i], objects);
    }
    // Hooks run below may change the tree, so each object is looked up again through its handle.
    std::vector<Handle<SceneObject>> handles(objects.begin(), objects.end());
    for (const Handle<SceneObject>& handle : handles) {
        SceneObject* object = handle.Get();
        if (!object || !object->ActiveInHierarchy()) {
            continue;
        }
        // Each component gets OnCreate and OnEnable before the next one is touched, parents before
        // children. A component found by a search in OnCreate therefore exists but may not have
        // had its own OnCreate yet.
        for (std::size_t i = 0; i < object->m_Components.size() && object->ActiveInHierarchy(); ++i) {
            CreateAndEnable(*object->m_Components[i]);
        }
    }
}

void Engine::BuildRootScene(const SceneBuilder& builder) { BuildScene(RootScene(), builder); }

// Names need not be unique, since the same scene can be loaded twice; the one loaded first is
// returned.
Scene* Engine::FindScene(std::string_view name) const {
    for (const auto& scene : m_Scenes) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

void Engine::RegisterSceneBuilder(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    m_Builders[std::move(name)] = std::move(builder);
}

bool Engine::HasSceneBuilder(std::string_view name) const { return m_Builders.find(name) != m_Builders.end(); }

SceneOperation Engine::LoadSceneAdditive(const std::string& name) {
    auto state = std::make_shared<SceneOperation::State>();
    state->sceneName = name;
    // An unknown name gives an operation that is already done and failed, so a caller waiting for
    // isDone does not wait forever.
    if (!HasSceneBuilder(name)) {
        Log::Error("Scene \"{}\" cannot be loaded: no scene of that name is registered", name);
        state->failed = true;
        state->isDone = true;
        state->progress = 1.0f;
        return SceneOperation(state);
    }
    StartRoutine(LoadSceneRoutine(state));
    return SceneOperation(state);
}

// The state is taken by value so that the coroutine shares ownership of it across its waits, even
// if the caller drops the SceneOperation.
Routine Engine::LoadSceneRoutine(std::shared_ptr<SceneOperation::State> state) {
    state->progress = 0.1f;
    co_await NextFrame{};
    m_Scenes.push_back(std::make_unique<Scene>(state->sceneName));
    // The scene is held by pointer, so this reference stays valid when the list of scenes grows.
    Scene& scene = *m_Scenes.back();
    const auto builder = m_Builders.find(state->sceneName);
    BuildScene(scene, builder->second);
    state->scene = &scene;
    state->progress = 0.9f;
    co_await NextFrame{};
    state->progress = 1.0f;
    state->isDone = true;
}

SceneOperation Engine::UnloadScene(const std::string& name) {
    auto state = std::make_shared<SceneOperation::State>();
    state->sceneName = name;
    Scene* scene = FindScene(name);
    if (!scene || scene == &RootScene()) {
        Log::Error("Scene \"{}\" cannot be unloaded: it is not loaded", name);
        state->failed = true;
        state->isDone = true;
        state->progress = 1.0f;
        return SceneOperation(state);
    }
    for (const auto& root : scene->Roots()) {
        Destroy(*root);
    }
    const auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(),
                                 [scene](const std::unique_ptr<Scene>& loaded) { return loaded.get() == scene; });
    // From here on Find and FindScene no longer see the scene, but it stays alive until
    // FlushDestroys because its queued objects may still point at it.
    m_ScenesToDelete.push_back(std::move(*it));
    m_Scenes.erase(it);
    state->progress = 0.5f;
    m_UnloadStates.push_back(state);
    return SceneOperation(state);
}

// A plain name matches an active object at any depth. With a slash, the first part must name a
// root and the rest is resolved below it: "A/B/C" looks for "B/C" under a root "A".
SceneObject* Engine::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& scene : m_Scenes) {
            for (const auto& root : scene->Roots()) {
                std::vector<SceneObject*> objects;
                CollectHierarchy(*root, objects);
                for (SceneObject* object : objects) {
                    if (object->Name() == path && object->ActiveInHierarchy() && !object->IsPendingDestroy()) {
                        return object;
                    }
                }
            }
        }
        return nullptr;
    }
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& scene : m_Scenes) {
        for (const auto& root : scene->Roots()) {
            if (root->Name() != rootName || root->IsPendingDestroy()) {
                continue;
            }
            SceneObject* found = root->Find(path.substr(slash + 1));
            // Several roots may share a name, so a miss here goes on to the next root.
            if (found && found->ActiveInHierarchy()) {
                return found;
            }
        }
    }
    return nullptr;
}

// Repeated calls are ignored through the flag. The object's components are not marked until
// DestroyNow, so they still get the remaining hooks of the frame.
void Engine::Destroy(SceneObject& object) {
    if (object.m_PendingDestroy) {
        return;
    }
    object.m_PendingDestroy = true;
    m_ObjectsToDestroy.emplace_back(&object);
}

// The mark on the component itself takes effect at once: RunStarts and the phases pass over it
// from now on.
void Engine::Destroy(Component& component) {
    if (component.m_PendingDestroy) {
        return;
    }
    component.m_PendingDestroy = true;
    m_ComponentsToDestroy.emplace_back(&component);
}

void Engine::FlushDestroys() {
    // OnDestroy may destroy more; go on until nothing is left.
    while (!m_ObjectsToDestroy.empty() || !m_ComponentsToDestroy.empty() || !m_ScenesToDelete.empty()) {
        // Declared first, destroyed last: the dead objects may still point at their scene.
        std::vector<std::unique_ptr<Scene>> deadScenes;
        deadScenes.swap(m_ScenesToDelete);
        std::vector<std::unique_ptr<SceneObject>> deadObjects;
        std::vector<std::unique_ptr<Component>> deadComponents;

        std::vector<Handle<SceneObject>> objects;
        // Swapped out so that OnDestroy hooks can queue more, which the next round of the loop
        // handles.
        objects.swap(m_ObjectsToDestroy);
        for (const Handle<SceneObject>& handle : objects) {
            SceneObject* object = handle.Get();
            if (!object) {
                continue;
            }
            // A child queued after its parent is still alive here, held by the dead list, and the
            // flags checked in DestroyNow keep its components from a second OnDestroy.
            DestroyNow(*object);
            // A root of a scene being unloaded goes with its scene.
            deadObjects.push_back(object->DetachFromOwner());
        }
        std::vector<Handle<Component>> components;
        components.swap(m_ComponentsToDestroy);
        for (const Handle<Component>& handle : components) {
            Component* component = handle.Get();
            if (!component) {
                continue;
            }
            DisableComponent(*component);
            component->StopAllRoutines();
            // DestroyNow passes over components already marked, so one destroyed on its own gets
            // its OnDestroy here, even if its object died in the same round.
            if (component->m_Created) {
                component->OnDestroy();
            }
            auto& owned = component->m_Owner->m_Components;
            const auto it = std::find_if(owned.begin(), owned.end(), [component](const std::unique_ptr<Component>& c) {
                return c.get() == component;
            });
            if (it != owned.end()) {
                deadComponents.push_back(std::move(*it));
                owned.erase(it);
            }
        }
        // Each dying component has been marked by now. The phase lists must be purged while the
        // dead are still in memory, since this test reads them.
        const auto isDead = [](const Component* component) { return component->m_PendingDestroy; };
        std::erase_if(m_FrameComponents, isDead);
        std::erase_if(m_LateFrameComponents, isDead);
        std::erase_if(m_PhysicsComponents, isDead);
        for (auto& component : deadComponents) {
            component->EndLifetime();
        }
        // The dead lists are destroyed here, after the phase lists forgot them.
    }
    // Components whose default per-frame hooks ran leave those phases for good.
    std::erase_if(m_FrameComponents, [](const Component* c) { return !c->m_WantsFrame; });
    std::erase_if(m_LateFrameComponents, [](const Component* c) { return !c->m_WantsLateFrame; });
    std::erase_if(m_PhysicsComponents, [](const Component* c) { return !c->m_WantsPhysicsStep; });
    // Completed only after the loop has run dry, so isDone means that the scene and its objects
    // are gone.
    for (const auto& state : m_UnloadStates) {
        state->progress = 1.0f;
        state->isDone = true;
    }
    m_UnloadStates.clear();
}

void Engine::DestroyNow(SceneObject& object) {
    if (object.m_ActiveInHierarchy) {
        // Cleared first so that the deactivation passes down to the children: the whole hierarchy
        // gets OnDisable before its first OnDestroy.
        object.m_ActiveInHierarchy = false;
        DeactivateHierarchy(object);
    }
    std::vector<SceneObject*> objects;
    CollectHierarchy(object, objects);
    for (SceneObject* member : objects) {
        member->m_PendingDestroy = true;
        for (const auto& component : member->m_Components) {
            component->StopAllRoutines();
            // A component that never had OnCreate gets no OnDestroy. The mark is set before the
            // hook, so destroying itself inside OnDestroy does nothing.
            if (component->m_Created && !component->m_PendingDestroy) {
                component->m_PendingDestroy = true;
                component->OnDestroy();
            }
            component->m_PendingDestroy = true;
        }
    }
}

// Systems run in the order they were added. Only the address is kept, so a system must be removed
// before it ceases to exist.
void Engine::AddSystem(EngineSystem& system) { m_Systems.push_back(&system); }

void Engine::RemoveSystem(EngineSystem& system) { std::erase(m_Systems, &system); }

// Gathers handles first, because a visit may change scenes and components. Those gone or disabled
// by an earlier visit are skipped, and those enabled by one are not visited. Enabled components
// count even before their OnStart.
void Engine::ForEachActiveComponent(const std::function<void(Component&)>& visit) {
    std::vector<Handle<Component>> active;
    for (const auto& scene : m_Scenes) {
        for (const auto& root : scene->Roots()) {
            std::vector<SceneObject*> objects;
            CollectHierarchy(*root, objects);
            for (SceneObject* object : objects) {
                for (const auto& component : object->m_Components) {
                    if (component->m_IsEnabledNow) {
                        active.emplace_back(component.get());
                    }
                }
            }
        }
    }
    for (const Handle<Component>& handle : active) {
        if (Component* component = handle.Get(); component && component->m_IsEnabledNow) {
            visit(*component);
        }
    }
}

void Engine::NotifyAppPause(bool paused) {
    ForEachActiveComponent([paused](Component& component) { component.OnAppPause(paused); });
}

void Engine::NotifyAppQuit() {
    ForEachActiveComponent([](Component& component) { component.OnAppQuit(); });
}

} // namespace engine
