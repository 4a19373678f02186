/*
 * Turns a constraint's JSON object into the matching subclass: Create picks the class by "type",
 * then the virtual ReadFields loads the rest.
 */
#include "mission/BaseConstraint.h"

#include "mission/AchievementConstraint.h"
#include "mission/StageConstraint.h"

#include "engine/resources/JsonReader.h"

namespace bulwark {

BaseConstraint::~BaseConstraint() = default;

std::shared_ptr<BaseConstraint> BaseConstraint::Create(const engine::JsonReader& reader) {
    const auto type = reader.Required<std::string>("type");
    std::shared_ptr<BaseConstraint> constraint;
    if (type == "StageConstraint") {
        constraint = std::make_shared<StageConstraint>();
    } else if (type == "AchievementConstraint") {
        constraint = std::make_shared<AchievementConstraint>();
    } else {
        // The pointer is still null on this branch, so the code relies on Fail not returning;
        // ReadFields is called through it below.
        reader.Fail("type", "unknown constraint \"" + type + "\" (expected StageConstraint or AchievementConstraint)");
    }
    constraint->ReadFields(reader);
    return constraint;
}

void BaseConstraint::ReadFields(const engine::JsonReader& reader) {
    m_ErrorKey = reader.Optional<std::string>("m_ErrorKey", "");
}

} // namespace bulwark
