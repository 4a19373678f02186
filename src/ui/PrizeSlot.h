#pragma once

#include "engine/scene/Handle.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace bulwark {

struct PrizeLook;

/// One prize of a list slot, a banner or a tracker: a frame, the prize's picture and its amount.
/// A plain part of the component that owns it.
class PrizeSlot {
public:
    engine::Handle<engine::Image> prizeFrame;
    engine::Handle<engine::Image> prizeItemImage;
    engine::Handle<engine::Text> prizeAmountText;
    bool isHidden = false;

    /// Clears `isHidden`; enables the picture and the frame.
    void Show();
    /// Sets `isHidden`; disables the amount, the picture and the frame.
    void Hide();
    /// Shows `look`: its picture, and its amount only when the look says so.
    void Fill(const PrizeLook& look);
};

} // namespace bulwark
