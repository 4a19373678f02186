/*
 * Gives physics tests an engine and one-call helpers for placing box and sphere colliders. The
 * returned references point to components of objects in that engine, so they hold only until the
 * object is destroyed or the test ends.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {

// An engine with helpers that place simple colliders.
class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    // Position is the centre and size the full edge lengths: size 1 at z = 5 spans 4.5 to 5.5.
    BoxCollider& MakeBox(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0,
                         bool trigger = false) {
        SceneObject& object = engine.CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }

    SphereCollider& MakeSphere(const std::string& name, const Vec3& position, float radius, int layer = 0) {
        SceneObject& object = engine.CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        return sphere;
    }

    // Needed after Engine::Destroy, before a test relies on the object being gone.
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(DT);
        }
    }

    Engine engine;
};

} // namespace engine::test
