#pragma once

#include <cstdint>

namespace bulwark {

/// Where a manager is in the loading protocol.
enum class ManagerStatus : std::int32_t { NOT_INIT = 0, LOADING = 1, STARTED = 2 };

} // namespace bulwark
