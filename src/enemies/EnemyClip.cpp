/*
 * Turns enemy animation files into engine clips in two stages. FromJson checks a file and keeps
 * its keys as whole-body poses with times as fractions of the length; KeyValue and EventValue
 * adapt single array elements to the reader. Load then fetches that data through Resources and
 * spreads each pose over one track per bone, sized for the skeleton asked for. Bad input is
 * reported while reading, so Load does no checks of its own.
 */
#include "enemies/EnemyClip.h"

#include "enemies/EnemyAnimations.h"

#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

#include <string_view>

// Lists the spellings a file may use for "interpolation". The specialisation has to stand before
// FromJson, the first code that reads the enum.
template <>
struct engine::EnumNames<engine::KeyInterpolation> {
    using E = engine::KeyInterpolation;
    static constexpr engine::EnumEntry<E> Entries[] = {{"Linear", E::Linear}, {"Smooth", E::Smooth}, {"Step", E::Step}};
};

namespace bulwark {
namespace {

using Bones = EnemySkeleton;

// Key and event times are fractions of the clip's length.
float ReadTime(const engine::JsonReader& reader) {
    const auto time = reader.Required<float>("time");
    // Written as a negated range so that NaN, which fails every comparison, is refused as well.
    if (!(time >= 0.0f && time <= 1.0f)) {
        reader.Fail("time", "must be 0..1 (a fraction of the clip's length)");
    }
    return time;
}

EnemyClip::Key ReadKey(engine::JsonReader& reader) {
    // A bone left out of a key takes its rest pose, not its value from the key before. A pose to
    // be held must therefore be repeated in each key.
    const EnemyPose rest;
    EnemyClip::Key key;
    key.time = ReadTime(reader);
    EnemyPose& p = key.pose;
    p.hips = reader.Optional<engine::Vec3>("hips", rest.hips);
    p.hipsRotation = reader.Optional<engine::Vec3>("hipsRotation", rest.hipsRotation);
    p.spine = reader.Optional<engine::Vec3>("spine", rest.spine);
    p.neck = reader.Optional<engine::Vec3>("neck", rest.neck);
    p.leftShoulder = reader.Optional<engine::Vec3>("leftShoulder", rest.leftShoulder);
    p.rightShoulder = reader.Optional<engine::Vec3>("rightShoulder", rest.rightShoulder);
    p.leftForearm = reader.Optional<engine::Vec3>("leftForearm", rest.leftForearm);
    p.rightForearm = reader.Optional<engine::Vec3>("rightForearm", rest.rightForearm);
    p.leftHip = reader.Optional<engine::Vec3>("leftHip", rest.leftHip);
    p.rightHip = reader.Optional<engine::Vec3>("rightHip", rest.rightHip);
    p.leftKnee = reader.Optional<engine::Vec3>("leftKnee", rest.leftKnee);
    p.rightKnee = reader.Optional<engine::Vec3>("rightKnee", rest.rightKnee);
    return key;
}

// Keys and events are arrays of objects; each is read with its own reader so errors name its index.
struct KeyValue {
    EnemyClip::Key key;
    static KeyValue FromJson(engine::JsonReader& reader) { return {ReadKey(reader)}; }
};

struct EventValue {
    EnemyClip::Event event;
    static EventValue FromJson(engine::JsonReader& reader) {
        // Braced initialisers run from left to right, so the time is read and checked before the
        // name.
        EventValue value{{ReadTime(reader), reader.Required<std::string>("name")}};
        if (value.event.name.empty()) {
            reader.Fail("name", "names no callback");
        }
        return value;
    }
};

} // namespace

EnemyClip EnemyClip::FromJson(engine::JsonReader& reader) {
    EnemyClip clip;
    clip.length = reader.Required<float>("length");
    // Negated for the same reason as in ReadTime: NaN is refused too.
    if (!(clip.length > 0.0f)) {
        reader.Fail("length", "must be more than 0 seconds");
    }
    clip.interpolation = reader.Optional<engine::KeyInterpolation>("interpolation", engine::KeyInterpolation::Smooth);
    // "events" must be present but may be an empty list, unlike "keys".
    for (const EventValue& value : reader.Required<std::vector<EventValue>>("events")) {
        clip.events.push_back(value.event);
    }
    const auto keys = reader.Required<std::vector<KeyValue>>("keys");
    if (keys.empty()) {
        reader.Fail("keys", "needs at least one key");
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Times must rise strictly: 0, 0.5, 0.5 fails at keys[2], so no two poses share a moment.
        if (i > 0 && keys[i].key.time <= keys[i - 1].key.time) {
            reader.Fail("keys[" + std::to_string(i) + "].time", "must be later than the time of the key before");
        }
        clip.keys.push_back(keys[i].key);
    }
    return clip;
}

// Makes a new clip at each call, so different scales can come from the same data; callers that
// want to share a clip have to keep it.
std::shared_ptr<const engine::AnimationClip> EnemyClip::Load(const std::string& path, float scale) {
    const auto& asset = engine::Resources::Load<EnemyClip>("Animations/" + path);
    const EnemyClip& data = asset.Value;
    auto clip = std::make_shared<engine::AnimationClip>(asset.Name, data.length);
    const auto bone = [&](std::string_view bonePath) -> engine::AnimationTrack& {
        engine::AnimationTrack& track = clip->Track(bonePath);
        // Set again for each key, with the same value, so a track has its interpolation from its
        // first use.
        track.interpolation = data.interpolation;
        return track;
    };
    for (const Key& key : data.keys) {
        // From fraction to seconds: 0.5 in a clip of 2 seconds becomes 1.
        const float time = key.time * data.length;
        const EnemyPose& p = key.pose;
        // Only the hips carry a position, so only they are scaled: a height of 0.95 at scale 2
        // becomes 1.9. Rotations suit a skeleton of any size.
        bone(Bones::HIPS).AddPositionKey(time, p.hips * scale).AddRotationKey(time, p.hipsRotation);
        bone(Bones::SPINE).AddRotationKey(time, p.spine);
        bone(Bones::NECK).AddRotationKey(time, p.neck);
        bone(Bones::LEFT_SHOULDER).AddRotationKey(time, p.leftShoulder);
        bone(Bones::RIGHT_SHOULDER).AddRotationKey(time, p.rightShoulder);
        bone(Bones::LEFT_FOREARM).AddRotationKey(time, p.leftForearm);
        bone(Bones::RIGHT_FOREARM).AddRotationKey(time, p.rightForearm);
        bone(Bones::LEFT_HIP).AddRotationKey(time, p.leftHip);
        bone(Bones::RIGHT_HIP).AddRotationKey(time, p.rightHip);
        bone(Bones::LEFT_KNEE).AddRotationKey(time, p.leftKnee);
        bone(Bones::RIGHT_KNEE).AddRotationKey(time, p.rightKnee);
    }
    for (const Event& event : data.events) {
        clip->AddEvent(event.time, event.name);
    }
    return clip;
}

} // namespace bulwark
