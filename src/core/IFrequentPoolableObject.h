#pragma once

#include <glm/vec3.hpp>

namespace bulwark {

/// A member of a frequent pool: its scene object stays active and it shows and hides itself.
class IFrequentPoolableObject {
public:
    virtual ~IFrequentPoolableObject() = default;

    /// Starts being used at `target` (world position).
    virtual void Activate(glm::vec3 target) = 0;
    /// Stops being used and hides itself.
    virtual void Deactivate() = 0;
    [[nodiscard]] virtual bool BeingUsed() const = 0;
};

} // namespace bulwark
