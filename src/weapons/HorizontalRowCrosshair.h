#pragma once

#include "weapons/Crosshair.h"

#include <vector>

namespace bulwark {

/// A fixed row of dots between two handles (row-firing weapons); it does not spread.
class HorizontalRowCrosshair final : public Crosshair {
public:
    void Toggle(bool active) override;

    std::vector<engine::Handle<engine::RectTransform>> m_Dots;
    int m_Count = 7;
    engine::Handle<engine::RectTransform> m_LeftHandle, m_RightHandle;
};

} // namespace bulwark
