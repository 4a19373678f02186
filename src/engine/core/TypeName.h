#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The readable, namespace-qualified name of a type ("engine::Button"), as the compiler spells it;
/// the raw implementation name when it cannot be demangled. For tools and test hooks that list
/// what an object is made of.
[[nodiscard]] std::string TypeName(const std::type_info& type);

} // namespace engine
