/*
 * Carries out the lines of an input script by calling the engine, and keeps no state of its own.
 * Touches, keys and mouse actions are injected into the input layer, while clicks go to the
 * current event system by object name. Damage bypasses input: it first gathers one collider for
 * each living enemy, then hits those. An unknown key or a failed click is logged as a warning.
 */
#include "app/ScriptInputTarget.h"

#include "app/UiTreeCollector.h"

#include "enemies/Boss.h"
#include "enemies/Mob.h"
#include "enemies/Zombie.h"
#include "enemies/ZombiePart.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

namespace bulwark {
namespace {

// The switch has no default, so a compiler can point out a phase that is not mapped. The return
// after it covers values outside the enumeration and ends the touch instead of leaving it down.
engine::TouchPhase ToTouchPhase(ScriptTouch::Phase phase) {
    switch (phase) {
    case ScriptTouch::Phase::Down: return engine::TouchPhase::Began;
    case ScriptTouch::Phase::Move: return engine::TouchPhase::Moved;
    case ScriptTouch::Phase::Stationary: return engine::TouchPhase::Stationary;
    case ScriptTouch::Phase::Up: return engine::TouchPhase::Ended;
    case ScriptTouch::Phase::Cancel: return engine::TouchPhase::Canceled;
    }
    return engine::TouchPhase::Canceled;
}

// A kill line stops hitting an enemy that still lives after this many hits (a defence the
// script's damage cannot pass), so a bad fixture cannot hang the frame.
constexpr int MAX_KILL_HITS = 8;

// A boss reference wins over Owner(). The result can be null, which the caller has to check.
Mob* OwnerOf(const ZombiePart& part) {
    if (Boss* boss = part.m_OwnerBoss.Get()) {
        return boss;
    }
    return part.Owner();
}

// One hit collider per living enemy, in scene order: the upper body where the enemy has one.
std::vector<ZombiePart*> OnePartPerLivingEnemy() {
    // The two lists run in parallel: parts[i] is the chosen collider of owners[i].
    std::vector<Mob*> owners;
    std::vector<ZombiePart*> parts;
    for (const auto& scene : engine::Engine::Get().Scenes()) {
        for (const auto& root : scene->Roots()) {
            for (ZombiePart* part : root->GetComponentsInChildren<ZombiePart>()) {
                Mob* owner = OwnerOf(*part);
                if (owner == nullptr || !owner->IsAlive()) {
                    continue;
                }
                const auto known = std::find(owners.begin(), owners.end(), owner);
                if (known == owners.end()) {
                    owners.push_back(owner);
                    parts.push_back(part);
                } else if (part->m_BodyPart == BodyPart::UPPER_BODY) {
                    // Replacing in the same slot keeps the enemy's place in the order and still
                    // gives it a single entry.
                    parts[static_cast<std::size_t>(known - owners.begin())] = part;
                }
            }
        }
    }
    return parts;
}

} // namespace

void ScriptInputTarget::Touch(const ScriptTouch& touch) {
    engine::Input::InjectTouch(touch.id, ToTouchPhase(touch.phase), touch.x, touch.y);
}

void ScriptInputTarget::Key(const ScriptKey& key) {
    const std::optional<engine::KeyCode> code = engine::KeyCodeFromName(key.key);
    if (!code) {
        engine::Log::Warning("Input script: unknown key \"{}\"", key.key);
        return;
    }
    // The two tests overlap on purpose: Down only presses, Up only releases, and any other phase
    // does both in one call, press first.
    if (key.phase != ScriptKey::Phase::Up) {
        engine::Input::InjectKey(*code, true);
    }
    if (key.phase != ScriptKey::Phase::Down) {
        engine::Input::InjectKey(*code, false);
    }
}

bool ScriptInputTarget::Click(std::string_view objectName) {
    const engine::Status clicked = engine::EventSystem::Current().ClickByName(objectName);
    if (!clicked) {
        engine::Log::Warning("Input script: cannot click \"{}\": {}", objectName, clicked.Error());
    }
    return clicked.IsOk();
}

// Position goes in before the button, so a press counts at the place named by the same line. Phase
// Move leaves the buttons alone, which also suits a line that only turns the wheel.
void ScriptInputTarget::Mouse(const ScriptMouse& mouse) {
    if (mouse.hasPosition) {
        engine::Input::InjectMousePosition(mouse.x, mouse.y);
    }
    if (mouse.hasMotion) {
        engine::Input::InjectMouseMotion(mouse.dx, mouse.dy);
    }
    if (mouse.wheel != 0.0f) {
        engine::Input::InjectMouseScroll(0.0f, mouse.wheel);
    }
    if (mouse.phase != ScriptMouse::Phase::Move) {
        engine::Input::InjectMouseButton(mouse.button, mouse.phase == ScriptMouse::Phase::Down);
    }
}

} // namespace bulwark

namespace bulwark {

int ScriptInputTarget::Damage(const ScriptDamage& damage) {
    int count = 0;
    // The list is complete before the first hit, so an enemy that appears because of a hit is not
    // part of this call.
    for (ZombiePart* part : OnePartPerLivingEnemy()) {
        const engine::Vec3 hitPoint = part->GetSceneObject().GetTransform().Position();
        if (!damage.untilDead) {
            static_cast<void>(part->PropagateDamage(damage.amount, hitPoint, true));
            ++count;
            continue;
        }
        const Mob* owner = OwnerOf(*part);
        // Life is tested before each hit: if three hits are enough, the fourth test ends the loop.
        // The owner is read again after the hits, so a kill must not destroy the Mob during this
        // call.
        for (int hit = 0; hit < MAX_KILL_HITS && owner->IsAlive(); ++hit) {
            static_cast<void>(part->PropagateDamage(damage.amount, hitPoint, true));
        }
        // An enemy that survives all the hits adds nothing to the count.
        count += owner->IsAlive() ? 0 : 1;
    }
    return count;
}

engine::Status ScriptInputTarget::WriteUiTree(const std::filesystem::path& file) {
    return UiTreeRecord::WriteFile(file, UiTreeCollector::Collect(engine::EventSystem::Current()));
}

} // namespace bulwark
