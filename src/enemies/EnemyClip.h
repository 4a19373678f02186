#pragma once

#include "enemies/EnemyAnimations.h"

#include "engine/anim/AnimationClip.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class JsonReader;
}

namespace bulwark {

/// One pose of the enemy skeleton (`EnemySkeleton`): the hips' position for a skeleton of scale 1
/// and the Euler angles of every posed bone, in degrees about the bone's own axes (+X pitches a bone
/// that points up forward, so an arm or leg hanging down swings back; +Z rolls it to the left (-X);
/// +Y turns it to the left). A bone left out of a data file is at rest.
struct EnemyPose {
    engine::Vec3 hips{0.0f, EnemySkeleton::HIPS_HEIGHT, 0.0f};
    engine::Vec3 hipsRotation{0.0f};
    engine::Vec3 spine{0.0f};
    engine::Vec3 neck{0.0f};
    engine::Vec3 leftShoulder{0.0f};
    engine::Vec3 rightShoulder{0.0f};
    engine::Vec3 leftForearm{0.0f};
    engine::Vec3 rightForearm{0.0f};
    engine::Vec3 leftHip{0.0f};
    engine::Vec3 rightHip{0.0f};
    engine::Vec3 leftKnee{0.0f};
    engine::Vec3 rightKnee{0.0f};
};

/// An authored clip of the enemy skeleton: a data file of `Resources/Animations/` ("Zombie/Walk1").
/// Key and event times are normalised to [0, 1] of `length`.
struct EnemyClip {
    struct Key {
        float time = 0.0f;
        EnemyPose pose;
    };
    struct Event {
        float time = 0.0f;
        std::string name;
    };

    /// Seconds [Limit: > 0].
    float length = 1.0f;
    engine::KeyInterpolation interpolation = engine::KeyInterpolation::Smooth;
    /// In increasing time order; at least one.
    std::vector<Key> keys;
    /// The callbacks the clip calls by name.
    std::vector<Event> events;

    static EnemyClip FromJson(engine::JsonReader& reader);

    /// The clip file `Animations/<path>` (cached) made into an engine clip named after the file, its
    /// hips positions scaled by `scale` (the skeleton's size). Bad data throws a `ResourceError`.
    [[nodiscard]] static std::shared_ptr<const engine::AnimationClip> Load(const std::string& path, float scale);
};

} // namespace bulwark
