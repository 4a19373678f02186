/*
 * Draws weapons in side view with the muzzle to the right, each as one white silhouette with
 * details cut into it. Every function builds its parts as shapes, joins them with `TriggerGuard`
 * in a single union and fills that once, so the order of parts in the list does not affect the
 * picture. The cuts come after the fill, because they mark lines and openings in the finished
 * silhouette. Coordinates are fixed pixels, so moving one part means checking its neighbours and
 * the cuts over it.
 */
#include "Drawings.h"

#include "Palette.h"

namespace icongen::drawings {
namespace {

using palette::WHITE;

// A trigger guard hanging below the frame from x0 to x1, and the trigger in it.
Shape TriggerGuard(float x0, float x1, float top, float bottom) {
    // The box starts 8 above `top` so that its upper bar and rounded corners fall outside the
    // `And` box, leaving an open U. The margin of 4 keeps the outer half of the stroke: with x0 =
    // 124 the left side covers 122 to 126.
    const Shape guard = Shape::Box(x0, top - 8.0f, x1, bottom, 8.0f).Stroke(4.0f).And(Shape::Box(x0 - 4.0f, top, x1 + 4.0f, bottom + 4.0f, 0.0f));
    const float mid = (x0 + x1) * 0.5f;
    // The trigger stops at 55% of the height to leave a gap above the guard. From 66 to 90 it ends
    // at 79.2, or 81.2 with its round end, while the lower bar starts at 88.
    return guard.Or(Shape::Line({mid + 2.0f, top}, {mid - 2.0f, top + (bottom - top) * 0.55f}, 4.0f));
}

} // namespace

void Handgun(Canvas& canvas) {
    const Shape slide = Shape::Box(62, 28, 200, 54, 4);
    const Shape frame = Shape::Box(84, 52, 196, 68, 3);
    // A polygon's radius adds to its outline, so these lowest points at 114 reach 118.
    const Shape grip = Shape::Polygon({{84, 60}, {128, 60}, {116, 114}, {74, 114}, {70, 104}}, 4);
    const Shape sights = Shape::Box(66, 22, 76, 30, 1).Or(Shape::Box(186, 23, 194, 30, 1));
    canvas.Fill(Shape::Union({slide, frame, grip, sights, TriggerGuard(124, 160, 66, 90)}), WHITE);
    // Slide serrations and the line between slide and frame give it depth.
    for (const float x : {72.0f, 80.0f, 88.0f}) {
        canvas.Cut(Shape::Line({x, 33}, {x, 48}, 2.5f));
    }
    // The line clears y = 53 to 55 along the slide's lower edge. It starts at 104, so slide and
    // frame stay joined to the left of it.
    canvas.Cut(Shape::Line({104, 54}, {196, 54}, 2.0f));
}

void Shotgun(Canvas& canvas) {
    const Shape barrel = Shape::Box(104, 40, 246, 48, 2);
    const Shape tube = Shape::Box(104, 51, 226, 58, 3);
    // The pump spans the gap between barrel and tube, y = 48 to 51, which stays open on both sides
    // of it.
    const Shape pump = Shape::Box(132, 47, 190, 63, 5);
    const Shape receiver = Shape::Box(70, 36, 112, 62, 4);
    const Shape stock = Shape::Polygon({{76, 40}, {16, 48}, {10, 52}, {10, 86}, {16, 90}, {62, 70}, {80, 62}}, 2);
    const Shape bead = Shape::Circle({241, 37}, 3);
    canvas.Fill(Shape::Union({barrel, tube, pump, receiver, stock, bead, TriggerGuard(78, 104, 62, 80)}), WHITE);
    for (const float x : {144.0f, 154.0f, 164.0f, 174.0f}) {
        canvas.Cut(Shape::Line({x, 51}, {x, 60}, 2.5f));
    }
    // Stops short of the stock's upper and lower edges, so the strip at the butt stays attached.
    canvas.Cut(Shape::Line({20, 54}, {20, 84}, 2.5f));
}

void SubmachineGun(Canvas& canvas) {
    const Shape receiver = Shape::Box(78, 36, 182, 60, 4);
    const Shape barrel = Shape::Box(180, 43, 212, 53, 2).Or(Shape::Box(210, 40, 230, 56, 2));
    const Shape magazine = Shape::Polygon({{138, 58}, {160, 58}, {166, 112}, {146, 114}}, 2);
    const Shape grip = Shape::Polygon({{94, 58}, {118, 58}, {110, 102}, {88, 102}}, 4);
    // An open line rather than a filled polygon, so the background shows through the stock. Both
    // ends lie at x = 80, inside the receiver that starts at 78, which closes the loop.
    const Shape stock = Shape::Polyline({{80, 42}, {34, 44}, {30, 84}, {44, 84}, {80, 56}}, 6);
    const Shape sights = Shape::Box(84, 29, 94, 37, 1).Or(Shape::Box(168, 29, 176, 37, 1));
    canvas.Fill(Shape::Union({receiver, barrel, magazine, grip, stock, sights, TriggerGuard(108, 136, 58, 80)}), WHITE);
    canvas.Cut(Shape::Box(122, 41, 146, 48, 1.5f));
    // The lower line is shifted 2 to the right to follow the magazine's slant.
    canvas.Cut(Shape::Line({145, 70}, {162, 70}, 2.0f).Or(Shape::Line({147, 90}, {164, 90}, 2.0f)));
}

void AssaultRifle(Canvas& canvas) {
    const Shape receiver = Shape::Box(80, 40, 152, 62, 3);
    const Shape handguard = Shape::Box(148, 41, 206, 60, 5);
    const Shape barrel = Shape::Box(204, 47, 234, 53, 1).Or(Shape::Box(232, 44, 248, 56, 2));
    const Shape frontSight = Shape::Polygon({{212, 48}, {216, 33}, {222, 33}, {224, 48}}, 1);
    const Shape rail = Shape::Box(88, 33, 144, 41, 2).Or(Shape::Polygon({{92, 33}, {96, 24}, {106, 24}, {108, 33}}, 1));
    // The outline bends inwards at (146, 82), giving the forward curve; the polygon's even-odd
    // test allows such concave corners.
    const Shape magazine = Shape::Polygon({{120, 60}, {142, 60}, {146, 82}, {158, 104}, {138, 114}, {126, 88}}, 2);
    const Shape grip = Shape::Polygon({{88, 60}, {110, 60}, {100, 98}, {82, 96}}, 3);
    const Shape stock = Shape::Polygon({{82, 42}, {22, 45}, {8, 47}, {8, 82}, {22, 82}, {82, 60}}, 3);
    canvas.Fill(Shape::Union({receiver, handguard, barrel, frontSight, rail, magazine, grip, stock, TriggerGuard(100, 122, 62, 78)}),
                WHITE);
    for (const float x : {160.0f, 174.0f, 188.0f}) {
        // Openings 8 wide at a step of 14 leave bars of 6 between them.
        canvas.Cut(Shape::Box(x, 47, x + 8, 54, 2));
    }
    canvas.Cut(Shape::Line({98, 37}, {140, 37}, 2.0f));
    // There is little room below: at x = 62 the stock's lower edge is near y = 67 before its
    // radius of 3 is added, and this opening reaches 66.
    canvas.Cut(Shape::Box(28, 56, 62, 66, 5));
}

void SniperRifle(Canvas& canvas) {
    // The barrel tapers from 10 to 5 pixels; its wide end is hidden in the action, which runs to x
    // = 172.
    const Shape barrel = Shape::Polygon({{150, 49}, {238, 51}, {238, 56}, {150, 59}}).Or(Shape::Box(236, 48, 250, 58, 2));
    const Shape action = Shape::Box(84, 48, 172, 63, 4);
    const Shape stock = Shape::Polygon({{88, 50}, {16, 56}, {8, 60}, {8, 88}, {16, 90}, {58, 74}, {80, 72}, {92, 62}}, 2);
    const Shape grip = Shape::Polygon({{74, 60}, {98, 60}, {90, 86}, {72, 84}}, 3);
    const Shape scope = Shape::Box(88, 30, 160, 38, 3)
                            .Or(Shape::Polygon({{152, 30}, {174, 23}, {174, 45}, {152, 38}}, 2))
                            .Or(Shape::Polygon({{96, 30}, {80, 25}, {80, 43}, {96, 38}}, 2))
                            .Or(Shape::Box(120, 22, 130, 30, 1));
    // The mounts reach one pixel into the scope above and the action below, bridging y = 38 to 48.
    // Without them the scope would float free.
    const Shape mounts = Shape::Box(104, 37, 112, 49, 1).Or(Shape::Box(136, 37, 144, 49, 1));
    const Shape bolt = Shape::Line({88, 54}, {80, 66}, 4).Or(Shape::Circle({79, 68}, 4.5f));
    canvas.Fill(Shape::Union({barrel, action, stock, grip, scope, mounts, bolt, TriggerGuard(96, 118, 62, 78)}), WHITE);
    canvas.Cut(Shape::Line({100, 34}, {150, 34}, 1.5f));
    canvas.Cut(Shape::Box(24, 64, 54, 74, 5));
}

void MachineGun(Canvas& canvas) {
    const Shape receiver = Shape::Box(72, 36, 160, 64, 4);
    const Shape shroud = Shape::Box(158, 40, 222, 58, 3);
    const Shape barrel = Shape::Box(220, 45, 238, 53, 1).Or(Shape::Box(236, 42, 250, 56, 2));
    const Shape handle = Shape::Polyline({{118, 37}, {124, 22}, {148, 22}, {154, 37}}, 6);
    const Shape ammoBox = Shape::Box(112, 62, 154, 100, 4);
    const Shape grip = Shape::Polygon({{76, 62}, {98, 62}, {90, 98}, {72, 96}}, 3);
    const Shape stock = Shape::Polygon({{74, 40}, {14, 47}, {6, 51}, {6, 82}, {14, 84}, {74, 60}}, 3);
    // The legs start on the shroud's lower edge at y = 58, and their round ends reach 2.25 into
    // it.
    const Shape bipod = Shape::Line({206, 58}, {190, 112}, 4.5f).Or(Shape::Line({212, 58}, {232, 112}, 4.5f));
    canvas.Fill(Shape::Union({receiver, shroud, barrel, handle, ammoBox, grip, stock, bipod, TriggerGuard(88, 110, 64, 80)}), WHITE);
    for (const float x : {170.0f, 182.0f, 194.0f, 206.0f}) {
        // Holes of radius 3.5 at a step of 12 leave 5 pixels between them and 5.5 to the shroud's
        // edges.
        canvas.Cut(Shape::Circle({x, 49}, 3.5f));
    }
    canvas.Cut(Shape::Line({118, 72}, {148, 72}, 2.5f));
    canvas.Cut(Shape::Line({80, 50}, {150, 50}, 2.0f));
}

} // namespace icongen::drawings
