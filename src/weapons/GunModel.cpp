/*
 * Builds the looks of guns, arms and attachments from scaled unit boxes and cylinders, with sizes
 * and finishes drawn from JSON resources, the weapon's own data and constants here. For a gun, the
 * aim pose first yields a tilted model frame; the muzzle and hand points are turned into that
 * frame and go to either the handgun or the long-gun dressing. Gun parts are looked up by name
 * under the model root, so one set of objects is reused from weapon to weapon. Arm bones and
 * attachment slots instead gain a new mesh child on each call.
 */
#include "weapons/GunModel.h"

#include "weapons/GunShape.h"
#include "weapons/WeaponInfo.h"

#include "engine/render/MeshRenderer.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace bulwark {
namespace {

using engine::Material;
using engine::Vec3;
using engine::Vec4;

// Where the rig puts the hands on a gun, in the gun's space (see Arms::HoldingPose): the shooting
// hand on the grip, the support hand under the fore-end at the rig's reach.
constexpr Vec3 GRIP_HAND{0.0f, -0.055f, -0.015f};
constexpr float SUPPORT_HAND_Y = -0.035f;
// The support hand goes 45% of the way to the muzzle, within limits: a muzzle at 0.5 gives 0.225,
// while one at 0.8 would give 0.36 and is held to 0.3.
float SupportReach(float muzzleZ) { return std::clamp(muzzleZ * 0.45f, 0.05f, 0.3f); }

using StockKind = GunShape::StockKind;
using MagazineKind = GunShape::MagazineKind;

// Extra parts of a gun's data carry no finish of their own.
constexpr Vec4 EXTRA_PART_COLOR{0.15f, 0.15f, 0.15f, 1.0f};

constexpr std::string_view GUN_FOLDER = "Models/Guns/";
constexpr std::string_view ARMS_MODEL = "Models/Arms";
constexpr std::string_view ATTACHMENTS_MODEL = "Models/Attachments";

// The shape of a weapon's class group; the bonus-stage weapons (no store class) are mounted guns.
const GunShape& ShapeOf(WeaponClassGroup group) {
    // COUNT is no real group and so has no file of its own name; it is mapped to "MOUNTED" before
    // the path is put together.
    const std::string name = group == WeaponClassGroup::COUNT ? "MOUNTED" : std::string(engine::EnumName(group));
    return engine::Resources::Load<GunShape>(std::string(GUN_FOLDER) + name).Value;
}

// The sleeves and gloves of the arms rig: "Models/Arms.json". Each bone's mesh is a box (a cylinder
// for the arm) of the bone's part size, run from the bone's origin along its length (z).
struct ArmsModel {
    Material sleeve;
    Material glove;
    Material knuckle;
    // In these sizes x and y are the thickness and z is the length along the bone; DressArmBone
    // uses them directly as the mesh's scale.
    Vec3 upperArm{0.0f};
    Vec3 forearm{0.0f};
    Vec3 hand{0.0f};
    Vec3 finger{0.0f};

    static ArmsModel FromJson(engine::JsonReader& reader) {
        ArmsModel arms;
        arms.sleeve = GunSurface(reader.Required<Vec4>("sleeve"));
        arms.glove = GunSurface(reader.Required<Vec4>("glove"));
        arms.knuckle = GunSurface(reader.Required<Vec4>("knuckle"));
        // Pairing each key with the member it fills lets all four sizes go through the same read
        // and the same check.
        for (auto& [key, size] : {std::pair<const char*, Vec3*>{"upperArm", &arms.upperArm}, {"forearm", &arms.forearm},
                                  {"hand", &arms.hand}, {"finger", &arms.finger}}) {
            *size = reader.Required<Vec3>(key);
            // The test is negated as a whole so that a NaN fails it too; asking whether an axis is
            // zero or less would let NaN through.
            if (!(size->x > 0.0f && size->y > 0.0f && size->z > 0.0f)) {
                reader.Fail(key, "needs a positive size on every axis");
            }
        }
        return arms;
    }
};

// The surface of each attachment type: "Models/Attachments.json", keyed by type name.
struct AttachmentFinishes {
    std::array<Material, ATTACHMENT_SLOT_COUNT> finishes;

