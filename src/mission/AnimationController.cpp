/*
 * Builds boss entrances and finds them by type. CreateDefault makes a controller object with a
 * child object per entrance; AddEntrance equips each child, and SetCustomAnimation enters it in
 * the map that GetCustomAnimation reads. The map holds handles, not owners, so callers must be
 * ready for nullptr.
 */
#include "mission/AnimationController.h"

#include "audio/GameSounds.h"
#include "core/LayerIDs.h"
#include "mission/CustomAnimation.h"
#include "mission/JumpAndTauntAnimation.h"
#include "mission/MoveAndTurnAnimation.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace bulwark {

namespace {

// An entrance's own camera: made on an inactive object so it never draws before it is asked to.
// It films the world without the player's gun and arms, which would float in its shot.
engine::Camera& AddEntranceCamera(engine::SceneObject& entrance) {
    engine::SceneObject& object = entrance.CreateChild("EntranceCamera");
    object.SetActive(false);
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.SetEnabled(false);
    // Clears the one bit of GUN_LAYER in a mask of all ones; a layer 3, for example, would take
    // away the value 8.
    camera.SetCullingMask(~(1u << LayerIDs::GUN_LAYER));
    // Nothing is drawn yet, because the camera component is off; an entrance later switches only
    // that component.
    object.SetActive(true);
    return camera;
}

template <typename Entrance>
Entrance& AddEntrance(engine::SceneObject& parent, const char* name) {
    engine::SceneObject& object = parent.CreateChild(name);
    Entrance& entrance = object.AddComponent<Entrance>();
    entrance.animationCamera = &AddEntranceCamera(object);
    entrance.audioSource = &object.AddComponent<engine::AudioSource>();
    entrance.screamClip = GameSounds::Library().Get("boss_roar");
    // The new camera is given no position here, so FrameShot has to place it.
    entrance.frameShotFromEndPoint = true;
    return entrance;
}

} // namespace

CustomAnimation* AnimationController::GetCustomAnimation(AnimationType type) const {
    // Gives nullptr both for a type never set and for one whose animation has since been
    // destroyed.
    const auto found = animationMap.find(type);
    return found == animationMap.end() ? nullptr : found->second.Get();
}

void AnimationController::SetCustomAnimation(AnimationType type, CustomAnimation& animation) {
    animationMap[type] = engine::Handle<CustomAnimation>(&animation);
}

AnimationController& AnimationController::CreateDefault(engine::SceneObject& parent) {
    engine::SceneObject& object = parent.CreateChild(DEFAULT_OBJECT_NAME);
    AnimationController& controller = object.AddComponent<AnimationController>();
    JumpAndTauntAnimation& jump = AddEntrance<JumpAndTauntAnimation>(object, "JumpAndTauntAnimation");
    jump.fallImpactClip = GameSounds::Library().Get("stone_thud");
    controller.SetCustomAnimation(AnimationType::JUMP_AND_TAUNT, jump);
    controller.SetCustomAnimation(AnimationType::MOVE_AND_TURN,
                                  AddEntrance<MoveAndTurnAnimation>(object, "MoveAndTurnAnimation"));
    return controller;
}

void AnimationController::OnCreate() {
    // A later controller takes over only if the earlier one is already gone when it is created.
    if (s_Instance.Get() == nullptr) {
        s_Instance = engine::Handle<AnimationController>(this);
    }
}

} // namespace bulwark
