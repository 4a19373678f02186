#pragma once

#include "progression/IPrizeDisplay.h"

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"

#include <string_view>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace bulwark {

/// One prize place of a screen part (a list slot, the unlocked banner, the in-game tracker): a
/// frame, the prize's picture and its amount.
struct PrizeSlot {
    engine::Handle<engine::Image> prizeFrame;
    engine::Handle<engine::Image> prizeItemImage;
    engine::Handle<engine::Text> prizeAmountText;
    bool isHidden = false;

    /// Builds a square slot `side` wide under `parent`: the object `name` with its frame, the
    /// "PrizeImage" and the "PrizeAmount" in its lower right corner; hidden until filled.
    [[nodiscard]] static PrizeSlot Build(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor,
                                         engine::Vec2 position, float side);

    /// Fills slot `index` of `slots` with `look`; an index out of range is ignored (a prize with
    /// more parts than the screen has slots shows the first ones).
    static void FillAt(std::vector<PrizeSlot>& slots, int index, const PrizeLook& look);
    /// Hides slot `index` of `slots`; an index out of range is ignored.
    static void HideAt(std::vector<PrizeSlot>& slots, int index);
    static void HideAll(std::vector<PrizeSlot>& slots);

    /// Enables the frame and the picture.
    void Show();
    /// Disables the amount, the picture and the frame.
    void Hide();
    /// Shows `look`: its picture, and its amount only where the look writes it.
    void Fill(const PrizeLook& look);
};

} // namespace bulwark
