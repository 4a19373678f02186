#pragma once

#include "weapons/MultiShootMode.h"

namespace bulwark {

/// The same random spread as `MultiShootMode`.
class RandomizedMultiShoot final : public MultiShootMode {
public:
    using MultiShootMode::MultiShootMode;
};

} // namespace bulwark
