#pragma once

#include <memory>
#include <string>

namespace engine {
class JsonReader;
}

namespace bulwark {

class BaseConstraint;

/// What a stage, bonus stage or weapon offers, and the constraint that keeps it locked. A data
/// asset, written inline where it is used ({"type": "BossFeature", "m_Constraint": {...}}).
class BaseFeature {
public:
    BaseFeature() = default;
    BaseFeature(const BaseFeature&) = delete;
    BaseFeature& operator=(const BaseFeature&) = delete;
    virtual ~BaseFeature();

    /// Builds a feature from its JSON object ("type" names the kind).
    [[nodiscard]] static std::shared_ptr<BaseFeature> Create(const engine::JsonReader& reader);

    /// Does nothing, except for a weapon feature.
    virtual void Unlock() {}
    /// The constraint is met (no constraint: unlocked).
    [[nodiscard]] virtual bool IsUnlocked() const;
    /// The localized text that says why the feature is locked.
    [[nodiscard]] virtual std::string GetErrorText() const;

    [[nodiscard]] const std::string& FeatureImage() const noexcept { return m_FeatureImage; }
    [[nodiscard]] float OffsetY() const noexcept { return m_OffsetY; }

    std::string m_FeatureImage; ///< picture on the map marker
    std::shared_ptr<BaseConstraint> m_Constraint;
    std::string m_ErrorKey; ///< first part of the error text's key
    float m_OffsetY = 0.0f;

protected:
    virtual void ReadFields(const engine::JsonReader& reader);
};

} // namespace bulwark
