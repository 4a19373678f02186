/*
 * Reads a shoot mode from JSON, where only the type is mandatory and the numbers have defaults.
 */
#include "weapons/ShootModeData.h"

namespace bulwark {

ShootModeData ShootModeData::FromJson(engine::JsonReader& reader) {
    ShootModeData mode;
    mode.type = reader.Required<ShootModeType>("type");
    mode.m_BaseDistort = reader.Optional<float>("m_BaseDistort", 0.0f);
    mode.m_BulletCount = reader.Optional<int>("m_BulletCount", 1);
    mode.m_DistortAmount = reader.Optional<float>("m_DistortAmount", 0.0f);
    mode.m_DistortAmountAimed = reader.Optional<float>("m_DistortAmountAimed", 0.0f);
    mode.m_Interval = reader.Optional<float>("m_Interval", 0.0f);
    // Checked for every type, including those that ignore the count; an omitted count defaults to
    // 1 and passes.
    if (mode.m_BulletCount < 1) {
        reader.Fail("m_BulletCount", "must be at least 1");
    }
    return mode;
}

} // namespace bulwark
