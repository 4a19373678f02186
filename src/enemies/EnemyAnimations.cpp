/*
 * Builds the animator state graphs of the zombies and the boss in code, with clips loaded through
 * EnemyClip. Both graphs start in an empty "Select" state, whose transitions read the parameters
 * and pass play on to an attack or a walk. Deaths, hit reactions and resets are added without a
 * source state, so they can cut in on whatever plays, and hit reactions find their own way back
 * afterwards. Game code steers a graph only through its parameters. The two public functions build
 * on demand and then share the finished, read-only controllers.
 */
#include "enemies/EnemyAnimations.h"

#include "enemies/EnemyClip.h"
#include "enemies/ZombieEnums.h"

#include "core/AnimationCount.h"
#include "core/AnimationParameters.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

#include <string>
#include <vector>

namespace bulwark {
namespace {

using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorState;
using engine::AnimatorTransition;
using Params = AnimationParameters;

// The walk and attack variants the zombie records choose from (WalkType, AttackType), and the boss's attacks.
constexpr int WALK_CLIP_COUNT = 6;
// Clip names count from 1 but ATTACK_TYPE from 0, so the values 0 to 5 play "Attack1" to
// "Attack6".
constexpr int ATTACK_CLIP_COUNT = 6;
// The boss states cover attack numbers 0, 1 and 2. The number is drawn from the size of the
// record's map, so a map with a fourth entry would also need a state here.
constexpr int BOSS_ATTACK_COUNT = 3;

// ---- controller helpers ------------------------------------------------------------------------

void AddState(AnimatorController& controller, std::string name, std::shared_ptr<const AnimationClip> clip,
              bool loop, float speed = 1.0f) {
    controller.AddState(AnimatorState{std::move(name), std::move(clip), speed, loop});
}

// An empty `from` makes a transition that is not tied to one source state. `exitTime` is a
// fraction of the clip and counts only with `hasExitTime`; otherwise the transition may start as
// soon as its conditions hold.
AnimatorTransition To(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                      float duration, bool hasExitTime = false, float exitTime = 1.0f) {
    AnimatorTransition transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    transition.conditions = std::move(conditions);
    transition.duration = duration;
    transition.hasExitTime = hasExitTime;
    transition.exitTime = exitTime;
    return transition;
}

// Both controllers declare this whole set, so code that drives any mob can set the same parameters
// on either. The boss's transitions leave some unread, such as WALK_TYPE and IS_RUNNING.
void AddZombieParameters(AnimatorController& controller) {
    controller.AddInteger(std::string(Params::WALK_TYPE));
    controller.AddInteger(std::string(Params::ATTACK_TYPE));
    controller.AddBool(std::string(Params::IS_RUNNING));
    controller.AddTrigger(std::string(Params::RESET));
    controller.AddBool(std::string(Params::IS_ATTACKING));
    controller.AddBool(std::string(Params::IS_DYING));
    controller.AddTrigger(std::string(Params::HIT));
    controller.AddInteger(std::string(Params::HIT_BODY_PART));
    controller.AddInteger(std::string(Params::DIE_TYPE));
    controller.AddInteger(std::string(Params::DIE_BODY_PART));
    controller.AddTrigger(std::string(Params::DIE));
}

// The clips of the zombie's skeleton (scale 1), from "Animations/Zombie/<name>.json".
std::shared_ptr<const AnimationClip> ZombieClip(const std::string& name) { return EnemyClip::Load("Zombie/" + name, 1.0f); }

std::shared_ptr<const AnimatorController> BuildZombieController() {
    auto controller = std::make_shared<AnimatorController>("Zombie");
    AddZombieParameters(*controller);

    // A junction without a clip: it shows no pose of its own and is left through the dispatch
    // transitions below.
    const std::string select = "Select";
    AddState(*controller, select, nullptr, true);
    controller->SetDefaultState(select);

    // Walks: four slow (a shamble, a limp that drags a leg, a hunch with dangling arms, a lurch), two
    // fast, and a run; attacks: a bite, three right-arm blows (the fourth a flurry of three small
    // blows) and two left-arm blows.
    const auto addClipStates = [&](std::string_view prefix, int count) {
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i) {
            // The returned list is indexed by parameter value, so entry 0 holds "Walk1" and
            // WALK_TYPE 0 selects it.
            names.push_back(std::string(prefix) + std::to_string(i));
            AddState(*controller, names.back(), ZombieClip(names.back()), true);
        }
        return names;
    };
    const std::vector<std::string> walkNames = addClipStates("Walk", WALK_CLIP_COUNT);
    AddState(*controller, "Run", ZombieClip("Run"), true);
    const std::vector<std::string> attackNames = addClipStates("Attack", ATTACK_CLIP_COUNT);
    AddState(*controller, "HitHead", ZombieClip("HitHead"), false);
    AddState(*controller, "HitBody", ZombieClip("HitBody"), false);

