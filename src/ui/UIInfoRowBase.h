#pragma once

#include "store/StoreInfo.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Text;
}

namespace bulwark {

class UIDynamicFillBarWithText;

/// One row of a store card: a statistic's name beside a bar of its value against its maximum.
class UIInfoRowBase final : public engine::Component {
public:
    engine::Handle<engine::Text> m_InfoText;
    engine::Handle<UIDynamicFillBarWithText> m_FillBar;

    /// Shows `data` and activates the row.
    void Show(const StoreInfo::DisplayData& data);
    /// Shows `current` with the change to `projected` (an upgrade's next level) and activates the
    /// row; the bar's maximum is the larger of the two maxima.
    void ShowWithProjection(const StoreInfo::DisplayData& current, const StoreInfo::DisplayData& projected);
    /// Deactivates the row.
    void Hide();
};

} // namespace bulwark
