/*
 * Builds a GunShape from a JSON reader. FromJson reads the layout first, because it decides what
 * else is asked for: a long gun also needs the longGun block and the stock and pad finishes, a
 * handgun the rear sight glow. Every finish that is read goes through GunSurface, which turns fog
 * off.
 */
#include "weapons/GunShape.h"

#include "engine/resources/JsonReader.h"

#include <initializer_list>

namespace bulwark {
namespace {

engine::Material ReadSurface(const engine::JsonReader& reader, std::string_view key) {
    return GunSurface(reader.Required<engine::Vec4>(key));
}

// A glow colour: the insert's surface and a little light of its own.
engine::Material ReadGlow(const engine::JsonReader& reader, std::string_view key) {
    const auto color = reader.Required<engine::Vec3>(key);
    // The surface takes 0.6 of the colour and the light 0.7: (0, 1, 0) gives a surface of (0, 0.6,
    // 0) and an emission of (0, 0.7, 0).
    engine::Material material = GunSurface(engine::Vec4(color * 0.6f, 1.0f));
    material.Emissive = color * 0.7f;
    return material;
}

// Reads every field before checking the sizes. receiverBack, magazineZ and magazinePitch are
// positions and an angle, so zero and negative values pass.
GunShape::LongGun ReadLongGun(const engine::JsonReader& reader) {
    GunShape::LongGun shape;
    shape.receiverBack = reader.Required<float>("receiverBack");
    shape.receiverLength = reader.Required<float>("receiverLength");
    shape.width = reader.Required<float>("width");
    shape.barrelDiameter = reader.Required<float>("barrelDiameter");
    shape.foreEndLength = reader.Required<float>("foreEndLength");
    shape.foreEndWidth = reader.Required<float>("foreEndWidth");
    shape.stock = reader.Required<GunShape::StockKind>("stock");
    shape.stockLength = reader.Required<float>("stockLength");
    shape.magazine = reader.Required<GunShape::MagazineKind>("magazine");
    shape.magazineSize = reader.Required<engine::Vec3>("magazineSize");
    shape.magazineZ = reader.Required<float>("magazineZ");
    shape.magazinePitch = reader.Required<float>("magazinePitch");
    shape.muzzleDevice = reader.Required<bool>("muzzleDevice");
    shape.bipod = reader.Required<bool>("bipod");
    shape.boltHandle = reader.Required<bool>("boltHandle");
    for (const auto& [key, value] : {std::pair{"receiverLength", shape.receiverLength}, {"width", shape.width},
                                     {"barrelDiameter", shape.barrelDiameter}, {"foreEndWidth", shape.foreEndWidth}}) {
        // Written as a negation so that NaN, which fails every > test, is refused too.
        if (!(value > 0.0f)) {
            reader.Fail(key, "must be more than 0");
        }
    }
    // Zero is accepted here, for a gun without a fore-end or stock.
    for (const auto& [key, value] : {std::pair{"foreEndLength", shape.foreEndLength}, {"stockLength", shape.stockLength}}) {
        if (!(value >= 0.0f)) {
            reader.Fail(key, "must not be negative");
        }
    }
    // Just the width is checked, as a tube takes its diameter from it; y and z are kept as read.
    if (!(shape.magazineSize.x > 0.0f)) {
        reader.Fail("magazineSize", "needs a positive width (x)");
    }
    return shape;
}

} // namespace

engine::Material GunSurface(const engine::Vec4& color) {
    engine::Material material;
    material.Color = color;
    material.Fogged = false;
    return material;
}

GunShape GunShape::FromJson(engine::JsonReader& reader) {
    GunShape shape;
    shape.layout = reader.Required<Layout>("layout");
    // A handgun leaves longGun empty, so users must check the layout or the optional first.
    if (shape.layout == Layout::LONG_GUN) {
        shape.longGun = ReadLongGun(reader.Object("longGun"));
    }
    const engine::JsonReader finishes = reader.Object("finishes");
    Finishes& f = shape.finishes;
    f.body = ReadSurface(finishes, "body");
    f.furniture = ReadSurface(finishes, "furniture");
    f.magazine = ReadSurface(finishes, "magazine");
    f.steel = ReadSurface(finishes, "steel");
    f.bore = ReadSurface(finishes, "bore");
    f.frontSight = ReadGlow(finishes, "frontSightGlow");
    // Finishes that belong to the other layout keep a default Material.
    if (shape.layout == Layout::LONG_GUN) {
        f.stock = ReadSurface(finishes, "stock");
        f.pad = ReadSurface(finishes, "pad");
    } else {
        f.rearSight = ReadGlow(finishes, "rearSightGlow");
    }
    return shape;
}

} // namespace bulwark
