/*
 * Stores keyframes and named events in time order and computes the value of a channel at a given
 * time. Track and the Add methods insert each key at its sorted place. Sample relies on that order
 * to find the two keys around a time by binary search, shapes the fraction between them and
 * blends.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {
namespace {

// Keeps the length above zero, since the animator divides by it; the constructor's comparison also
// sends NaN here.
constexpr float MINIMUM_CLIP_LENGTH = 0.001f;

template <typename Key, typename Value>
void InsertKey(std::vector<Key>& keys, float time, const Value& value) {
    const auto at = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& key, float t) { return key.time < t; });
    // Two keys at one time would give Bracket a span of zero, so the old value is overwritten.
    if (at != keys.end() && at->time == time) {
        at->value = value;
        return;
    }
    keys.insert(at, Key{time, value});
}

// The pair of keys around `time` and how far it is from the first to the second.
template <typename Key>
bool Bracket(const std::vector<Key>& keys, float time, std::size_t& first, float& fraction) {
    // Needs at least one key. A false result means no blend: keys[first] is the whole answer.
    if (time <= keys.front().time) {
        first = 0;
        fraction = 0.0f;
        return false;
    }
    if (time >= keys.back().time) {
        first = keys.size() - 1;
        fraction = 0.0f;
        return false;
    }
    const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    // With keys at 0, 1 and 3 s, time 1.5 finds next at index 2, so first is 1 and the fraction is
    // 0.5 / 2 = 0.25.
    first = static_cast<std::size_t>(next - keys.begin()) - 1;
    const float span = keys[first + 1].time - keys[first].time;
    fraction = span > 0.0f ? (time - keys[first].time) / span : 0.0f;
    return true;
}

float Shape(float fraction, KeyInterpolation interpolation) noexcept {
    switch (interpolation) {
    case KeyInterpolation::Linear:
        return fraction;
    case KeyInterpolation::Smooth:
        // A fraction of 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0.5 stays 0.5.
        return fraction * fraction * (3.0f - 2.0f * fraction);
    case KeyInterpolation::Step:
        // Zero keeps the blend on the first key; Bracket moves on to the next key when its time
        // comes.
        return 0.0f;
    }
    return fraction;
}

} // namespace

AnimationTrack& AnimationTrack::AddPositionKey(float time, const Vec3& position) {
    InsertKey(positionKeys, time, position);
    return *this;
}

AnimationTrack& AnimationTrack::AddRotationKey(float time, const Vec3& eulerDegrees) {
    return AddRotationKey(time, QuatFromEuler(eulerDegrees));
}

AnimationTrack& AnimationTrack::AddRotationKey(float time, const Quat& rotation) {
    // slerp expects unit quaternions.
    InsertKey(rotationKeys, time, glm::normalize(rotation));
    return *this;
}

AnimationTrack& AnimationTrack::AddScaleKey(float time, const Vec3& scale) {
    InsertKey(scaleKeys, time, scale);
    return *this;
}

AnimationClip::AnimationClip(std::string name, float length)
    : m_Name(std::move(name)), m_Length(length >= MINIMUM_CLIP_LENGTH ? length : MINIMUM_CLIP_LENGTH) {}

AnimationTrack& AnimationClip::Track(std::string_view path) {
    for (AnimationTrack& track : m_Tracks) {
        if (track.path == path) {
            return track;
        }
    }
    // Adding a track may move the others in memory, so a reference from an earlier call can dangle
    // once a new path is added.
    m_Tracks.push_back(AnimationTrack{std::string(path), KeyInterpolation::Linear, {}, {}, {}});
    return m_Tracks.back();
}

void AnimationClip::AddEvent(float normalizedTime, std::string name) {
    const float time = std::clamp(normalizedTime, 0.0f, 1.0f);
    // Events with the same time keep the order in which they were added.
    const auto at = std::upper_bound(m_Events.begin(), m_Events.end(), time,
                                     [](float t, const AnimationEvent& event) { return t < event.normalizedTime; });
    m_Events.insert(at, AnimationEvent{time, std::move(name)});
}

Vec3 AnimationClip::Sample(const std::vector<VectorKey>& keys, float time, KeyInterpolation interpolation) {
    std::size_t first = 0;
    float fraction = 0.0f;
    if (!Bracket(keys, time, first, fraction)) {
        return keys[first].value;
    }
    return glm::mix(keys[first].value, keys[first + 1].value, Shape(fraction, interpolation));
}

Quat AnimationClip::Sample(const std::vector<RotationKey>& keys, float time, KeyInterpolation interpolation) {
    std::size_t first = 0;
    float fraction = 0.0f;
    if (!Bracket(keys, time, first, fraction)) {
        return keys[first].value;
    }
    return glm::slerp(keys[first].value, keys[first + 1].value, Shape(fraction, interpolation));
}

} // namespace engine
