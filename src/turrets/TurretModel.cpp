/*
 * Reads turret and projectile models from data files and builds them as scene objects. FromJson
 * turns each part's parent name into the index of an earlier part, and Build relies on that order
 * to create parents before their children in a single pass. Load reads the files of both folders
 * at start-up, telling palettes from models by their content. Find then fetches a model by its
 * name below the models folder.
 */
#include "turrets/TurretModel.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"

#include <map>
#include <string>

namespace bulwark {
namespace {

using engine::Vec3;
using Shape = TurretModel::Shape;

// Round shapes are seen from close by in the pause camera: smoother than an enemy's.
constexpr int ROUND_SEGMENTS = 16;

// The folders whose files are turret models and palettes.
constexpr std::string_view FOLDERS[] = {"Models/Turrets/", "Models/Projectiles/"};
// The field that tells a palette file from a model file.
constexpr std::string_view PALETTE_FIELD = "slots";

// A part as read, its parent still a name.
struct PartValue {
    TurretModel::Part part;
    std::string parentName;

    // Checks a part in isolation; the parent name is resolved by TurretModel::FromJson, which sees
    // the whole list.
    static PartValue FromJson(engine::JsonReader& reader) {
        PartValue value;
        TurretModel::Part& p = value.part;
        p.name = reader.Required<std::string>("name");
        if (p.name.empty()) {
            reader.Fail("name", "must not be empty");
        }
        value.parentName = reader.Optional<std::string>("parent", "");
        p.shape = reader.Required<Shape>("shape");
        p.size = reader.Required<Vec3>("size");
        // Only the sizes a shape uses are checked: (0.5, 0, 0) passes for a sphere, but a cylinder
        // also needs y and a box needs all three.
        const bool hasHeight = p.shape != Shape::Sphere;
        if (!(p.size.x > 0.0f) || (hasHeight && !(p.size.y > 0.0f)) || (p.shape == Shape::Box && !(p.size.z > 0.0f))) {
            reader.Fail("size", "must be positive where the shape uses it (box: x, y, z; cylinder and capsule: "
                                "radius x, height y; sphere: radius x)");
        }
        p.position = reader.Required<Vec3>("position");
        p.rotation = reader.Optional<Vec3>("rotation", p.rotation);
        p.slot = reader.Find<TurretPalette::Slot>("slot");
        const auto color = reader.Find<engine::Vec4>("color");
        // The two are equal when both or neither are present, so exactly one must be given.
        if (p.slot.has_value() == color.has_value()) {
            reader.Fail("", "needs either a palette \"slot\" or its own \"color\"");
        }
        // Emissive is read only beside an own colour; a part with a slot takes its whole surface
        // from the palette.
        if (color) {
            p.color = *color;
            p.emissive = reader.Optional<Vec3>("emissive", p.emissive);
        }
        return value;
    }
};

} // namespace

void TurretModel::Load() {
    for (const std::string_view folder : FOLDERS) {
        for (const auto& file : engine::Resources::ListFolder(folder)) {
            // Gives the same form of name as Find: "Models/" plus "Turrets/RocketPod".
            const std::string name = std::string(folder) + file.stem().string();
            if (engine::Resources::ParseFile(file).contains(PALETTE_FIELD)) {
                static_cast<void>(engine::Resources::Load<TurretPalette>(name));
            } else {
                static_cast<void>(engine::Resources::Load<TurretModel>(name));
            }
        }
    }
}

const TurretModel& TurretModel::Find(std::string_view name) {
    return engine::Resources::Load<TurretModel>("Models/" + std::string(name)).Value;
}

void TurretModel::Build(engine::SceneObject& root, const TurretPalette& palette) const {
    // Reuses the holder from an earlier Build, so restyling does not stack a second model under
    // the root.
    engine::SceneObject* model = root.Find(MODEL_OBJECT);
    if (model == nullptr) {
        model = &root.CreateChild(std::string(MODEL_OBJECT));
        model->SetLayer(root.Layer());
    }
    for (const auto& old : model->Children()) {
        // Destruction waits for the end of the frame, so without hiding, the old parts would show
        // together with the new ones.
        old->SetActive(false);
        engine::Engine::Get().Destroy(*old);
    }
    // Runs parallel to parts: built[i] is the object of parts[i].
    std::vector<engine::SceneObject*> built;
    built.reserve(parts.size());
    for (const Part& part : parts) {
        // The parent's index is lower than the part's own, so its object already exists. With a
        // base at 0 and barrels whose parent is 0, the barrels are created under built[0].
        engine::SceneObject& parent = part.parent ? *built[*part.parent] : *model;
        engine::SceneObject& object = parent.CreateChild(part.name);
        object.SetLayer(model->Layer());
        object.GetTransform().SetLocalPosition(part.position);
        object.GetTransform().SetLocalEulerAngles(part.rotation);
        engine::Material material;
        if (part.slot) {
            material = palette.Surface(*part.slot);
        } else {
            material.Color = part.color;
            material.Emissive = part.emissive;
        }
        object.AddComponent<engine::MeshRenderer>(EnemyModel::ShapeMesh(part.shape, part.size, ROUND_SEGMENTS), material);
        built.push_back(&object);
    }
}

TurretModel TurretModel::FromJson(engine::JsonReader& reader) {
    TurretModel model;
    const auto values = reader.Required<std::vector<PartValue>>("parts");
    if (values.empty()) {
        reader.Fail("parts", "needs at least one part");
    }
    std::map<std::string, std::size_t, std::less<>> indices;
    for (std::size_t i = 0; i < values.size(); ++i) {
        Part part = values[i].part;
        const std::string path = "parts[" + std::to_string(i) + "]";
        // The part's own name goes in before its parent is looked up, which is why the check below
        // also compares the index with i.
        if (!indices.emplace(part.name, i).second) {
            reader.Fail(path + ".name", "\"" + part.name + "\" names an earlier part too");
        }
        if (const std::string& parent = values[i].parentName; !parent.empty()) {
            const auto found = indices.find(parent);
            // A part 1 that names itself finds index 1 and fails; a name that appears later in the
            // list is not found yet and fails too. Loops are therefore impossible.
            if (found == indices.end() || found->second == i) {
                reader.Fail(path + ".parent", "\"" + parent + "\" is no earlier part");
            }
            part.parent = found->second;
        }
        model.parts.push_back(std::move(part));
    }
    return model;
}

} // namespace bulwark
