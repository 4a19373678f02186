#pragma once

#include "store/StoreInfo.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace bulwark {

class UIInfoRowBase;

/// The statistics card of a store entry: row i shows display data i, rows beyond the data are hidden.
class UICardInfoBase final : public engine::Component {
public:
    std::vector<engine::Handle<UIInfoRowBase>> m_RowInfos;

    /// Rows 0..n−1 show `datas`; the others are hidden.
    void Fill(const std::vector<StoreInfo::DisplayData>& datas);
    /// Row i shows `current[i]` projected to `projected[i]` (the same statistic of the next
    /// level); a statistic missing from `projected` shows unchanged.
    void FillWithProjection(const std::vector<StoreInfo::DisplayData>& current,
                            const std::vector<StoreInfo::DisplayData>& projected);
};

} // namespace bulwark
