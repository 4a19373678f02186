#pragma once

#include <string>
#include <string_view>

namespace bulwark {

/// Answers for the unlock conditions (feature assets, named by resource path) that catalogue
/// entries name. The game-mode side provides it; the catalogue only asks.
class FeatureQuery {
public:
    virtual ~FeatureQuery() = default;

    /// True when the feature's condition is met.
    [[nodiscard]] virtual bool IsUnlocked(std::string_view feature) const = 0;
    /// The localised text that says why the feature is locked.
    [[nodiscard]] virtual std::string GetErrorText(std::string_view feature) const = 0;
};

} // namespace bulwark
