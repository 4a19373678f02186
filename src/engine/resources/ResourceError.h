#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Bad or missing data content. The message names the file, the field path and the reason
/// ("assets/Resources/Weapons/Rifle.json: levels[2].damage: expected a number, got string").
class ResourceError : public std::runtime_error {
public:
    explicit ResourceError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
