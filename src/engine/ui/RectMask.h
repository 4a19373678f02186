#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Clips the drawing and the pointer hits of the objects below it to its own rectangle (the
/// overlay's scissor). Masks inside masks clip to the overlap of their rectangles. The object's
/// own graphic is not clipped by its own mask. A turned mask (or one below a turned parent) clips
/// by the bounding box of its turned rectangle: clips stay axis-aligned. Needs a RectTransform
/// under a Canvas.
class RectMask : public Component {};

} // namespace engine
