/*
 * Tests stage progress against a threshold read from JSON, which also serves as the replacement
 * text.
 */
#include "mission/StageConstraint.h"

#include "core/Managers.h"
#include "mission/StageController.h"

#include "engine/resources/JsonReader.h"

namespace bulwark {

std::optional<std::vector<std::string>> StageConstraint::GetReplacementValues() const {
    return std::vector<std::string>{std::to_string(m_StageIndex)};
}

bool StageConstraint::IsConstraintMet() const {
    const StageController* stages = Managers::StageController.Get();
    // An empty table is ruled out here because FinalPlayedStageData asserts on one.
    if (stages == nullptr || stages->StageCount() == 0) {
        return false;
    }
    // stageIndex counts from 0, so index 2 meets thresholds up to 3.
    return stages->FinalPlayedStageData().stageIndex + 1 >= m_StageIndex;
}

void StageConstraint::ReadFields(const engine::JsonReader& reader) {
    BaseConstraint::ReadFields(reader);
    m_StageIndex = reader.Required<int>("m_StageIndex");
}

} // namespace bulwark