    static AttachmentFinishes FromJson(engine::JsonReader& reader) {
        AttachmentFinishes result;
        // Every slot type's enum name is a required key, and its enum value is the index into the
        // array. A new type therefore needs an entry in the JSON as well.
        for (int type = 0; type < ATTACHMENT_SLOT_COUNT; ++type) {
            result.finishes[static_cast<std::size_t>(type)] =
                GunSurface(reader.Required<Vec4>(engine::EnumName(static_cast<WeaponAttachmentType>(type))));
        }
        return result;
    }
};

// Builds parts under the model root; parts not placed by a dressing stay hidden.
class PartBuilder {
public:
    PartBuilder(engine::SceneObject& root, int layer) : m_Root(root), m_Layer(layer) {
        // Hiding comes before any placing, so a part that belonged to the last weapon, such as a
        // bipod leg, goes away unless the new dressing places it again.
        for (const auto& child : m_Root.Children()) {
            child->SetActive(false);
        }
    }

    void Box(std::string_view name, Vec3 centre, Vec3 size, const Material& material, float pitch = 0.0f) {
        Place(name, GunModel::UnitBox(), centre, size, material, Vec3(pitch, 0.0f, 0.0f));
    }
    /// A rod along Z (its length) of `diameter`.
    void Rod(std::string_view name, Vec3 centre, float diameter, float length, const Material& material,
             Vec3 euler = Vec3(0.0f)) {
        Place(name, GunModel::UnitCylinderZ(), centre, Vec3(diameter, diameter, length), material, euler);
    }

private:
    void Place(std::string_view name, const std::shared_ptr<const engine::Mesh>& mesh, Vec3 centre, Vec3 size,
               const Material& material, Vec3 euler) {
        // The name is the part's identity: placing a name twice in one dressing moves the first
        // part instead of adding another. The layer is given just at creation, so a reused part
        // keeps the one it has.
        engine::SceneObject* part = m_Root.Find(name);
        if (part == nullptr) {
            part = &m_Root.CreateChild(std::string(name));
            part->SetLayer(m_Layer);
            part->AddComponent<engine::MeshRenderer>(mesh);
        }
        part->GetTransform().SetLocalPosition(centre);
        part->GetTransform().SetLocalEulerAngles(euler);
        part->GetTransform().SetLocalScale(size);
        if (auto* renderer = part->GetComponent<engine::MeshRenderer>()) {
            // The mesh must be set again on a reused part because one name can change form:
            // "Magazine" is a rod for a tube and a box otherwise, and "StockTube" is a rod or a
            // box by stock kind.
            renderer->SetMesh(mesh);
            renderer->SetMaterial(material);
        }
        // A size that comes out zero or negative hides the part, so the dressing code can subtract
        // heights freely. With the rail top at 0.04 and the muzzle at 0.04, the front sight's base
        // would be 0.034 - 0.04 = -0.006 high and stays hidden.
        part->SetActive(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f);
    }

