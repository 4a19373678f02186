#include "Drawings.h"

#include "Palette.h"

namespace icongen::drawings {
namespace {

using palette::WHITE;

// Every turret stands on its platform: a base plate, a turntable and a column; the gun sits at
// about y = 62.
Shape Plinth() {
    return Shape::Union({Shape::Box(16, 108, 112, 118, 4), Shape::Box(36, 100, 92, 108, 3),
                         Shape::Box(54, 80, 74, 100, 2)});
}

} // namespace

void GunTurret(Canvas& canvas) {
    const Shape yoke = Shape::Box(44, 52, 82, 92, 6);
    const Shape receiver = Shape::Box(34, 42, 88, 78, 8);
    const Shape ammo = Shape::Box(10, 50, 32, 82, 3);
    const Shape sight = Shape::Box(52, 32, 70, 42, 2);
    const Shape housing = Shape::Box(86, 42, 96, 82, 3);
    const Shape barrels = Shape::Union({Shape::Line({94, 50}, {123, 50}, 6), Shape::Line({94, 62}, {123, 62}, 6),
                                        Shape::Line({94, 74}, {123, 74}, 6)});
    const Shape clamps = Shape::Box(100, 45, 104, 79, 1.5f).Or(Shape::Box(110, 43, 116, 81, 2));
    canvas.Fill(Shape::Union({Plinth(), yoke, receiver, ammo, sight, housing, barrels, clamps}), WHITE);
    // The trunnion the gun turns on, the feed chute and the joint to the barrels.
    canvas.Cut(Shape::Circle({62, 66}, 8).Stroke(3));
    canvas.Cut(Shape::Line({14, 62}, {28, 62}, 3));
    canvas.Cut(Shape::Line({89, 44}, {89, 80}, 2));
}

void CannonTurret(Canvas& canvas) {
    const Shape hull = Shape::Polygon({{12, 48}, {66, 48}, {84, 64}, {84, 94}, {12, 94}}, 4);
    const Shape cupola = Shape::Box(22, 36, 44, 50, 3);
    const Shape mantlet = Shape::Box(80, 54, 94, 84, 3);
    const Shape sleeve = Shape::Box(92, 59, 102, 79, 2);
    const Shape barrel = Shape::Box(100, 63, 116, 75, 2);
    const Shape brake = Shape::Box(112, 57, 124, 81, 2);
    canvas.Fill(Shape::Union({Plinth(), hull, cupola, mantlet, sleeve, barrel, brake}), WHITE);
    // The muzzle brake's ports, the armour skirt and the bustle's hatch.
    canvas.Cut(Shape::Box(116.5f, 57, 119.5f, 81, 0.5f));
    canvas.Cut(Shape::Line({16, 80}, {80, 80}, 3));
    canvas.Cut(Shape::Box(20, 58, 36, 70, 2));
}

void PropelledTurret(Canvas& canvas) {
    const Shape power = Shape::Box(10, 46, 38, 82, 4);
    const Shape mast = Shape::Line({24, 46}, {24, 34}, 3).Or(Shape::Circle({24, 30}, 5));
    const Shape cradle = Shape::Box(34, 50, 72, 84, 5);
    const Shape core = Shape::Box(66, 59, 122, 69, 2);
    // The rings narrow toward the muzzle.
    const Shape coils = Shape::Union({Shape::Box(76, 48, 83, 80, 3), Shape::Box(89, 49, 96, 79, 3),
                                      Shape::Box(102, 50, 109, 78, 3), Shape::Box(115, 51, 122, 77, 3)});
    canvas.Fill(Shape::Union({Plinth(), power, mast, cradle, core, coils}), WHITE);
    // A spark across the power unit and the capacitor's line along the cradle.
    canvas.Cut(Shape::Polyline({{28, 52}, {19, 63}, {28, 64}, {19, 76}}, 3));
    canvas.Cut(Shape::Line({40, 66}, {68, 66}, 3));
}

void RocketTurret(Canvas& canvas) {
    const Vec2 pivot{64, 66};
    constexpr float ELEVATION = -10.0f;
    const Shape trunnion = Shape::Box(46, 62, 82, 92, 4);
    const Shape rail = Shape::Box(16, 56, 110, 72, 3);
    const Shape missile = Shape::Box(28, 40, 96, 54, 6)
                              .Or(Shape::Polygon({{92, 40}, {104, 40}, {122, 47}, {104, 54}, {92, 54}}, 1))
                              .Or(Shape::Polygon({{28, 42}, {30, 33}, {38, 33}, {44, 42}}, 1));
    const Shape seeker = Shape::Box(90, 70, 106, 82, 2);
    canvas.Fill(Shape::Union({Plinth(), trunnion, Shape::Union({rail, missile, seeker}).Rotated(pivot, ELEVATION)}),
                WHITE);
    // The missile's band, the gap between missile and rail and the rail's groove.
    canvas.Cut(Shape::Union({Shape::Line({80, 41}, {80, 53}, 2.5f), Shape::Line({22, 56}, {104, 56}, 2.5f),
                             Shape::Line({24, 64}, {102, 64}, 2.5f)})
                   .Rotated(pivot, ELEVATION));
}

} // namespace icongen::drawings
