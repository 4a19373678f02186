#include "turrets/TurretPalette.h"

#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

#include <string>

namespace bulwark {
namespace {

// Surfaces of a glowing slot show their colour dimmed and add it as light: the glow reads in the
// dark and does not wash out in daylight.
constexpr float GLOW_BODY = 0.45f;

engine::Vec3 ReadColour(const engine::JsonReader& slots, std::string_view key) {
    const auto colour = slots.Required<engine::Vec3>(key);
    for (int i = 0; i < 3; ++i) {
        if (!(colour[i] >= 0.0f && colour[i] <= 1.0f)) {
            slots.Fail(key, "colour channels are 0..1");
        }
    }
    return colour;
}

} // namespace

engine::Material TurretPalette::Surface(Slot slot) const {
    engine::Material material;
    switch (slot) {
    case Slot::Primary:
        material.Color = engine::Vec4(primary, 1.0f);
        break;
    case Slot::Secondary:
        material.Color = engine::Vec4(secondary, 1.0f);
        break;
    case Slot::Accent:
        material.Color = engine::Vec4(accent, 1.0f);
        break;
    case Slot::Dark:
        material.Color = engine::Vec4(dark, 1.0f);
        break;
    case Slot::Glow:
        material.Color = engine::Vec4(glow * GLOW_BODY, 1.0f);
        material.Emissive = glow;
        break;
    }
    return material;
}

const TurretPalette& TurretPalette::Find(std::string_view name) {
    return engine::Resources::Load<TurretPalette>("Models/" + std::string(name)).Value;
}

TurretPalette TurretPalette::FromJson(engine::JsonReader& reader) {
    const engine::JsonReader slots = reader.Object("slots");
    TurretPalette palette;
    palette.primary = ReadColour(slots, "primary");
    palette.secondary = ReadColour(slots, "secondary");
    palette.accent = ReadColour(slots, "accent");
    palette.dark = ReadColour(slots, "dark");
    palette.glow = ReadColour(slots, "glow");
    return palette;
}

} // namespace bulwark
