/*
 * Gives the cinematics their common tools: fade and canvas requests sent as events, a search by
 * name through the loaded scenes, pooled effects, and a log for missing things. Failed look-ups
 * come back as null or false, so the caller decides what to report.
 */
#include "mission/CinematicSupport.h"

#include "core/EventManager.h"
#include "core/EventTracer.h"
#include "core/Managers.h"
#include "core/ObjectManager.h"
#include "core/events/LoadingEvents.h"
#include "core/events/UIEvents.h"
#include "effects/HitEffectOptimized.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace bulwark {

void WriteTraceValue(TraceWriter& writer, const engine::Transform& transform) {
    writer.Entity("Transform", transform.GetSceneObject().Name());
}

} // namespace bulwark

namespace bulwark::cinematic {

namespace {

// Searches depth first, starting with the object itself, so among equal names the first one in
// child order wins. Inactive objects are not filtered out, so a statue that is switched off can be
// found.
engine::SceneObject* FindBelow(engine::SceneObject& object, std::string_view name) {
    if (object.Name() == name) {
        return &object;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (engine::SceneObject* found = FindBelow(object.Child(i), name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// Only raises the request; the caller has to wait FADE_DURATION itself.
void FadeIn() { EventManager::NotifyEvent(LoadingEvents::FADE_IN_SCREEN); }

void FadeOut() { EventManager::NotifyEvent(LoadingEvents::FADE_OUT_SCREEN); }

void CanvasTransition(std::string_view signature) {
    EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, std::string(signature));
}

engine::SceneObject* FindAnywhere(std::string_view name) {
    engine::Engine* const running = engine::Engine::Current();
    if (running == nullptr) {
        return nullptr;
    }
    for (const auto& scene : running->Scenes()) {
        for (const auto& root : scene->Roots()) {
            // A root marked for destruction is skipped with everything below it, so nothing that
            // goes away with it is handed out.
            if (root->IsPendingDestroy()) {
                continue;
            }
            if (engine::SceneObject* found = FindBelow(*root, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

bool PlayPooledEffect(ParticleSystem effect, const glm::vec3& position) {
    const ObjectManager* const objects = Managers::ObjectManager.Get();
    ObjectPool<HitEffectOptimized>* const pool =
        objects != nullptr ? objects->Pool<HitEffectOptimized>() : nullptr;
    if (pool == nullptr) {
        return false;
    }
    HitEffectOptimized& played = pool->GetItem();
    played.Activate(position);
    played.PlayOne(static_cast<int>(effect));
    return true;
}

void MissingLog::Report(std::string_view what, std::string_view consequence) {
    // The insert succeeds only the first time, so repeated calls do not fill the log. Only the
    // missing thing is the key: the same one with another consequence stays silent.
    if (m_Reported.insert(std::string(what)).second) {
        engine::Log::Warning("{}: {} is missing; {}", m_Owner, what, consequence);
    }
}

} // namespace bulwark::cinematic
