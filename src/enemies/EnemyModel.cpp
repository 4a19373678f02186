/*
 * Turns the JSON of an enemy model into checked part data and supplies the meshes those parts are
 * drawn with. FromJson reads each part through PartValue, which refuses unknown bones and unusable
 * sizes, so code that dresses a skeleton can rely on both. Meshes come from one cache keyed by
 * shape, size and detail, so equal parts share geometry.
 */
#include "enemies/EnemyModel.h"

#include "enemies/EnemyAnimations.h"

#include "engine/resources/JsonReader.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <map>
#include <string_view>
#include <tuple>

namespace bulwark {
namespace {

using Bones = EnemySkeleton;

// Every bone of the skeleton a part may hang on: the posed bones and the limb pivots between them.
constexpr std::array<std::string_view, 14> DRESSABLE_BONES = {
    Bones::HIPS,
    Bones::SPINE,
    Bones::NECK,
    "Hips/Spine/Neck/Head",
    Bones::LEFT_SHOULDER,
    "Hips/Spine/LeftShoulder/LeftArm",
    Bones::LEFT_FOREARM,
    Bones::RIGHT_SHOULDER,
    "Hips/Spine/RightShoulder/RightArm",
    Bones::RIGHT_FOREARM,
    Bones::LEFT_HIP,
    Bones::LEFT_KNEE,
    Bones::RIGHT_HIP,
    Bones::RIGHT_KNEE,
};

// Gives the JSON reader a FromJson to call for the elements of "parts", so that Part itself stays
// plain data.
struct PartValue {
    EnemyModel::Part part;

    static PartValue FromJson(engine::JsonReader& reader) {
        EnemyModel::Part p;
        p.name = reader.Required<std::string>("name");
        if (p.name.empty()) {
            reader.Fail("name", "must not be empty");
        }
        p.bone = reader.Required<std::string>("bone");
        if (std::find(DRESSABLE_BONES.begin(), DRESSABLE_BONES.end(), p.bone) == DRESSABLE_BONES.end()) {
            std::string known;
            for (const std::string_view bone : DRESSABLE_BONES) {
                known += known.empty() ? "" : ", ";
                known += bone;
            }
            reader.Fail("bone", "\"" + p.bone + "\" is no bone of the skeleton (expected one of " + known + ")");
        }
        p.shape = reader.Required<EnemyModel::Shape>("shape");
        p.size = reader.Required<engine::Vec3>("size");
        const bool hasHeight = p.shape == EnemyModel::Shape::Box || p.shape == EnemyModel::Shape::Cylinder;
        // The comparisons are negated so that a NaN fails as well as zero or a negative number. A
        // capsule's height is not checked, because ShapeMesh raises it to the diameter.
        if (!(p.size.x > 0.0f) || (hasHeight && !(p.size.y > 0.0f)) || (p.shape == EnemyModel::Shape::Box && !(p.size.z > 0.0f))) {
            reader.Fail("size", "must be positive where the shape uses it (box: x, y, z; cylinder: radius x, height y; "
                                "sphere and capsule: radius x)");
        }
        p.position = reader.Required<engine::Vec3>("position");
        p.rotation = reader.Optional<engine::Vec3>("rotation", p.rotation);
        p.color = reader.Required<engine::Vec4>("color");
        p.emissive = reader.Optional<engine::Vec3>("emissive", p.emissive);
        return {p};
    }
};

} // namespace

std::shared_ptr<const engine::Mesh> EnemyModel::ShapeMesh(Shape shape, const engine::Vec3& size, int roundSegments) {
    assert(roundSegments >= 4 && "round shapes need at least 4 segments");
    // Entries are never removed, so a mesh lives as long as the program. Sizes are compared
    // exactly and in full: two spheres that differ only in the unused y still get separate meshes.
    static std::map<std::tuple<int, float, float, float, int>, std::shared_ptr<const engine::Mesh>> meshes;
    const auto key = std::make_tuple(static_cast<int>(shape), size.x, size.y, size.z, roundSegments);
    if (const auto found = meshes.find(key); found != meshes.end()) {
        return found->second;
    }
    std::shared_ptr<const engine::Mesh> mesh;
    switch (shape) {
    case Shape::Box:
        mesh = engine::Mesh::Box(size);
        break;
    case Shape::Sphere:
        // With 8 round segments a sphere gets 10 and 6 as its two counts.
        mesh = engine::Mesh::Sphere(size.x, roundSegments + 2, roundSegments / 2 + 2);
        break;
    case Shape::Capsule:
        // Radius 0.1 with height 0.15 becomes height 0.2, a plain ball. The last count is 1 at the
        // minimum of 4 segments, which is why fewer are not allowed.
        mesh = engine::Mesh::Capsule(size.x, std::max(size.y, 2.0f * size.x), roundSegments, roundSegments / 4);
        break;
    case Shape::Cylinder:
        mesh = engine::Mesh::Cylinder(size.x, size.y, roundSegments);
        break;
    }
    meshes.emplace(key, mesh);
    return mesh;
}

EnemyModel EnemyModel::FromJson(engine::JsonReader& reader) {
    EnemyModel model;
    model.scale = reader.Optional<float>("scale", model.scale);
    if (!(model.scale > 0.0f)) {
        reader.Fail("scale", "must be more than 0");
    }
    for (const PartValue& value : reader.Required<std::vector<PartValue>>("parts")) {
        model.parts.push_back(value.part);
    }
    if (model.parts.empty()) {
        reader.Fail("parts", "needs at least one part");
    }
    return model;
}

} // namespace bulwark
