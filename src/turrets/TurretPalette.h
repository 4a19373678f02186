#pragma once

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/resources/EnumNames.h"

#include <string_view>

namespace engine {
class JsonReader;
}

namespace bulwark {

/// The colours of one turret level: a data file of `Resources/Models/` ("Turrets/Level1".."Level5")
/// with one colour per slot. The parts of a `TurretModel` name a slot, so one model is restyled for
/// every level it is placed at.
struct TurretPalette {
    /// `glow` is the only slot with light of its own (rings, exhaust, lamps).
    enum class Slot { Primary, Secondary, Accent, Dark, Glow };

    engine::Vec3 primary{0.0f};
    engine::Vec3 secondary{0.0f};
    engine::Vec3 accent{0.0f};
    engine::Vec3 dark{0.0f};
    engine::Vec3 glow{0.0f};

    /// The surface of `slot`.
    [[nodiscard]] engine::Material Surface(Slot slot) const;

    /// The palette `name` below `Resources/Models/` ("Turrets/Level3"), read on first use; a
    /// `ResourceError` naming the file when it is missing or bad.
    [[nodiscard]] static const TurretPalette& Find(std::string_view name);

    static TurretPalette FromJson(engine::JsonReader& reader);
};

} // namespace bulwark

template <>
struct engine::EnumNames<bulwark::TurretPalette::Slot> {
    using E = bulwark::TurretPalette::Slot;
    static constexpr engine::EnumEntry<E> Entries[] = {{"primary", E::Primary},
                                                       {"secondary", E::Secondary},
                                                       {"accent", E::Accent},
                                                       {"dark", E::Dark},
                                                       {"glow", E::Glow}};
};