    engine::SceneObject& m_Root;
    int m_Layer;
};

// The model's frame: pitched about the grip so that its top lies parallel to the sight line.
struct Frame {
    float tilt = 0.0f;   // radians, nose up
    float sightY = 0.048f; // height of the sight line in the model frame
    // From the gun's space into the model frame.
    [[nodiscard]] Vec3 ToModel(Vec3 p) const {
        const float c = std::cos(tilt);
        const float s = std::sin(tilt);
        return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
    }
};

// The aiming eye sits where the view camera is when the gun is at its aim pose; the sights go on
// the line from it to the aim target, so the sight picture points where aimed shots go.
Frame FrameOf(const WeaponInfo& weapon) {
    // At the aim pose the gun sits at the shown-arms offset plus the weapon's aim position as seen
    // from the camera, so the negated sum is the camera as seen from the gun.
    const Vec3 eye = -(Vec3(0.0f, GunModel::ARMS_SHOWN_Y, GunModel::ARMS_SHOWN_Z) + weapon.defaultWeaponAimPosition);
    const Vec3 target = weapon.aimTarget;
    Frame frame;
    // A target less than 0.05 ahead of the eye, or behind it, gives no usable slope and could
    // divide by zero; the untilted default frame is used.
    if (target.z - eye.z < 0.05f) {
        return frame;
    }
    // The limit of 0.1 keeps the tilt below about 5.7 degrees, whatever the weapon's data says.
    const float slope = std::clamp((target.y - eye.y) / (target.z - eye.z), -0.1f, 0.1f);
    frame.tilt = std::atan(slope);
    // The bracket is the sight line's height at z = 0, and the cosine carries it into the tilted
    // frame, where the line is level. An eye at y 0.06, z -0.2 and a target at y 0.08, z 0.8 give
    // a slope of 0.02 and a height of 0.06 + 0.004 = 0.064. Beyond the slope limit, or outside
    // 0.03 to 0.09, the sights no longer lie exactly on that line.
    frame.sightY = std::clamp((eye.y - slope * eye.z) * std::cos(frame.tilt), 0.03f, 0.09f);
    return frame;
}

void DressHandgun(PartBuilder& parts, const GunShape::Finishes& f, const Frame& frame, Vec3 muzzle, Vec3 hand) {
    const float sight = 0.0045f;
    // The slide's top is one sight height below the sight line, so that the tops of the front and
    // rear sights touch the line.
    const float top = frame.sightY - sight;
    // The slide reaches at least 0.012 below the bore and is at least 0.022 tall. With its top at
    // 0.0435 and the muzzle at 0.03 the two candidates are 0.018 and 0.0215, and the lower one,
    // 0.018, wins.
    const float slideBottom = std::min(muzzle.y - 0.012f, top - 0.022f);
    const float back = hand.z - 0.022f;
    const float front = muzzle.z;
    const float frameBottom = slideBottom - 0.013f;
    parts.Box("Receiver", {0.0f, (top + slideBottom) * 0.5f, (back + front) * 0.5f}, {0.027f, top - slideBottom, front - back},
              f.body);
    parts.Box("EjectionPort", {0.0125f, top - 0.009f, back + (front - back) * 0.45f}, {0.004f, 0.01f, 0.032f}, f.bore);
    parts.Box("ForeEnd", {0.0f, (slideBottom + frameBottom) * 0.5f, (back + 0.01f + front - 0.02f) * 0.5f},
              {0.025f, slideBottom - frameBottom, front - 0.02f - back - 0.01f}, f.furniture);
    // The dark disc sticks out 0.0035 past the slide's front face; flush with it, the bore would
    // not show.
    parts.Rod("Barrel", {0.0f, muzzle.y, front + 0.0015f}, 0.009f, 0.004f, f.bore);
    parts.Box("Grip", {0.0f, frameBottom - 0.046f, hand.z - 0.014f}, {0.029f, 0.1f, 0.046f}, f.furniture, 17.0f);
    // The base plate shares the grip's 17 degree pitch so that it stays square to the grip's lower
    // end.
    parts.Box("Magazine", {0.0f, frameBottom - 0.096f, hand.z - 0.029f}, {0.031f, 0.01f, 0.05f}, f.magazine, 17.0f);
    parts.Box("TriggerGuard", {0.0f, frameBottom - 0.019f, hand.z + 0.05f}, {0.009f, 0.005f, 0.042f}, f.furniture);
    parts.Box("TriggerGuardFront", {0.0f, frameBottom - 0.009f, hand.z + 0.07f}, {0.009f, 0.022f, 0.005f}, f.furniture);
    parts.Box("Trigger", {0.0f, frameBottom - 0.008f, hand.z + 0.036f}, {0.005f, 0.014f, 0.004f}, f.steel, 10.0f);
    parts.Box("Hammer", {0.0f, top - 0.008f, back - 0.004f}, {0.008f, 0.01f, 0.008f}, f.steel);
    parts.Box("RearSight", {0.0f, top + sight * 0.5f, back + 0.006f}, {0.024f, sight, 0.007f}, f.steel);
    // The dots stand about 0.0008 out of the sight's rear face, on the eye's side. Moved further
    // forward they would sink into the sight block and disappear.
    parts.Box("RearSightDotL", {-0.0065f, top + sight * 0.55f, back + 0.0022f}, {0.0028f, 0.0028f, 0.001f}, f.rearSight);
    parts.Box("RearSightDotR", {0.0065f, top + sight * 0.55f, back + 0.0022f}, {0.0028f, 0.0028f, 0.001f}, f.rearSight);
    parts.Box("FrontSight", {0.0f, top + sight * 0.5f, front - 0.012f}, {0.0045f, sight, 0.006f}, f.steel);
    parts.Box("FrontSightDot", {0.0f, top + sight * 0.6f, front - 0.0152f}, {0.003f, 0.003f, 0.001f}, f.frontSight);
}

void DressLongGun(PartBuilder& parts, const GunShape::LongGun& shape, const GunShape::Finishes& f, const Frame& frame,
                  Vec3 muzzle, Vec3 hand, Vec3 support) {
    const float sight = 0.008f;
    // Heights are worked downwards from the sight line: sights of 0.008, then a rail of 0.006,
    // then the receiver. A sight line at 0.048 puts the rail's top at 0.04 and the receiver's top
    // at 0.034.
    const float railTop = frame.sightY - sight;
    const float rail = 0.006f;
    const float top = railTop - rail;
    // The lower of the two limits is taken, so the receiver comes down to the grip and also
    // reaches a full barrel diameter below the bore.
    const float bottom = std::min(hand.y + 0.035f, muzzle.y - shape.barrelDiameter);
    const float back = shape.receiverBack;
    // At least 0.12 of barrel is left in front of the receiver, even if that shortens it: from
    // -0.1, a length of 0.3 would end at 0.2, but a muzzle at 0.25 stops it at 0.13.
    const float front = std::min(back + shape.receiverLength, muzzle.z - 0.12f);
    const float length = front - back;

    parts.Box("Receiver", {0.0f, (top + bottom) * 0.5f, (back + front) * 0.5f}, {shape.width, top - bottom, length}, f.body);
    parts.Box("Rail", {0.0f, top + rail * 0.5f, back + length * 0.5f}, {shape.width * 0.5f, rail, length}, f.steel);
    parts.Box("EjectionPort", {shape.width * 0.5f, top - 0.016f, back + length * 0.55f}, {0.003f, 0.014f, 0.05f}, f.bore);
    parts.Rod("Barrel", {0.0f, muzzle.y, (front + muzzle.z) * 0.5f}, shape.barrelDiameter, muzzle.z - front, f.steel);
    // The bore disc ends 0.001 beyond the barrel, which makes it visible from the front. The
    // muzzle device below stops 0.001 short of the muzzle and so leaves it uncovered.
    parts.Rod("Muzzle", {0.0f, muzzle.y, muzzle.z - 0.001f}, shape.barrelDiameter * 0.55f, 0.004f, f.bore);
    if (shape.muzzleDevice) {
        parts.Rod("MuzzleDevice", {0.0f, muzzle.y, muzzle.z - 0.024f}, shape.barrelDiameter * 1.6f, 0.046f, f.steel);
    }
    // Grip, trigger and trigger guard round the shooting hand.
    parts.Box("Grip", {0.0f, bottom - 0.044f, hand.z - 0.012f}, {0.03f, 0.095f, 0.042f}, f.furniture, 18.0f);
    parts.Box("TriggerGuard", {0.0f, bottom - 0.021f, hand.z + 0.052f}, {0.009f, 0.005f, 0.048f}, f.steel);
    parts.Box("TriggerGuardFront", {0.0f, bottom - 0.01f, hand.z + 0.075f}, {0.009f, 0.022f, 0.005f}, f.steel);
    parts.Box("Trigger", {0.0f, bottom - 0.009f, hand.z + 0.04f}, {0.005f, 0.015f, 0.004f}, f.steel, 10.0f);

    // The fore-end under the support hand: a handguard round the barrel, a pump or a stock's fore-end.
    const float handTop = support.y + 0.014f;
    if (shape.magazine == MagazineKind::TUBE) {
        // The tube hangs under the barrel with a gap of 0.002. A barrel of 0.02 and a tube of
        // 0.024 put its axis 0.01 + 0.012 + 0.002 = 0.024 below the bore. Just the x of the
        // magazine size is used here, as the diameter.
        const float tubeY = muzzle.y - shape.barrelDiameter * 0.5f - shape.magazineSize.x * 0.5f - 0.002f;
        parts.Rod("Magazine", {0.0f, tubeY, (front + muzzle.z - 0.03f) * 0.5f}, shape.magazineSize.x,
                  muzzle.z - 0.03f - front, f.magazine);
        // The pump is centred on the support hand's z, so it moves with the reach; its top
        // overlaps the tube's axis by 0.008.
        parts.Box("ForeEnd", {0.0f, (handTop + tubeY + 0.008f) * 0.5f, support.z}, {0.044f, tubeY + 0.008f - handTop, 0.15f},
                  f.furniture);
        // A raised rib carries the bead up to the sight line.
        const float ribBottom = muzzle.y + shape.barrelDiameter * 0.5f;
        // The minimum height of 0.002 keeps the rib in place when the barrel's top is level with
        // or above the rail; a negative height would make Place hide it.
        parts.Box("FrontSight", {0.0f, (ribBottom + railTop) * 0.5f, (front + muzzle.z) * 0.5f},
                  {0.007f, std::max(railTop - ribBottom, 0.002f), muzzle.z - front}, f.steel);
        parts.Box("FrontSightDot", {0.0f, railTop + 0.0025f, muzzle.z - 0.01f}, {0.004f, 0.005f, 0.004f}, f.frontSight);
    } else {
        // The fore-end stops at least 0.06 before the muzzle. As the receiver already stops 0.12
        // before it, the check below skips the part just when the shape's fore-end length is not
        // positive.
        const float foreEndFront = std::min(front + shape.foreEndLength, muzzle.z - 0.06f);
        // With a solid stock and no bipod the fore-end ends just under the bore axis and leaves
        // the upper barrel bare; other shapes carry it up to the receiver's top.
        const float foreEndTop = shape.stock == StockKind::SOLID && !shape.bipod ? muzzle.y - 0.004f : top;
        if (foreEndFront > front) {
            parts.Box("ForeEnd", {0.0f, (handTop + foreEndTop) * 0.5f, (front + foreEndFront) * 0.5f},
                      {shape.foreEndWidth, foreEndTop - handTop, foreEndFront - front}, f.furniture);
        }
        // The front sight: a tower on the barrel past the fore-end, its post's top on the sight line.
        const float sightZ = std::max(foreEndFront, front) + 0.025f;
        const float towerTop = railTop - 0.006f;
        parts.Box("FrontSightBase", {0.0f, (muzzle.y + towerTop) * 0.5f, sightZ},
                  {0.016f, towerTop - muzzle.y, 0.02f}, f.steel);
        // The post starts at the tower's top, 0.006 under the rail's top, and ends on the sight
        // line: from 0.034 to 0.048 for a line at 0.048.
        parts.Box("FrontSight", {0.0f, towerTop + (railTop + sight - towerTop) * 0.5f, sightZ},
                  {0.0035f, railTop + sight - towerTop, 0.005f}, f.steel);
        parts.Box("FrontSightDot", {0.0f, railTop + sight - 0.0015f, sightZ - 0.0026f}, {0.0028f, 0.0028f, 0.001f},
                  f.frontSight);
        // Magazine below the receiver, in front of the grip.
        const Vec3 mag = shape.magazineSize;
        switch (shape.magazine) {
        case MagazineKind::CURVED:
            parts.Box("Magazine", {0.0f, bottom - mag.y * 0.5f, shape.magazineZ}, mag, f.magazine, shape.magazinePitch);
            // The bend is made of two boxes. Before pitching, the lower one begins at 0.955 of the
            // upper one's height, a small overlap that closes the joint, and it is set forward by
            // 0.024 with a steeper fixed pitch of its own.
            parts.Box("MagazineLow", {0.0f, bottom - mag.y * 1.38f, shape.magazineZ + 0.024f}, {mag.x, mag.y * 0.85f, mag.z},
                      f.magazine, 20.0f);
            break;
        case MagazineKind::DRUM:
            parts.Box("Magazine", {-0.01f, bottom - mag.y * 0.5f, shape.magazineZ}, mag, f.magazine);
            break;
        case MagazineKind::BOX:
        case MagazineKind::SMALL:
        // TUBE was dealt with in the branch above and does not get here; its label just completes
        // the switch.
        case MagazineKind::TUBE:
            parts.Box("Magazine", {0.0f, bottom - mag.y * 0.5f, shape.magazineZ}, mag, f.magazine, shape.magazinePitch);
            break;
        }
    }
    // The rear sight at the back of the rail: a ring-like block the eye looks over.
    parts.Box("RearSight", {0.0f, railTop + sight * 0.5f, back + 0.02f}, {0.02f, sight, 0.012f}, f.steel);
    // The notch is a dark plate lying 0.00125 proud of the block's rear face, not a cut through
    // it.
    parts.Box("RearSightNotch", {0.0f, railTop + sight * 0.8f, back + 0.0135f}, {0.006f, sight * 0.45f, 0.0015f}, f.bore);

    // The stock behind the receiver, dropped well below the sight line: at the aim pose it passes
    // under the eye and must stay out of the picture.
    const float stockY = hand.y + 0.022f;
    switch (shape.stock) {
    case StockKind::TUBE:
        // The tube covers the first 0.1 behind the receiver, and the stock follows with 0.6 of its
        // given length. A length of 0.2 runs the stock from 0.1 to 0.22 behind the receiver, and
        // the pad begins where it ends.
        parts.Rod("StockTube", {0.0f, stockY + 0.012f, back - 0.05f}, 0.026f, 0.1f, f.steel);
        parts.Box("Stock", {0.0f, stockY, back - 0.1f - shape.stockLength * 0.3f}, {0.04f, 0.07f, shape.stockLength * 0.6f},
                  f.stock);
        parts.Box("StockPad", {0.0f, stockY - 0.004f, back - 0.1f - shape.stockLength * 0.6f - 0.006f},
                  {0.042f, 0.08f, 0.012f}, f.pad);
        break;
    case StockKind::WIRE:
        // Two thin bars 0.04 apart make the frame; the pad, 0.06 high and centred between them,
        // closes its end.
        parts.Box("Stock", {0.0f, stockY + 0.03f, back - shape.stockLength * 0.5f}, {0.02f, 0.008f, shape.stockLength}, f.steel);
        parts.Box("StockTube", {0.0f, stockY - 0.01f, back - shape.stockLength * 0.5f}, {0.02f, 0.008f, shape.stockLength},
                  f.steel);
        parts.Box("StockPad", {0.0f, stockY + 0.01f, back - shape.stockLength}, {0.04f, 0.06f, 0.01f}, f.pad);
        break;
    case StockKind::WOOD:
        parts.Box("Stock", {0.0f, stockY - 0.008f, back - shape.stockLength * 0.5f}, {0.04f, 0.068f, shape.stockLength},
                  f.stock, -5.0f);
        parts.Box("StockPad", {0.0f, stockY - 0.022f, back - shape.stockLength - 0.005f}, {0.042f, 0.1f, 0.012f}, f.pad, -5.0f);
        break;
    case StockKind::SOLID:
        parts.Box("Stock", {0.0f, stockY - 0.01f, back - shape.stockLength * 0.5f}, {0.046f, 0.085f, shape.stockLength},
                  f.stock);
        parts.Box("StockPad", {0.0f, stockY - 0.01f, back - shape.stockLength - 0.006f}, {0.048f, 0.09f, 0.012f}, f.pad);
        break;
    case StockKind::NONE:
        // Spade handles at the back of a mounted gun.
        parts.Box("Stock", {0.0f, (top + bottom) * 0.5f, back - 0.03f}, {0.07f, 0.012f, 0.05f}, f.body);
        break;
    }
    if (shape.boltHandle) {
        // Turning the rod 90 degrees about Y lays its length across the gun. It begins at the
        // receiver's side and ends 0.036 out, inside the knob.
        parts.Rod("BoltHandle", {shape.width * 0.5f + 0.018f, top - 0.012f, back + 0.06f}, 0.008f, 0.036f, f.steel,
                  Vec3(0.0f, 90.0f, 0.0f));
        parts.Box("BoltKnob", {shape.width * 0.5f + 0.038f, top - 0.016f, back + 0.06f}, Vec3(0.016f), f.steel);
    }
    if (shape.bipod) {
        // Folded legs along the barrel.
        for (const float side : {-1.0f, 1.0f}) {
            // Each leg needs its own name; with a shared one the second call would find the first
            // leg and move it across.
            parts.Box(side < 0.0f ? "BipodL" : "BipodR",
                      {side * 0.012f, muzzle.y - shape.barrelDiameter, muzzle.z - 0.2f}, {0.007f, 0.007f, 0.22f}, f.steel);
        }
        parts.Box("CarryHandle", {shape.width * 0.5f + 0.012f, top - 0.01f, front - 0.05f}, {0.01f, 0.01f, 0.11f}, f.steel);
    }
}

} // namespace

