#include "ui/PrizeSlot.h"

#include "progression/IPrizeDisplay.h"
#include "ui/UISprites.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bulwark {

namespace {

template <typename Graphic>
void SetEnabled(const engine::Handle<Graphic>& graphic, bool enabled) {
    if (Graphic* shown = graphic.Get()) {
        shown->SetEnabled(enabled);
    }
}

} // namespace

void PrizeSlot::Show() {
    isHidden = false;
    SetEnabled(prizeItemImage, true);
    SetEnabled(prizeFrame, true);
}

void PrizeSlot::Hide() {
    isHidden = true;
    SetEnabled(prizeAmountText, false);
    SetEnabled(prizeItemImage, false);
    SetEnabled(prizeFrame, false);
}

void PrizeSlot::Fill(const PrizeLook& look) {
    Show();
    if (engine::Image* picture = prizeItemImage.Get()) {
        picture->SetSprite(UISprites::Get(look.picture));
    }
    if (engine::Text* amount = prizeAmountText.Get()) {
        amount->SetText(look.amountText);
        amount->SetEnabled(look.amountShown);
    }
}

} // namespace bulwark
