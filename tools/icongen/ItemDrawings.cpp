/*
 * Paints money, crate, coin, lock, check mark, stars, stage markers and the play triangle. Helper
 * functions build the shapes that recur at several sizes, most of them designed on a 96-unit grid
 * around a centre and scaled to the wanted size. The pictures then fill these shapes in layers
 * from back to front, so the order of the Fill calls matters. Single-colour symbols are filled in
 * white, and the others take their colours from the palette.
 */
#include "Drawings.h"

#include "Palette.h"

#include <cmath>
#include <vector>

namespace icongen::drawings {
namespace {

namespace p = palette;

// A padlock centred on `centre`, `size` pixels tall; its keyhole is cut out.
Shape LockShape(Vec2 centre, float size) {
    // The design is 96 units tall, from -48 to 48 around the centre; at size 48 the scale is 0.5
    // and `at(36, 48)` lies 18 right of the centre and 24 below it.
    const float s = size / 96.0f;
    const auto at = [&](float x, float y) { return centre + Vec2(x, y) * s; };
    // The outline of a rounded box, cut off below y = 0 so that only the arch is left. Its legs
    // end 8 units below the body's top edge at -8, which joins the two.
    const Shape shackle = Shape::RoundedBox(at(-24, -48), at(24, 24), 24 * s).Stroke(11 * s).And(
        Shape::RoundedBox(at(-40, -60), at(40, 0), 0));
    const Shape body = Shape::RoundedBox(at(-36, -8), at(36, 48), 10 * s);
    const Shape keyhole =
        Shape::Circle(at(0, 14), 8 * s).Or(Shape::Polygon({at(-4, 16), at(4, 16), at(7, 34), at(-7, 34)}, 1 * s));
    // The keyhole is taken out last, so that it goes through everything joined before it.
    return shackle.Or(body).Minus(keyhole);
}

// Only the three points scale with `size`; `width` is the stroke in pixels and has to be chosen to
// suit, as in 18 at size 112 and 14 at size 70.
Shape CheckShape(Vec2 centre, float size, float width) {
    const float s = size / 96.0f;
    return Shape::Polyline({centre + Vec2(-38, 2) * s, centre + Vec2(-12, 28) * s, centre + Vec2(38, -28) * s}, width);
}

// The tip lies 40 units from `centre` and the left side only 24, so the bounding box sits to the
// right of `centre`.
Shape TriangleShape(Vec2 centre, float size) {
    const float s = size / 96.0f;
    const float rounding = 6 * s;
    return Shape::Polygon({centre + Vec2(-24, -38) * s, centre + Vec2(40, 0) * s, centre + Vec2(-24, 38) * s}, rounding);
}

Shape StarShape(Vec2 centre, float outer, float inner, float rounding) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternating between the outer and inner radius. With y
        // downwards -90 degrees points up, so corner 0 is the top tip.
        const float angle = glm::radians(-90.0f + 36.0f * static_cast<float>(i));
        const float radius = i % 2 == 0 ? outer : inner;
        points.push_back(centre + Vec2(std::cos(angle), std::sin(angle)) * radius);
    }
    return Shape::Polygon(std::move(points), rounding);
}

// A round stage marker: a coloured disc with a darker rim and a drop shadow.
void Marker(Canvas& canvas, Vec4 fill, Vec4 rim) {
    // The shadow's lower edge is at 67 + 56 = 123, still inside the 128-pixel picture.
    canvas.Fill(Shape::Circle({64, 67}, 56), p::SHADOW);
    canvas.Fill(Shape::Circle({64, 64}, 56), rim);
    canvas.Fill(Shape::Circle({64, 64}, 49), fill);
}

} // namespace

void Money(Canvas& canvas) {
    // Every layer of a note is laid out around (64, 64), turned about that point and only then
    // moved, so the layers stay aligned at any angle and offset.
    const auto note = [&](Vec2 offset, float degrees) {
        const Shape paper = Shape::Box(10, 36, 118, 92, 6).Rotated({64, 64}, degrees).Moved(offset);
        canvas.Fill(paper.Grown(1.5f).Moved({0, 2}), p::SHADOW);
        canvas.Fill(paper, p::NOTE_DARK);
        canvas.Fill(Shape::Box(14, 40, 114, 88, 4).Rotated({64, 64}, degrees).Moved(offset), p::NOTE);
        canvas.Fill(Shape::Box(20, 46, 108, 82, 3).Stroke(2.5f).Rotated({64, 64}, degrees).Moved(offset), p::NOTE_DARK);
        canvas.Fill(Shape::Circle({64, 64}, 15).Rotated({64, 64}, degrees).Moved(offset), p::NOTE_LIGHT);
    };
    // The tilted note comes first, so that the straight one covers it.
    note({0, -14}, -12.0f);
    note({0, 14}, 0.0f);
    // A dollar-like mark on the front note.
    const Vec2 c{64, 78};
    // Centred at y = 78, the front note's middle: 64 plus its offset of 14.
    const Shape mark = Shape::Polyline({c + Vec2(8, -7), c + Vec2(4, -10), c + Vec2(-4, -10), c + Vec2(-8, -6), c + Vec2(-6, -1),
                                        c + Vec2(6, 1), c + Vec2(8, 6), c + Vec2(4, 10), c + Vec2(-4, 10), c + Vec2(-8, 7)},
                                       3.5f)
                           .Or(Shape::Line(c + Vec2(0, -15), c + Vec2(0, 15), 3.0f));
    canvas.Fill(mark, p::NOTE_DARK);
}

