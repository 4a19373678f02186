/*
 * Spreads a list of statistics over a fixed set of rows, with Fill being the projection case where
 * both lists are the same. Data beyond the last row is not shown.
 */
#include "ui/UICardInfoBase.h"

#include "ui/UIInfoRowBase.h"

namespace bulwark {

void UICardInfoBase::Fill(const std::vector<StoreInfo::DisplayData>& datas) {
    FillWithProjection(datas, datas);
}

void UICardInfoBase::FillWithProjection(const std::vector<StoreInfo::DisplayData>& current,
                                        const std::vector<StoreInfo::DisplayData>& projected) {
    for (std::size_t i = 0; i < m_RowInfos.size(); ++i) {
        UIInfoRowBase* row = m_RowInfos[i].Get();
        if (row == nullptr) {
            continue;
        }
        // With three rows, two current entries and one projected, row 0 shows its projection, row
        // 1 is projected to itself and row 2 is hidden.
        if (i >= current.size()) {
            row->Hide();
        } else {
            row->ShowWithProjection(current[i], i < projected.size() ? projected[i] : current[i]);
        }
    }
}

} // namespace bulwark
