#pragma once

#include "mission/BaseFeature.h"

namespace bulwark {

/// A feature with nothing of its own beyond the base: marks a vehicle stage on the map.
class VehicleFeature final : public BaseFeature {};

} // namespace bulwark
