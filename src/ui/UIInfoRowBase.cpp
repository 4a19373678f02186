/*
 * Fills a row and shows or hides it through its scene object; a plain value takes the projection
 * path with both sides equal, so one method does the work.
 */
#include "ui/UIInfoRowBase.h"

#include "ui/UIDynamicFillBarWithText.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace bulwark {

void UIInfoRowBase::Show(const StoreInfo::DisplayData& data) {
    ShowWithProjection(data, data);
}

void UIInfoRowBase::ShowWithProjection(const StoreInfo::DisplayData& current,
                                       const StoreInfo::DisplayData& projected) {
    GetSceneObject().SetActive(true);
    if (engine::Text* text = m_InfoText.Get()) {
        text->SetText(current.dataName);
    }
    if (UIDynamicFillBarWithText* bar = m_FillBar.Get()) {
        // One maximum puts both values on the same scale: maxima of 100 and 120 give 120, so a
        // projected 110 still fits.
        const auto max = static_cast<float>(std::max(current.maxValue, projected.maxValue));
        bar->FillWithProjection(static_cast<float>(current.value), static_cast<float>(projected.value), max);
    }
}

void UIInfoRowBase::Hide() {
    GetSceneObject().SetActive(false);
}

} // namespace bulwark
