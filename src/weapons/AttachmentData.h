#pragma once

#include "core/WeaponEnums.h"

#include "engine/resources/JsonReader.h"

#include <string>

namespace bulwark {

/// Description of one attachment type, as the armory offers it (a designer table row).
struct AttachmentData {
    WeaponAttachmentType attachmentType = WeaponAttachmentType::RED_DOT;
    std::string attachmentIcon;   ///< picture resource name
    std::string attachmentName;   ///< shown in the purchase prompt
    float priceMultiplier = 0.0f; ///< times the weapon's base cost
    static AttachmentData FromJson(engine::JsonReader& reader);
};

} // namespace bulwark