const std::shared_ptr<const engine::Mesh>& GunModel::UnitBox() {
    // The box is made on the first call and then shared by every part. With sides of 1, a part's
    // local scale is simply its size.
    static const std::shared_ptr<const engine::Mesh> box = engine::Mesh::Box(Vec3(1.0f));
    return box;
}

const std::shared_ptr<const engine::Mesh>& GunModel::UnitCylinderZ() {
    static const std::shared_ptr<const engine::Mesh> cylinder = [] {
        // The engine's cylinder stands along Y; turn its vertices to lie along Z.
        const auto upright = engine::Mesh::Cylinder(0.5f, 1.0f, 16);
        std::vector<engine::MeshVertex> vertices = upright->Vertices();
        for (engine::MeshVertex& v : vertices) {
            // This is a pure quarter turn about X that takes the top (0, 0.5, 0) to (0, 0, 0.5).
            // Nothing is mirrored, so the triangles keep their winding and the indices can be
            // reused as they are. A diameter and length of 1 let the scale be read as (diameter,
            // diameter, length).
            v.Position = Vec3(v.Position.x, -v.Position.z, v.Position.y);
            v.Normal = Vec3(v.Normal.x, -v.Normal.z, v.Normal.y);
        }
        return std::make_shared<engine::Mesh>(std::move(vertices), upright->Indices());
    }();
    return cylinder;
}

