#pragma once

#include "engine/math/Math.h"

#include <string_view>

namespace engine {
class SceneObject;
}

namespace bulwark {

class UIItemDescription;

/// Which item panel: a weapon's (equip button, error text, attachment rows) or a turret's.
enum class ItemDescriptionLayout { Weapon, Turret };

/// The item panel at `position` from `anchor` of `parent`. Its parts are named "ItemName",
/// "PurchaseButton0", "PurchaseButton1", "EquipButton", "ItemErrorText", "AttachmentButton0".."3"
/// and the preview area "WeaponPreview".
UIItemDescription& BuildItemDescription(engine::SceneObject& parent, std::string_view name,
                                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                                        ItemDescriptionLayout layout);

} // namespace bulwark