    // Deaths by body part, in the order of the DieType values of each part.
    for (int part = 0; part < static_cast<int>(BodyPart::COUNT); ++part) {
        for (int type = 0; type < AnimationCount::COUNTS[static_cast<std::size_t>(part)]; ++type) {
            // The name counts variants from 1 while DIE_TYPE counts from 0, so DIE_TYPE 1 plays
            // the state ending in "_2". A higher count in AnimationCount therefore needs a further
            // clip file for that part.
            const std::string name = "Die_" + std::string(engine::EnumName(static_cast<BodyPart>(part))) + "_" +
                                     std::to_string(type + 1);
            // Not looped, so the body falls once.
            AddState(*controller, name, ZombieClip(name), false);
            controller->AddTransition(To("", name,
                                         {AnimatorCondition::Trigger(std::string(Params::DIE)),
                                          AnimatorCondition::Equals(std::string(Params::DIE_BODY_PART), part),
                                          AnimatorCondition::Equals(std::string(Params::DIE_TYPE), type)},
                                         0.15f));
        }
    }

    // Keeps a late hit from pulling a dying zombie out of its death animation.
    const auto notDying = AnimatorCondition::IfFalse(std::string(Params::IS_DYING));
    // HIT_BODY_PART has just these two values here: 0 for the head and 1 for the body.
    for (const auto& [name, value] : {std::pair<const char*, int>{"HitHead", 0}, {"HitBody", 1}}) {
        AnimatorTransition hit = To("", name,
                                    {AnimatorCondition::Trigger(std::string(Params::HIT)),
                                     AnimatorCondition::Equals(std::string(Params::HIT_BODY_PART), value), notDying},
                                    0.08f);
        // A new hit during the reaction starts it again instead of being passed over.
        hit.canTransitionToSelf = true;
        controller->AddTransition(hit);
    }
    // Jumps to "Select" without a blend. Unlike the hits it does not ask for notDying, so it also
    // brings a figure back out of a death state.
    AnimatorTransition reset = To("", select, {AnimatorCondition::Trigger(std::string(Params::RESET))}, 0.0f);
    reset.canTransitionToSelf = true;
    controller->AddTransition(reset);

    const auto attacking = AnimatorCondition::IfTrue(std::string(Params::IS_ATTACKING));
    const auto attackIs = [](int attack) { return AnimatorCondition::Equals(std::string(Params::ATTACK_TYPE), attack); };
    const auto walkIs = [](int walk) { return AnimatorCondition::Equals(std::string(Params::WALK_TYPE), walk); };
    const auto running = AnimatorCondition::IfTrue(std::string(Params::IS_RUNNING));

