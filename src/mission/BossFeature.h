#pragma once

#include "mission/BaseFeature.h"

namespace bulwark {

/// A feature with nothing of its own beyond the base: marks a boss stage on the map.
class BossFeature final : public BaseFeature {};

} // namespace bulwark
