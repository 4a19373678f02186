#pragma once

#include "mission/BaseConstraint.h"

namespace bulwark {

/// Met once the furthest stage reached, counted from 1, is at least `m_StageIndex`.
class StageConstraint final : public BaseConstraint {
public:
    [[nodiscard]] std::optional<std::vector<std::string>> GetReplacementValues() const override;
    [[nodiscard]] bool IsConstraintMet() const override;

    int m_StageIndex = 0;

protected:
    void ReadFields(const engine::JsonReader& reader) override;
};

} // namespace bulwark
