/*
 * Builds and drives small prize displays made of a frame, a picture and an amount. Build creates
 * the widgets once and returns a slot that holds handles to them; Fill later puts a prize in and
 * Hide blanks the slot again without destroying anything. The static helpers do the same on a list
 * of slots by index. Each access goes through a handle that is tested first, so a missing widget
 * is skipped.
 */
#include "ui/PrizeSlot.h"

#include "ui/UISprites.h"
#include "ui/UITheme.h"
#include "ui/UIWidgets.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <initializer_list>

namespace bulwark {

namespace {

// The picture sits inside the frame's border; the amount overlaps the picture's lower right in a
// size that fits four digits inside the frame, in a box high enough for its line (a shorter one
// would cut the text off).
constexpr float PICTURE_INSET = 0.14f;
constexpr float AMOUNT_SIZE = 0.38f;
constexpr float LINE_HEIGHT = 1.4f;

} // namespace

PrizeSlot PrizeSlot::Build(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor, engine::Vec2 position,
                           float side) {
    engine::SceneObject& object = widgets::Element(parent, name, anchor, position, {side, side});
    PrizeSlot slot;
    slot.prizeFrame = &widgets::Sliced(object, "PrizeFrame", UITheme::PANEL_BORDER);
    // The inset is taken off on both sides: a slot 100 wide gets a picture of 100 * (1 - 0.28) =
    // 72.
    const float picture = side * (1.0f - 2.0f * PICTURE_INSET);
    slot.prizeItemImage = &widgets::Icon(object, "PrizeImage", "PrizeCoins", {0.5f, 0.5f}, {0.0f, 0.0f}, {picture, picture});
    const float textSize = side * AMOUNT_SIZE;
    // Anchored to the slot's lower right and moved 2 units inwards. For a side of 100 the text
    // size is 38 and the box 53.2 high.
    engine::SceneObject& amount =
        widgets::Element(object, "PrizeAmount", {1.0f, 0.0f}, {-2.0f, 0.0f}, {side, textSize * LINE_HEIGHT});
    slot.prizeAmountText = &widgets::Label(amount, textSize, engine::TextAnchor::LowerRight, UITheme::COIN);
    widgets::TextShadow(amount);
    // Comes last because Hide works through the handles set above.
    slot.Hide();
    return slot;
}

namespace {

// The sign is tested before the cast, as a negative index would turn into a huge unsigned value.
// The pointer goes stale once the vector reallocates, so callers use it at once and don't keep it.
PrizeSlot* SlotAt(std::vector<PrizeSlot>& slots, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < slots.size() ? &slots[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace

void PrizeSlot::FillAt(std::vector<PrizeSlot>& slots, int index, const PrizeLook& look) {
    if (PrizeSlot* slot = SlotAt(slots, index)) {
        slot->Fill(look);
    }
}

void PrizeSlot::HideAt(std::vector<PrizeSlot>& slots, int index) {
    if (PrizeSlot* slot = SlotAt(slots, index)) {
        slot->Hide();
    }
}

void PrizeSlot::HideAll(std::vector<PrizeSlot>& slots) {
    for (PrizeSlot& slot : slots) {
        slot.Hide();
    }
}

void PrizeSlot::Show() {
    isHidden = false;
    for (const auto* image : {&prizeItemImage, &prizeFrame}) {
        if (engine::Image* shown = image->Get()) {
            shown->SetEnabled(true);
        }
    }
}

void PrizeSlot::Hide() {
    isHidden = true;
    if (engine::Text* amount = prizeAmountText.Get()) {
        amount->SetEnabled(false);
    }
    for (const auto* image : {&prizeItemImage, &prizeFrame}) {
        if (engine::Image* hidden = image->Get()) {
            hidden->SetEnabled(false);
        }
    }
}

// Show leaves the amount alone, so its visibility is set here on every fill; a slot reused for a
// prize without a written amount then loses the earlier one.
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