void GunModel::Load() {
    // The bound is inclusive because the value after the last group stands for the mounted guns,
    // which have a shape file too. The results are dropped; the calls are made for the loading.
    for (int group = 0; group <= WEAPON_CLASS_GROUP_COUNT; ++group) {
        static_cast<void>(ShapeOf(static_cast<WeaponClassGroup>(group)));
    }
    static_cast<void>(engine::Resources::Load<ArmsModel>(ARMS_MODEL));
    static_cast<void>(engine::Resources::Load<AttachmentFinishes>(ATTACHMENTS_MODEL));
}

void GunModel::Dress(engine::SceneObject& modelRoot, const WeaponInfo& weapon, int layer) {
    const Frame frame = FrameOf(weapon);
    modelRoot.GetTransform().SetLocalPosition(Vec3(0.0f));
    // 57.29578 turns radians into degrees. The minus sign undoes ToModel's rotation: a tilt of
    // 0.02 becomes a pitch of about -1.15 degrees.
    modelRoot.GetTransform().SetLocalEulerAngles(Vec3(-frame.tilt * 57.29578f, 0.0f, 0.0f));
    modelRoot.GetTransform().SetLocalScale(Vec3(1.0f));

    Vec3 muzzle = weapon.muzzlePositionOffset;
    // A muzzle offset that is missing or very short is raised to 0.15, on this copy alone, so the
    // body has length to be built on. It must come before the reach, which is then at least
    // 0.0675.
    muzzle.z = std::max(muzzle.z, 0.15f);
    const float reach = SupportReach(muzzle.z);
    const Vec3 modelMuzzle = frame.ToModel(muzzle);
    const Vec3 hand = frame.ToModel(GRIP_HAND);
    const Vec3 support = frame.ToModel(Vec3(0.0f, SUPPORT_HAND_Y, reach));

    PartBuilder parts(modelRoot, layer);
    const GunShape& shape = ShapeOf(weapon.weaponClassGroup);
    // The presence of long-gun data picks the dressing; a shape without it is built as a handgun,
    // which has no use for the support hand's point.
    if (shape.longGun) {
        DressLongGun(parts, *shape.longGun, shape.finishes, frame, modelMuzzle, hand, support);
    } else {
        DressHandgun(parts, shape.finishes, frame, modelMuzzle, hand);
    }
}

