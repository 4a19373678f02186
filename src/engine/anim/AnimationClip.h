#pragma once

#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How a track moves between two keys.
enum class KeyInterpolation {
    /// Straight (rotations: spherical) interpolation.
    Linear,
    /// Eased in and out at every key (smoothstep), rotations spherical.
    Smooth,
    /// Holds each key until the next.
    Step,
};

struct VectorKey {
    float time = 0.0f; // seconds from the clip's start
    Vec3 value{0.0f};
};

struct RotationKey {
    float time = 0.0f; // seconds from the clip's start
    Quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

/// The keys of one part of a model. Channels without keys leave the part's own value (its pose
/// when the animator bound it).
struct AnimationTrack {
    /// The part, as a path of object names below the animator's object ("Torso/LeftArm");
    /// empty for the animator's own object.
    std::string path;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<VectorKey> positionKeys;
    std::vector<RotationKey> rotationKeys;
    std::vector<VectorKey> scaleKeys;

    /// Adds keys of local position, rotation (Euler degrees or a quaternion) and scale; keys are kept
    /// in time order and a key at the time of another replaces it.
    AnimationTrack& AddPositionKey(float time, const Vec3& position);
    AnimationTrack& AddRotationKey(float time, const Vec3& eulerDegrees);
    AnimationTrack& AddRotationKey(float time, const Quat& rotation);
    AnimationTrack& AddScaleKey(float time, const Vec3& scale);
};

/// A named moment of a clip, at a normalised time in [0, 1]; the animator calls the callback
/// registered under `name` when play passes it (each loop again).
struct AnimationEvent {
    float normalizedTime = 0.0f;
    std::string name;
};

/// Keyframes that pose the named parts of a procedural model, and the events placed in them.
/// Build it completely, then share it (std::shared_ptr<const AnimationClip>) between controllers.
class AnimationClip {
public:
    /// A clip of `length` seconds (> 0; shorter values are raised to a millisecond).
    AnimationClip(std::string name, float length);

    [[nodiscard]] const std::string& Name() const noexcept { return m_Name; }
    [[nodiscard]] float Length() const noexcept { return m_Length; }

    /// The track of `path`, added if it does not exist yet.
    AnimationTrack& Track(std::string_view path);
    /// Adds an event at `normalizedTime` (clamped to [0, 1]); events stay in time order.
    void AddEvent(float normalizedTime, std::string name);

    [[nodiscard]] const std::vector<AnimationTrack>& Tracks() const noexcept { return m_Tracks; }
    [[nodiscard]] const std::vector<AnimationEvent>& Events() const noexcept { return m_Events; }

    /// The value of `keys` at `time` seconds (before the first key: the first; after the last: the last).
    [[nodiscard]] static Vec3 Sample(const std::vector<VectorKey>& keys, float time, KeyInterpolation interpolation);
    [[nodiscard]] static Quat Sample(const std::vector<RotationKey>& keys, float time,
                                     KeyInterpolation interpolation);

private:
    std::string m_Name;
    float m_Length;
    std::vector<AnimationTrack> m_Tracks;
    std::vector<AnimationEvent> m_Events;
};

} // namespace engine