void Crate(Canvas& canvas) {
    canvas.Fill(Shape::Box(16, 20, 112, 114, 6), p::SHADOW);
    canvas.Fill(Shape::Box(16, 16, 112, 110, 6), p::WOOD_DARK);
    canvas.Fill(Shape::Box(28, 28, 100, 98, 2), p::WOOD);
    for (const float y : {51.0f, 75.0f}) {
        canvas.Fill(Shape::Line({28, y}, {100, y}, 2.5f), p::WOOD_DARK);
    }
    // Clipping to the inner panel keeps the ends of the brace off the frame. The lighter line on
    // top is 9 wide against 14, which leaves a dark edge of 2.5 pixels on each side.
    canvas.Fill(Shape::Line({32, 94}, {96, 32}, 14).And(Shape::Box(28, 28, 100, 98, 0)), p::WOOD_DARK);
    canvas.Fill(Shape::Line({32, 94}, {96, 32}, 9).And(Shape::Box(28, 28, 100, 98, 0)), p::WOOD_LIGHT);
    canvas.Fill(Shape::Box(19, 19, 109, 107, 5).Stroke(2), p::WOOD_LIGHT);
    for (const Vec2 nail : {Vec2{22, 22}, Vec2{106, 22}, Vec2{22, 104}, Vec2{106, 104}}) {
        canvas.Fill(Shape::Circle(nail, 3), p::STONE_LIGHT);
    }
}

void Coin(Canvas& canvas) {
    canvas.Fill(Shape::Circle({64, 67}, 54), p::SHADOW);
    canvas.Fill(Shape::Circle({64, 64}, 54), p::GOLD_DARK);
    canvas.Fill(Shape::Circle({64, 64}, 47), p::GOLD);
    canvas.Fill(Shape::Circle({64, 64}, 38).Stroke(3), p::GOLD_DARK);
    canvas.Fill(StarShape({64, 66}, 24, 10, 1.5f), p::GOLD_DARK);
    // A highlight along the upper left of the rim.
    const Shape highlight = Shape::Circle({64, 64}, 43).Stroke(4).And(Shape::Circle({30, 30}, 34));
    canvas.Fill(highlight, Vec4(p::GOLD_LIGHT.r, p::GOLD_LIGHT.g, p::GOLD_LIGHT.b, 0.85f));
}

void Lock(Canvas& canvas) { canvas.Fill(LockShape({64, 66}, 104), p::WHITE); }

void Check(Canvas& canvas) { canvas.Fill(CheckShape({64, 64}, 112, 18), p::WHITE); }

void StageCompleted(Canvas& canvas) {
    Marker(canvas, p::SUCCESS, p::SUCCESS_DARK);
    canvas.Fill(CheckShape({64, 66}, 70, 14), p::WHITE);
}

void StageOpen(Canvas& canvas) {
    Marker(canvas, p::ACCENT, p::ACCENT_DARK);
    canvas.Fill(TriangleShape({68, 64}, 62), p::WHITE);
}

void StageLocked(Canvas& canvas) {
    Marker(canvas, p::STONE, p::STONE_DARK);
    canvas.Fill(LockShape({64, 66}, 62), p::STONE_LIGHT);
}

// Centred at y = 68 because a star reaches less far down than up: the top tip is at 68 - 58 = 10,
// the lower tips at about 68 + 47 = 115.
void Star(Canvas& canvas) { canvas.Fill(StarShape({64, 68}, 58, 24, 3), p::WHITE); }

// The same star as an outline, drawn inside the filled one's edge so that both line up.
void StarSlot(Canvas& canvas) { canvas.Fill(StarShape({64, 68}, 58, 24, 3).Grown(-4).Stroke(8), p::WHITE); }

void Play(Canvas& canvas) { canvas.Fill(TriangleShape({60, 64}, 104), p::WHITE); }

} // namespace icongen::drawings