void GunModel::DressArmBone(engine::SceneObject& bone, int part, int layer) {
    // A jacket sleeve over upper arm and forearm, gloved hands.
    const ArmsModel& model = engine::Resources::Load<ArmsModel>(ARMS_MODEL).Value;
    const bool arm = part < 2;
    const bool hand = part == 2;
    // Parts 0, 1 and 2 are upper arm, forearm and hand; from 3 on, finger bones come in threes and
    // the last of each three is the tip. Parts 5 and 8 are tips, as (5 - 3) % 3 and (8 - 3) % 3
    // are both 2.
    const bool fingerTip = part >= 3 && (part - 3) % 3 == 2;
    const Vec3 size = part == 0 ? model.upperArm : part == 1 ? model.forearm : hand ? model.hand : model.finger;
    // A new child is added without looking for an old one, so dressing a bone twice would leave
    // two meshes on it.
    engine::SceneObject& mesh = bone.CreateChild("Mesh");
    mesh.SetLayer(layer);
    mesh.AddComponent<engine::MeshRenderer>(arm ? UnitCylinderZ() : UnitBox(),
                                            arm ? model.sleeve : fingerTip ? model.knuckle : model.glove);
    mesh.GetTransform().SetLocalScale(size);
    // The unit meshes are centred on their origin; moving by half the length makes the mesh start
    // at the bone's joint, so a length of 0.28 moves it by 0.14.
    mesh.GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, size.z * 0.5f));
}

