/*
 * Draws the armory's icons and slot frames from simple shapes that are joined, cut and filled on a
 * canvas. Coordinates grow to the right and downwards, and later fills cover earlier ones. The
 * attachment icons are plain white and stand on a shared rail, while the slot frames share one
 * ring that varies in width and colour.
 */
#include "Drawings.h"

#include "Palette.h"

namespace icongen::drawings {
namespace {

namespace p = palette;

// The store slots' frames follow the slot background's corners (the button slice source).
constexpr float SLOT_RADIUS = 20.0f;

// The inner corner radius shrinks by the ring's width, so the band stays equally thick round the
// corners: width 6 gives radius 14 inside 20. The width must stay below SLOT_RADIUS.
void Ring(Canvas& canvas, float width, Vec4 colour) {
    canvas.Fill(Shape::Box(0, 0, 64, 64, SLOT_RADIUS)
                    .Minus(Shape::Box(width, width, 64 - width, 64 - width, SLOT_RADIUS - width)),
                colour);
}

// A short accessory rail along the bottom, where an attachment clamps onto the gun.
Shape Rail(float left, float right, float top) {
    // Cuts notches 6 wide and 4 deep into a bar 10 high. The step of 14 leaves teeth 8 wide, so
    // Rail(18, 110, 92) has notches starting at 26, 40, 54, 68, 82 and 96.
    Shape rail = Shape::Box(left, top, right, top + 10, 2);
    for (float x = left + 8; x < right - 4; x += 14) {
        rail = rail.Minus(Shape::Box(x, top, x + 6, top + 4, 0));
    }
    return rail;
}

} // namespace

void WatchAd(Canvas& canvas) {
    const Shape screen = Shape::Box(12, 22, 116, 94, 12);
    const Shape stand = Shape::Box(54, 92, 74, 106, 0).Or(Shape::Box(36, 104, 92, 114, 5));
    // The order matters: the shadow lies under everything, and the screen is filled after the
    // stand to cover the two units where they overlap.
    canvas.Fill(screen.Grown(2).Moved({0, 3}), p::SHADOW);
    canvas.Fill(stand, p::STONE_LIGHT);
    canvas.Fill(screen, p::STONE_LIGHT);
    canvas.Fill(Shape::Box(20, 30, 108, 86, 7), p::STONE_DARK);
    canvas.Fill(Shape::Polygon({{52, 40}, {84, 58}, {52, 76}}, 4), p::ACCENT);
}

void RedDotSight(Canvas& canvas) {
    const Shape housing = Shape::Box(22, 38, 106, 88, 14);
    const Shape window = Shape::Box(34, 48, 94, 80, 9);
    // The window is cut out before the rail is joined, so the cut touches the housing alone.
    canvas.Fill(housing.Minus(window).Or(Rail(18, 110, 92)), p::WHITE);
    canvas.Fill(Shape::Circle({64, 64}, 6), p::WHITE);
}

void IronSight(Canvas& canvas) {
    const Shape rear = Shape::Box(14, 44, 50, 92, 3).Minus(Shape::Box(26, 44, 38, 62, 3));
    const Shape front = Shape::Polygon({{92, 92}, {96, 40}, {104, 40}, {108, 92}}, 2);
    canvas.Fill(Shape::Union({rear, front, Rail(8, 120, 92)}), p::WHITE);
}

void Grip(Canvas& canvas) {
    const Shape clamp = Shape::Box(34, 18, 94, 36, 4);
    const Shape handle = Shape::Polygon({{42, 34}, {84, 34}, {94, 106}, {88, 114}, {66, 114}, {58, 108}}, 6);
    Shape grip = clamp.Or(handle);
    for (const float y : {56.0f, 72.0f, 88.0f}) {
        // The grooves shift right as they go down, following the slanted handle: by 4.4 at y 56,
        // 7.6 at 72 and 10.8 at 88.
        const float lean = (y - 34.0f) * 0.2f;
        grip = grip.Minus(Shape::Line({48 + lean, y}, {84 + lean, y}, 3));
    }
    canvas.Fill(grip, p::WHITE);
}

void Scope(Canvas& canvas) {
    const Shape tube = Shape::Box(30, 50, 98, 64, 4);
    const Shape ocular = Shape::Polygon({{6, 44}, {30, 48}, {30, 66}, {6, 70}}, 3);
    const Shape objective = Shape::Polygon({{98, 48}, {122, 40}, {122, 74}, {98, 66}}, 3);
    const Shape turret = Shape::Box(56, 38, 72, 50, 2);
    const Shape mounts = Shape::Box(38, 64, 48, 84, 1).Or(Shape::Box(80, 64, 90, 84, 1));
    // The parts share edges, as the mounts do with the rail at y 84, so moving one means moving
    // its neighbour.
    canvas.Fill(Shape::Union({tube, ocular, objective, turret, mounts, Rail(24, 104, 84)}), p::WHITE);
}

// Colour tells the state and width the selection: equipped frames are 6 wide when selected and 3
// when not.
void SlotFrameSelectedEquipped(Canvas& canvas) {
    Ring(canvas, 6, p::SUCCESS);
}

void SlotFrameUnselectedEquipped(Canvas& canvas) {
    Ring(canvas, 3, p::SUCCESS);
}

void SlotFrameOrange(Canvas& canvas) {
    Ring(canvas, 6, p::ACCENT);
}

void SlotFramePurchased(Canvas& canvas) {
    Ring(canvas, 3, p::STONE_LIGHT);
}

} // namespace icongen::drawings
