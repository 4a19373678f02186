#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The readable name of a type as the source writes it ("bulwark::StatisticsManager"), for logs
/// and error messages; the compiler's raw name when it cannot be demangled.
[[nodiscard]] std::string ReadableTypeName(const std::type_info& type);

} // namespace engine
