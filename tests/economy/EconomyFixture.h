/*
 * Builds an engine whose root scene has one object carrying the inventory and the economy, and
 * steps it until both are ready. Tests then drive the managers through events and saved records,
 * and read the outcome from the managers or from m_Changes. The event listeners, the registry and
 * the weapon caches are static and outlive a test, so they are cleared around each one.
 */
#pragma once

#include "weapons/WeaponAttachment.h"
#include "weapons/WeaponInfo.h"
#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/EconomyEvents.h"
#include "economy/EconomyManager.h"
#include "economy/InventoryManager.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <utility>
#include <vector>

namespace bulwark::test {

/// The economy and the inventory on one object of a root scene, published in the registry as the
/// bootstrap would, initialised over real frames, with the game's own weapon catalogue.
class EconomyFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        EventManager::ResetForTesting();
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        WeaponInfo::ClearCacheForTesting();
        WeaponAttachment::ClearCacheForTesting();
        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->AddSystem(m_Input);
        m_Engine->BuildRootScene([this](engine::Scene& scene) {
            engine::SceneObject& managers = scene.CreateObject("Managers");
            m_Inventory = &managers.AddComponent<InventoryManager>();
            m_Economy = &managers.AddComponent<EconomyManager>();
        });
        // The raw pointers are filled in by the scene callback above, so the handles can only be
        // made after BuildRootScene.
        Managers::InventoryManager = engine::Handle<InventoryManager>(m_Inventory);
        Managers::EconomyManager = engine::Handle<EconomyManager>(m_Economy);
        EventManager::AddListener<int, int>(EconomyEvents::MONEY_AMOUNT_CHANGED, this, HandlerId{1},
                                            [this](int total, int amount) { m_Changes.emplace_back(total, amount); });
        m_Inventory->StartRoutine(m_Inventory->Init());
        m_Economy->StartRoutine(m_Economy->Init());
        // Readiness is tested before each step, so the loop ends early and gives up after five
        // frames. The assertions below then keep the test body from running on managers that are
        // not ready.
        for (int i = 0; i < 5 && !(m_Inventory->IsReady() && m_Economy->IsReady()); ++i) {
            m_Engine->Step(FRAME);
        }
        ASSERT_TRUE(m_Inventory->IsReady());
        ASSERT_TRUE(m_Economy->IsReady());
    }
    void TearDown() override {
        // The engine goes first, while the registry and the listeners still exist for components
        // being destroyed. m_Inventory and m_Economy dangle from here on.
        m_Engine.reset();
        Managers::InventoryManager = {};
        Managers::EconomyManager = {};
        EventManager::ResetForTesting();
        WeaponInfo::ClearCacheForTesting();
        WeaponAttachment::ClearCacheForTesting();
    }

    // An empty record stands for a game without a save.
    void LoadInventory(std::any record) { m_Inventory->StartRoutine(m_Inventory->UpdateData(std::move(record))); }
    void LoadMoney(std::any record) { m_Economy->StartRoutine(m_Economy->UpdateData(std::move(record))); }
    void Give(int amount) { EventManager::NotifyEvent<int>(EconomyEvents::CLAIM_REWARD, amount); }

    engine::InputSystem m_Input;
    std::unique_ptr<engine::Engine> m_Engine;
    InventoryManager* m_Inventory = nullptr;
    EconomyManager* m_Economy = nullptr;
    // Pairs of new total and applied amount, in the order they were announced.
    std::vector<std::pair<int, int>> m_Changes;
};

} // namespace bulwark::test
