#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class JsonReader;
}

namespace bulwark {

/// A condition that keeps a feature (a stage, a bonus stage, a weapon) locked, with the second part
/// of the localization key that explains it. A data asset, written inline where it is used.
class BaseConstraint {
public:
    BaseConstraint() = default;
    BaseConstraint(const BaseConstraint&) = delete;
    BaseConstraint& operator=(const BaseConstraint&) = delete;
    virtual ~BaseConstraint();

    /// Builds a constraint from its JSON object ("type" names the kind).
    [[nodiscard]] static std::shared_ptr<BaseConstraint> Create(const engine::JsonReader& reader);

    [[nodiscard]] virtual std::string ErrorKey() const { return m_ErrorKey; }
    /// Values for the placeholders of the error text, or nothing.
    [[nodiscard]] virtual std::optional<std::vector<std::string>> GetReplacementValues() const { return std::nullopt; }
    [[nodiscard]] virtual bool IsConstraintMet() const = 0;

    std::string m_ErrorKey;

protected:
    virtual void ReadFields(const engine::JsonReader& reader);
};

} // namespace bulwark
