#pragma once

namespace bulwark {

/// The kind of item a store tab lists.
enum class UIStoreItemType : int { WEAPON = 0, TURRET = 1 };

} // namespace bulwark
