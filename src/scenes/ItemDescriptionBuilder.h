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

/// The item panel at `position` from `anchor` of `parent` (re-anchor it to stretch). Its parts are
/// named "ItemName", "PurchaseButton0", "PurchaseButton1"; the weapon layout adds "EquipButton",
/// "ItemErrorText", "AttachmentButton0".."3" and the empty preview area "WeaponPreview", the
/// turret layout the picture "ItemPicture".
UIItemDescription& BuildItemDescription(engine::SceneObject& parent, std::string_view name,
                                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                                        ItemDescriptionLayout layout);

} // namespace bulwark
