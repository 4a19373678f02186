/*
 * Checks how object pools hand out, grow and free their members, and how the object manager builds
 * pools registered by member type. GetItem finds a free member or adds one, ActivateOne puts it to
 * use and DeactivateOne or DeactivateAll frees it again. The plain pool switches the member's
 * scene object on and off, while the frequent pool leaves it on and relies on what the member says
 * of itself. The destroyed container and the manager's Init need engine steps before their results
 * can be seen.
 */
#include "core/FrequentObjectPool.h"
#include "core/ObjectManager.h"
#include "core/ObjectPool.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bulwark {
namespace {

// Empty on purpose: the plain pool needs nothing from its members beyond being components.
struct Member : engine::Component {};

// Keeps its own use flag, which is what the frequent pool asks for, and the last target, so a test
// can see that ActivateOne passes it on.
struct Effect : engine::Component, IFrequentPoolableObject {
    bool used = false;
    glm::vec3 at{0.0f};
    void Activate(glm::vec3 target) override {
        used = true;
        at = target;
    }
    void Deactivate() override { used = false; }
    [[nodiscard]] bool BeingUsed() const override { return used; }
};

TEST(ObjectPoolTest, MembersStartFreeUnderTheirContainerAndTheFullPoolGrows) {
    engine::Engine engine;
    auto& container = engine.CreateObject("Container");
    ObjectPool<Member> pool(3, &container);
    ASSERT_EQ(pool.Count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(pool.IsAvailable(*pool.At(i)));
        EXPECT_EQ(pool.At(i)->GetSceneObject().Parent(), &container);
    }
    for (int i = 0; i < 3; ++i) {
        Member& member = pool.GetItem();
        pool.ActivateOne(member, {});
    }
    // All three are in use, so the pool adds a single member, going from 3 to 4, rather than
    // failing or reusing one.
    Member& extra = pool.GetItem();
    EXPECT_EQ(pool.Count(), 4u);
    EXPECT_TRUE(extra.GetSceneObject().ActiveSelf()) << "a member created on request is returned as created";
}

TEST(ObjectPoolTest, APoolWhoseContainerWentWithItsSceneGrowsAtTheRoot) {
    engine::Engine engine;
    auto& container = engine.CreateObject("Container");
    ObjectPool<Member> pool(2, &container);
    engine.Destroy(container);
    // Destruction takes effect in the step, so the members are looked at only after it.
    engine.Step(1.0f / 60.0f);
    ASSERT_EQ(pool.At(0), nullptr) << "the members went with their container";
    Member& member = pool.GetItem();
    EXPECT_EQ(member.GetSceneObject().Parent(), nullptr);
    // The two dead places are kept and the new member is appended, which gives 3. At can therefore
    // return null for an index below Count.
    EXPECT_EQ(pool.Count(), 3u);
}

TEST(ObjectPoolTest, GetItemReturnsTheLowestFreeMember) {
    engine::Engine engine;
    ObjectPool<Member> pool(8, nullptr);
    for (std::size_t i = 0; i < 8; ++i) {
        pool.ActivateOne(*pool.At(i), {});
    }
    // 7 is freed before 3, so a pool that handed members out in the order they were freed would
    // return 7 first.
    pool.DeactivateOne(*pool.At(7));
    pool.DeactivateOne(*pool.At(3));
    Member& first = pool.GetItem();
    EXPECT_EQ(&first, pool.At(3));
    pool.ActivateOne(first, {});
    EXPECT_EQ(&pool.GetItem(), pool.At(7));
}

TEST(ObjectPoolTest, AFrequentPoolKeepsMembersActiveAndAsksThemWhetherTheyAreUsed) {
    engine::Engine engine;
    FrequentObjectPool<Effect> pool(50, nullptr);
    for (int i = 0; i < 50; ++i) {
        pool.ActivateOne(pool.GetItem(), glm::vec3(1.0f, 2.0f, 3.0f));
    }
    EXPECT_EQ(pool.Count(), 50u);
    // The fifty-first is created because all fifty report being used; it is activated only further
    // down.
    Effect& fiftyFirst = pool.GetItem();
    EXPECT_EQ(pool.Count(), 51u);
    EXPECT_EQ(pool.At(0)->at, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(pool.At(0)->GetSceneObject().ActiveSelf());
    pool.ActivateOne(fiftyFirst, {});
    pool.DeactivateAll();
    for (std::size_t i = 0; i < pool.Count(); ++i) {
        EXPECT_FALSE(pool.At(i)->BeingUsed());
        EXPECT_TRUE(pool.At(i)->GetSceneObject().ActiveSelf());
    }
    // Freeing the members does not shrink the pool, so the extra one stays for later requests.
    EXPECT_EQ(pool.Count(), 51u);
}

TEST(ObjectPoolTest, ATemplateBuildsEachMember) {
    engine::Engine engine;
    auto& container = engine.CreateObject("Container");
    int built = 0;
    // The template runs once for each initial member, in the constructor, and puts the object
    // under the given parent itself.
    ObjectPool<Member> pool(2, &container, [&](engine::SceneObject* parent) -> Member& {
        ++built;
        return parent->CreateChild("Built").AddComponent<Member>();
    });
    EXPECT_EQ(built, 2);
    EXPECT_EQ(pool.At(1)->GetSceneObject().Name(), "Built");
}

// The object manager knows no member type: a subsystem registers its pools, Init builds them in
// registration order, a request builds a pool not built yet, and leaving a stage frees them all.
TEST(ObjectManagerTest, RegisteredPoolsAreBuiltInOrderHandedOutAndFreedTogether) {
    engine::Engine engine;
    auto& objects = engine.CreateObject("Managers").AddComponent<ObjectManager>();
    EXPECT_EQ(objects.Pool<Member>(), nullptr) << "nothing registered";
    std::vector<std::string> built;
    objects.m_HitEffectPoolSize = 2;
    objects.RegisterPool<Member>([&built](ObjectManager& manager) {
        built.emplace_back("members");
        return std::make_unique<ObjectPool<Member>>(3, manager.m_ZombieContainer.Get());
    });
    objects.RegisterPool<Effect>([&built](ObjectManager& manager) {
        built.emplace_back("effects");
        // The size is read when the pool is built, not when it is registered, so it can be changed
        // until the first request or Init.
        return std::make_unique<FrequentObjectPool<Effect>>(manager.m_HitEffectPoolSize, nullptr);
    });
    EXPECT_EQ(objects.Pool<Member>(), nullptr) << "built by Init, not by the registration";

    // Effects are registered second but asked for first, so they are built first; Init then adds
    // only the members.
    Effect& effect = objects.Available<Effect>();
    EXPECT_EQ(built, std::vector<std::string>{"effects"}) << "a request builds its own pool only";
    objects.Pool<Effect>()->ActivateOne(effect, {});

    // Init is a routine and needs frames to finish; two are enough for these pools.
    objects.StartRoutine(objects.Init());
    engine.Step(1.0f / 60.0f);
    engine.Step(1.0f / 60.0f);
    ASSERT_TRUE(objects.IsReady());
    EXPECT_EQ(built, (std::vector<std::string>{"effects", "members"})) << "each pool is built once";
    ASSERT_NE(objects.Pool<Member>(), nullptr);
    EXPECT_EQ(objects.Pool<Member>()->Count(), 3u);
    EXPECT_EQ(objects.Pool<Effect>()->Count(), 2u);

    Member& member = objects.Available<Member>();
    objects.Pool<Member>()->ActivateOne(member, {});
    objects.DeactivateAllSceneSpecificObjects();
    // One call frees both kinds: the effect ends its use by its own flag, the member by its object
    // being switched off.
    EXPECT_FALSE(effect.BeingUsed());
    EXPECT_FALSE(member.GetSceneObject().ActiveSelf());
}

} // namespace
} // namespace bulwark
