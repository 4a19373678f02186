#pragma once

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/resources/EnumNames.h"

#include <optional>

namespace engine {
class JsonReader;
}

namespace bulwark {

/// The look of the guns of one class group: a data file of `Resources/Models/Guns/` named after the
/// group ("SHOTGUN", "MOUNTED" for the bonus-stage weapons). Lengths in metres, +Z forward, +Y up,
/// origin at the grip hand; `GunModel` fits the parts to each weapon's muzzle and sight line.
struct GunShape {
    enum class Layout { HANDGUN, LONG_GUN };
    enum class StockKind { NONE, TUBE, WIRE, WOOD, SOLID };
    enum class MagazineKind { BOX, CURVED, TUBE, DRUM, SMALL };

    /// The receiver, barrel, fore-end, stock and magazine of a long gun.
    struct LongGun {
        float receiverBack = 0.0f; // z of the receiver's rear face
        float receiverLength = 0.0f;
        float width = 0.0f;
        float barrelDiameter = 0.0f;
        float foreEndLength = 0.0f; // handguard length from the receiver's front
        float foreEndWidth = 0.0f;
        StockKind stock = StockKind::NONE;
        float stockLength = 0.0f;
        MagazineKind magazine = MagazineKind::BOX;
        engine::Vec3 magazineSize{0.0f}; // a tube's diameter is x
        float magazineZ = 0.0f;          // centre along Z
        float magazinePitch = 0.0f;      // degrees, bottom forward
        bool muzzleDevice = false;
        bool bipod = false;
        bool boltHandle = false;
    };

    /// The surfaces the parts are made of. Sight inserts glow a little, so they read against dark steel.
    struct Finishes {
        engine::Material body;      // receiver (a handgun's slide)
        engine::Material furniture; // grip and fore-end
        engine::Material stock;     // long guns
        engine::Material magazine;
        engine::Material steel;     // rail, barrel, trigger, sights
        engine::Material bore;      // openings
        engine::Material pad;       // a long gun's butt pad
        engine::Material frontSight;
        engine::Material rearSight; // a handgun's rear dots
    };

    Layout layout = Layout::LONG_GUN;
    /// Present for long guns.
    std::optional<LongGun> longGun;
    Finishes finishes;

    static GunShape FromJson(engine::JsonReader& reader);
};

/// A surface of the first-person view, which draws without fog: the gun stays crisp whatever the weather.
[[nodiscard]] engine::Material GunSurface(const engine::Vec4& color);

} // namespace bulwark

template <>
struct engine::EnumNames<bulwark::GunShape::Layout> {
    using E = bulwark::GunShape::Layout;
    static constexpr engine::EnumEntry<E> Entries[] = {{"HANDGUN", E::HANDGUN}, {"LONG_GUN", E::LONG_GUN}};
};
template <>
struct engine::EnumNames<bulwark::GunShape::StockKind> {
    using E = bulwark::GunShape::StockKind;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"NONE", E::NONE}, {"TUBE", E::TUBE}, {"WIRE", E::WIRE}, {"WOOD", E::WOOD}, {"SOLID", E::SOLID}};
};
template <>
struct engine::EnumNames<bulwark::GunShape::MagazineKind> {
    using E = bulwark::GunShape::MagazineKind;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"BOX", E::BOX}, {"CURVED", E::CURVED}, {"TUBE", E::TUBE}, {"DRUM", E::DRUM}, {"SMALL", E::SMALL}};
};
