/*
 * Reads a weapon's recoil pattern from JSON; the type is required, the numbers are optional.
 */
#include "weapons/RecoilData.h"

namespace bulwark {

RecoilPatternData RecoilPatternData::FromJson(engine::JsonReader& reader) {
    RecoilPatternData pattern;
    pattern.type = reader.Required<RecoilPatternType>("type");
    // This and the next field fall back to the struct's own defaults (10 and 1), so a change there
    // reaches entries that omit them. The fields after them fall back to a literal 0.
    pattern.m_ArmMoveSpeed = reader.Optional<float>("m_ArmMoveSpeed", pattern.m_ArmMoveSpeed);
    pattern.m_DistortionChangepeed = reader.Optional<float>("m_DistortionChangepeed", pattern.m_DistortionChangepeed);
    pattern.m_WeaponXMoveSpeed = reader.Optional<float>("m_WeaponXMoveSpeed", 0.0f);
    pattern.m_WeaponYMoveSpeed = reader.Optional<float>("m_WeaponYMoveSpeed", 0.0f);
    pattern.m_CameraShakeAmplifier = reader.Optional<float>("m_CameraShakeAmplifier", 0.0f);
    pattern.m_AimCameraShakeAmplifier = reader.Optional<float>("m_AimCameraShakeAmplifier", 0.0f);
    pattern.m_CameraShakeSpeed = reader.Optional<float>("m_CameraShakeSpeed", 0.0f);
    return pattern;
}

} // namespace bulwark
