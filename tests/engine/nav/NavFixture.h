/*
 * Gives each navigation test a fresh engine with a small walled field and a mesh already built
 * from it. SetUp creates the boxes first and builds the mesh after them, since the build reads the
 * colliders in the scene. Tests then add agents and step the engine in fixed steps.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {

// A 40 x 40 field (top at y = 0) with a wall across the middle: x in [-8, 8], z in [-0.5, 0.5].
class NavFixture : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        AddBox("Ground", {0, -0.5f, 0}, {40, 1, 40}, NavigationSource::WALKABLE);
        AddBox("Wall", {0, 1, 0}, {16, 2, 1}, NavigationSource::OBSTACLE);
        NavMeshBuildSettings settings;
        settings.cellSize = 0.25f;
        // A failed assertion here keeps the test body from running without a mesh.
        ASSERT_TRUE(NavSystem::Get().BuildFromLoadedScenes(settings));
    }

    BoxCollider& AddBox(const std::string& name, const Vec3& position, const Vec3& size, NavigationSource source) {
        SceneObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetNavigationSource(source);
        return box;
    }

    NavAgent& MakeAgent(const std::string& name, const Vec3& position) {
        SceneObject& object = engine.CreateObject(name);
        // Placed before the agent is added, so that it joins the mesh here and not at the origin.
        object.GetTransform().SetPosition(position);
        return object.AddComponent<NavAgent>();
    }

    // Ignores height, so small differences between the mesh and the ground do not count.
    static float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

    // Steps until `done` or `seconds` of game time pass; true when done.
    template <typename Done>
    bool StepUntil(Done done, float seconds) {
        // The predicate is asked after each step and not before the first, so a condition that
        // already holds still costs one step. One second is about 60 steps.
        for (float t = 0.0f; t < seconds; t += DT) {
            engine.Step(DT);
            if (done()) {
                return true;
            }
        }
        return false;
    }

    Engine engine;
};

} // namespace engine::test
