/*
 * Fills a store item's icon and text from its entry and turns pointer presses and releases into
 * animator triggers. Each handle is checked on its own, so an item without an icon, a text or an
 * animator skips that part and still does the rest.
 */
#include "ui/UIStoreItemBase.h"

#include "core/UIAnimationParameters.h"
#include "store/StoreInfo.h"
#include "ui/UISprites.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"

namespace bulwark {

void UIStoreItemBase::Init(StoreInfo& info) {
    if (engine::Image* icon = m_ItemIcon.Get()) {
        icon->SetSprite(UISprites::Get(info.Icon()));
    }
    if (engine::Text* text = m_InfoText.Get()) {
        text->SetText(info.Name());
    }
}

void UIStoreItemBase::OnPointerDown(engine::PointerEventData& /*data*/) {
    if (engine::UiAnimator* animator = m_Animator.Get()) {
        animator->SetTrigger(UIAnimationParameters::BUTTON_PRESS);
    }
}

void UIStoreItemBase::OnPointerUp(engine::PointerEventData& /*data*/) {
    if (engine::UiAnimator* animator = m_Animator.Get()) {
        animator->SetTrigger(UIAnimationParameters::BUTTON_PRESSUP);
    }
}

} // namespace bulwark
