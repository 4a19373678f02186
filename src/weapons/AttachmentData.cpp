/*
 * Reads one attachment row from JSON; the icon alone may be left out, and a negative price
 * multiplier is reported through the reader, while zero passes.
 */
#include "weapons/AttachmentData.h"

namespace bulwark {

AttachmentData AttachmentData::FromJson(engine::JsonReader& reader) {
    AttachmentData data;
    data.attachmentType = reader.Required<WeaponAttachmentType>("attachmentType");
    data.attachmentIcon = reader.Optional<std::string>("attachmentIcon", "");
    data.attachmentName = reader.Required<std::string>("attachmentName");
    data.priceMultiplier = reader.Required<float>("priceMultiplier");
    if (data.priceMultiplier < 0.0f) {
        reader.Fail("priceMultiplier", "must not be negative");
    }
    return data;
}

} // namespace bulwark
