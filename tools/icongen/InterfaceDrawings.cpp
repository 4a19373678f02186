/*
 * Paints the plain interface parts: button and panel backgrounds, toggles, the slider handle and
 * the navigation symbols. Each function fills fixed coordinates that assume the canvas size given
 * in the catalogue, with y growing downwards. Symbols are joined into one shape and filled once in
 * white, while the toggles and the handle are built up in layers, shadow first.
 */
#include "Drawings.h"

#include "Palette.h"

namespace icongen::drawings {
namespace {

namespace p = palette;

// Corner radii of the slice sources; their borders in the catalogue keep the corners whole.
constexpr float BUTTON_RADIUS = 20.0f;
constexpr float PANEL_RADIUS = 16.0f;
constexpr float PANEL_BORDER_WIDTH = 3.0f;

// Both states share this painting and differ in colours and `knobX`: 98 and 30 lie equally far
// from the middle, 64. The track is 48 pixels high with a radius of 24, so its ends are half
// circles.
void Toggle(Canvas& canvas, Vec4 track, Vec4 knob, float knobX) {
    canvas.Fill(Shape::Box(4, 10, 124, 58, 24), p::SHADOW);
    canvas.Fill(Shape::Box(4, 8, 124, 56, 24), track);
    canvas.Fill(Shape::Circle({knobX, 34}, 20), p::SHADOW);
    canvas.Fill(Shape::Circle({knobX, 32}, 19), knob);
}

} // namespace

void ButtonBackground(Canvas& canvas) { canvas.Fill(Shape::Box(0, 0, 64, 64, BUTTON_RADIUS), p::WHITE); }

void PanelBackground(Canvas& canvas) { canvas.Fill(Shape::Box(0, 0, 64, 64, PANEL_RADIUS), p::WHITE); }

void PanelBorder(Canvas& canvas) {
    const float w = PANEL_BORDER_WIDTH;
    canvas.Fill(Shape::Box(0, 0, 64, 64, PANEL_RADIUS).Minus(Shape::Box(w, w, 64 - w, 64 - w, PANEL_RADIUS - w)), p::WHITE);
}

void ToggleOn(Canvas& canvas) { Toggle(canvas, p::SUCCESS, p::WHITE, 98); }

void ToggleOff(Canvas& canvas) { Toggle(canvas, p::TRACK_OFF, p::STONE_LIGHT, 30); }

void SliderHandle(Canvas& canvas) {
    canvas.Fill(Shape::Circle({32, 34}, 27), p::SHADOW);
    canvas.Fill(Shape::Circle({32, 32}, 26), p::WHITE);
    canvas.Fill(Shape::Circle({32, 32}, 24).Stroke(2.0f), Vec4(0.0f, 0.0f, 0.0f, 0.18f));
}

void ArrowLeft(Canvas& canvas) { canvas.Fill(Shape::Polyline({{80, 22}, {38, 64}, {80, 106}}, 20), p::WHITE); }

// ArrowLeft mirrored about x = 64 (80 becomes 48, 38 becomes 90); a change to one needs the same
// change in the other.
void ArrowRight(Canvas& canvas) { canvas.Fill(Shape::Polyline({{48, 22}, {90, 64}, {48, 106}}, 20), p::WHITE); }

void Back(Canvas& canvas) {
    canvas.Fill(Shape::Line({30, 64}, {104, 64}, 16).Or(Shape::Polyline({{64, 28}, {28, 64}, {64, 100}}, 16)), p::WHITE);
}

void Settings(Canvas& canvas) {
    const Vec2 centre{64, 64};
    Shape gear = Shape::Circle(centre, 40);
    for (int tooth = 0; tooth < 8; ++tooth) {
        // The same upright tooth is turned by 45 degrees each time. It reaches down to y = 34,
        // past the disc's top at 64 - 40 = 24, so tooth and disc join without a gap.
        gear = gear.Or(Shape::Box(54, 6, 74, 34, 4).Rotated(centre, 45.0f * static_cast<float>(tooth)));
    }
    canvas.Fill(gear.Minus(Shape::Circle(centre, 17)), p::WHITE);
}

void Close(Canvas& canvas) {
    canvas.Fill(Shape::Line({30, 30}, {98, 98}, 18).Or(Shape::Line({98, 30}, {30, 98}, 18)), p::WHITE);
}

void Plus(Canvas& canvas) {
    canvas.Fill(Shape::Line({64, 20}, {64, 108}, 18).Or(Shape::Line({20, 64}, {108, 64}, 18)), p::WHITE);
}

} // namespace icongen::drawings