    // Where play goes when nothing special happens: attack, run or the chosen walk.
    const auto addDispatch = [&](const std::string& from, float duration, bool exitTime) {
        // These conditions can hold together, since an attacking or running zombie still has a
        // WALK_TYPE. The order of adding, attack, run, then walk, sets which is meant to win, so
        // keep it.
        for (int attack = 0; attack < static_cast<int>(attackNames.size()); ++attack) {
            controller->AddTransition(
                To(from, attackNames[static_cast<std::size_t>(attack)], {attacking, attackIs(attack)}, duration, exitTime, 0.95f));
        }
        controller->AddTransition(To(from, "Run", {running}, duration, exitTime, 0.95f));
        for (int walk = 0; walk < static_cast<int>(walkNames.size()); ++walk) {
            controller->AddTransition(
                To(from, walkNames[static_cast<std::size_t>(walk)], {walkIs(walk)}, duration, exitTime, 0.95f));
        }
    };
    // "Select" is left at once, while the hit reactions play to 95% of their clip before they
    // blend onward.
    addDispatch(select, 0.2f, false);
    addDispatch("HitHead", 0.2f, true);
    addDispatch("HitBody", 0.2f, true);

    // Walks and the run lead directly only to attacks. A changed WALK_TYPE or IS_RUNNING shows
    // once play has passed through "Select" or a hit reaction again.
    std::vector<std::string> locomotion = walkNames;
    locomotion.emplace_back("Run");
    for (const std::string& from : locomotion) {
        for (int attack = 0; attack < static_cast<int>(attackNames.size()); ++attack) {
            controller->AddTransition(To(from, attackNames[static_cast<std::size_t>(attack)], {attacking, attackIs(attack)}, 0.25f));
        }
    }
    // A zombie that loses its striking arm finishes the blow, then strikes with what it has left.
    for (int from = 0; from < static_cast<int>(attackNames.size()); ++from) {
        for (int to = 0; to < static_cast<int>(attackNames.size()); ++to) {
            // An attack state loops by itself, so it needs no transition to itself; the six
            // attacks get 30 transitions between them.
            if (to != from) {
                controller->AddTransition(To(attackNames[static_cast<std::size_t>(from)], attackNames[static_cast<std::size_t>(to)],
                                             {attacking, attackIs(to)}, 0.2f, true, 1.0f));
            }
        }
        // No exit time here: when IS_ATTACKING turns false the blow is broken off and "Select"
        // chooses again.
        controller->AddTransition(To(attackNames[static_cast<std::size_t>(from)], select,
                                     {AnimatorCondition::IfFalse(std::string(Params::IS_ATTACKING))}, 0.2f));
    }
    return controller;
}

// Builds the smaller graph of the boss: one walk, one hit reaction and one death, plus the
// entrance states. `scale` reaches only the clips, so the graph is the same for each size.
std::shared_ptr<const AnimatorController> BuildBossController(float scale) {
    auto controller = std::make_shared<AnimatorController>("Boss");
    AddZombieParameters(*controller);
    controller->AddTrigger(std::string(Params::ENTER));
    controller->AddTrigger(std::string(Params::ROTATE_RIGHT));
    controller->AddTrigger(std::string(Params::TAUNT));

    const std::string select = "Select";
    AddState(*controller, select, nullptr, true);
    controller->SetDefaultState(select);
    // The boss's clips are "Animations/Boss/Boss<state>.json", sized to its skeleton.
    const auto clip = [scale](const std::string& name) { return EnemyClip::Load("Boss/Boss" + name, scale); };
    AddState(*controller, "Walk", clip("Walk"), true);
    std::vector<std::string> attackNames;
    for (int i = 0; i < BOSS_ATTACK_COUNT; ++i) {
        // Boss attacks count from 0 in the file names too: ATTACK_TYPE 0 plays "Attack0" from
        // "Boss/BossAttack0".
        attackNames.push_back("Attack" + std::to_string(i));
        AddState(*controller, attackNames.back(), clip(attackNames.back()), true);
    }
    AddState(*controller, "HitHead", clip("HitHead"), false);
    AddState(*controller, "Die", clip("Die"), false);
    AddState(*controller, "Enter", clip("Enter"), false);
    // The state carries the name of its trigger, not of its clip, because the entrance loop below
    // uses one string for both.
    AddState(*controller, "RotateRight", clip("Turn"), false);
    AddState(*controller, "Taunt", clip("Taunt"), false);

    controller->AddTransition(To("", "Die", {AnimatorCondition::Trigger(std::string(Params::DIE))}, 0.2f));
    const auto notDying = AnimatorCondition::IfFalse(std::string(Params::IS_DYING));
    // HIT_BODY_PART is not tested, as the boss has this one reaction.
    AnimatorTransition hit = To("", "HitHead", {AnimatorCondition::Trigger(std::string(Params::HIT)), notDying}, 0.1f);
    hit.canTransitionToSelf = true;
    controller->AddTransition(hit);
    // Each trigger name doubles as the name of the target state, so renaming either side means
    // renaming both.
    for (const std::string_view trigger : {Params::ENTER, Params::ROTATE_RIGHT, Params::TAUNT}) {
        AnimatorTransition entrance = To("", std::string(trigger), {AnimatorCondition::Trigger(std::string(trigger)), notDying}, 0.15f);
        entrance.canTransitionToSelf = true;
        controller->AddTransition(entrance);
    }
    AnimatorTransition reset = To("", select, {AnimatorCondition::Trigger(std::string(Params::RESET))}, 0.0f);
    reset.canTransitionToSelf = true;
    controller->AddTransition(reset);

    const auto attacking = AnimatorCondition::IfTrue(std::string(Params::IS_ATTACKING));
    const auto attackIs = [](int attack) { return AnimatorCondition::Equals(std::string(Params::ATTACK_TYPE), attack); };
    for (const std::string& from : {select, std::string("HitHead"), std::string("Enter"), std::string("RotateRight"),
                                    std::string("Taunt")}) {
        // "Select" has no clip to wait for; the other states play to 95% first.
        const bool exitTime = from != select;
        for (int attack = 0; attack < static_cast<int>(attackNames.size()); ++attack) {
            controller->AddTransition(
                To(from, attackNames[static_cast<std::size_t>(attack)], {attacking, attackIs(attack)}, 0.25f, exitTime, 0.95f));
        }
        // Without conditions this is the fallback for a boss that is not attacking, so it is added
        // after the attacks.
        controller->AddTransition(To(from, "Walk", {}, 0.25f, exitTime, 0.95f));
    }
    for (int attack = 0; attack < static_cast<int>(attackNames.size()); ++attack) {
        // A boss attack has no transition back on IS_ATTACKING; it is left for another attack, or
        // through the transitions without a source state.
        controller->AddTransition(To("Walk", attackNames[static_cast<std::size_t>(attack)], {attacking, attackIs(attack)}, 0.3f));
        for (int next = 0; next < static_cast<int>(attackNames.size()); ++next) {
            if (next != attack) {
                // PerformDamage sets the next ATTACK_TYPE in the middle of a blow. Exit time 1
                // lets that blow finish before the change; when the same number is drawn again,
                // the looping state simply plays on.
                controller->AddTransition(To(attackNames[static_cast<std::size_t>(attack)], attackNames[static_cast<std::size_t>(next)],
                                             {attacking, attackIs(next)}, 0.25f, true, 1.0f));
            }
        }
    }
    return controller;
}

} // namespace

std::shared_ptr<const AnimatorController> ZombieAnimatorController() {
    // Built by the first call and shared by later ones. If loading a clip throws, the static stays
    // uninitialised and the next call tries again.
    static const std::shared_ptr<const AnimatorController> controller = BuildZombieController();
    return controller;
}

std::shared_ptr<const AnimatorController> BossAnimatorController(float scale) {
    static std::vector<std::pair<float, std::shared_ptr<const AnimatorController>>> built;
    for (const auto& [builtScale, controller] : built) {
        if (builtScale == scale) {
            return controller;
        }
    }
    // The controller is built before the list grows, so a failed load leaves no entry behind.
    built.emplace_back(scale, BuildBossController(scale));
    return built.back().second;
}

} // namespace bulwark
