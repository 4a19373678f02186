/*
 * Creates features from JSON and answers whether they are locked and why. Create picks the
 * subclass by "type" and calls its ReadFields, which may build a nested constraint; IsUnlocked and
 * GetErrorText then put their questions to that constraint.
 */
#include "mission/BaseFeature.h"

#include "core/LocalizationManager.h"
#include "mission/BaseConstraint.h"
#include "mission/BossFeature.h"
#include "mission/FreeShootFeature.h"
#include "mission/VehicleFeature.h"
#include "mission/WeaponClassFeature.h"
#include "mission/WeaponFeature.h"

#include "engine/resources/JsonReader.h"

namespace bulwark {

BaseFeature::~BaseFeature() = default;

std::shared_ptr<BaseFeature> BaseFeature::Create(const engine::JsonReader& reader) {
    const auto type = reader.Required<std::string>("type");
    std::shared_ptr<BaseFeature> feature;
    if (type == "BossFeature") {
        feature = std::make_shared<BossFeature>();
    } else if (type == "FreeShootFeature") {
        feature = std::make_shared<FreeShootFeature>();
    } else if (type == "VehicleFeature") {
        feature = std::make_shared<VehicleFeature>();
    } else if (type == "WeaponClassFeature") {
        feature = std::make_shared<WeaponClassFeature>();
    } else if (type == "WeaponFeature") {
        feature = std::make_shared<WeaponFeature>();
    } else {
        reader.Fail("type", "unknown feature \"" + type +
                                "\" (expected BossFeature, FreeShootFeature, VehicleFeature, WeaponClassFeature or WeaponFeature)");
    }
    feature->ReadFields(reader);
    return feature;
}

bool BaseFeature::IsUnlocked() const { return m_Constraint == nullptr || m_Constraint->IsConstraintMet(); }

std::string BaseFeature::GetErrorText() const {
    // The two parts are joined with no separator: "LOCKED_" and "STAGE" give "LOCKED_STAGE".
    // Without a constraint the feature's own part is the whole key.
    const std::string key = m_ErrorKey + (m_Constraint ? m_Constraint->ErrorKey() : std::string{});
    const auto values = m_Constraint ? m_Constraint->GetReplacementValues() : std::nullopt;
    // Tests whether there is a list, not whether it has entries: an empty list still goes to
    // GetWithValue.
    if (values) {
        return LocalizationManager::GetWithValue(key, *values);
    }
    return LocalizationManager::GetValue(key);
}

void BaseFeature::ReadFields(const engine::JsonReader& reader) {
    m_FeatureImage = reader.Optional<std::string>("m_FeatureImage", "");
    m_ErrorKey = reader.Optional<std::string>("m_ErrorKey", "");
    m_OffsetY = reader.Optional<float>("m_OffsetY", 0.0f);
    // A missing field leaves the constraint null, which IsUnlocked takes as unlocked.
    if (reader.Has("m_Constraint")) {
        m_Constraint = BaseConstraint::Create(reader.Object("m_Constraint"));
    }
}

} // namespace bulwark