void GunModel::DressAttachmentSlot(engine::SceneObject& slot, WeaponAttachmentType type, int layer) {
    // The entries are looked up by enum value and must stay in the order of WeaponAttachmentType.
    static constexpr std::array<Vec3, ATTACHMENT_SLOT_COUNT> SLOT_SIZES = {
        Vec3(0.028f, 0.03f, 0.05f), Vec3(0.008f, 0.02f, 0.01f), Vec3(0.024f, 0.07f, 0.03f), Vec3(0.042f, 0.042f, 0.22f)};
    const int index = static_cast<int>(type);
    // A type outside the slots is turned away before the child is created, which leaves the slot
    // untouched and keeps the table lookup in range.
    if (index < 0 || index >= ATTACHMENT_SLOT_COUNT) {
        return;
    }
    engine::SceneObject& mesh = slot.CreateChild("Mesh");
    mesh.SetLayer(layer);
    mesh.AddComponent<engine::MeshRenderer>(AttachmentMesh(type), AttachmentMaterial(type));
    mesh.GetTransform().SetLocalScale(SLOT_SIZES[static_cast<std::size_t>(index)]);
    if (type == WeaponAttachmentType::GRIP) {
        mesh.GetTransform().SetLocalPosition(Vec3(0.0f, -0.035f, 0.0f)); // hangs under the rail
    }
}

