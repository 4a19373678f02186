#pragma once

#include "mission/BaseFeature.h"

namespace bulwark {

/// A feature with nothing of its own beyond the base: marks a freeshoot stage on the map.
class FreeShootFeature final : public BaseFeature {};

} // namespace bulwark