void GunModel::PlaceExtraPart(engine::SceneObject& part, const WeaponInfo::WeaponPart& data) {
    engine::Transform& transform = part.GetTransform();
    transform.SetLocalPosition(data.weapontPartPosition);
    transform.SetLocalEulerAngles(data.weaponPartRotation);
    transform.SetLocalScale(data.weaponPartScale);
    // An existing renderer is refitted, so the same object can be placed again for another weapon
    // without gaining a second one.
    if (auto* renderer = part.GetComponent<engine::MeshRenderer>()) {
        renderer->SetMesh(UnitBox());
        renderer->SetMaterial(GunSurface(EXTRA_PART_COLOR));
    } else {
        part.AddComponent<engine::MeshRenderer>(UnitBox(), GunSurface(EXTRA_PART_COLOR));
    }
}

std::shared_ptr<const engine::Mesh> GunModel::AttachmentMesh(WeaponAttachmentType type) {
    // The scope gets the cylinder that lies along Z, so its scale reads as diameter, diameter and
    // length.
    return type == WeaponAttachmentType::SCOPE ? UnitCylinderZ() : UnitBox();
}

engine::Material GunModel::AttachmentMaterial(WeaponAttachmentType type) {
    const int index = static_cast<int>(type);
    // An invalid type gets a default material, without loading the finishes or indexing past their
    // end.
    if (index < 0 || index >= ATTACHMENT_SLOT_COUNT) {
        return {};
    }
    return engine::Resources::Load<AttachmentFinishes>(ATTACHMENTS_MODEL).Value.finishes[static_cast<std::size_t>(index)];
}

} // namespace bulwark
