#include "Drawings.h"

#include "Palette.h"

namespace icongen::drawings {
namespace {

using palette::WHITE;

// Every turret stands on the same plinth; its gun sits at about y = 62.
Shape Plinth() {
    return Shape::Box(20, 102, 108, 118, 5).Or(Shape::Polygon({{44, 104}, {84, 104}, {76, 82}, {52, 82}}, 2));
}

} // namespace

void GatlingTurret(Canvas& canvas) {
    const Shape housing = Shape::Box(30, 40, 80, 86, 12);
    const Shape ammo = Shape::Box(10, 48, 34, 80, 3);
    const Shape barrels = Shape::Union({Shape::Line({76, 52}, {121, 52}, 7), Shape::Line({76, 63}, {121, 63}, 7),
                                        Shape::Line({76, 74}, {121, 74}, 7)});
    const Shape clamp = Shape::Box(98, 44, 106, 82, 1.5f);
    canvas.Fill(Shape::Union({Plinth(), housing, ammo, barrels, clamp}), WHITE);
    canvas.Cut(Shape::Line({16, 64}, {28, 64}, 3));
    canvas.Cut(Shape::Circle({55, 63}, 9).Stroke(3));
}

void CannonTurret(Canvas& canvas) {
    const Shape body = Shape::Box(14, 38, 80, 88, 14);
    const Shape barrel = Shape::Box(70, 52, 106, 76, 4);
    const Shape brake = Shape::Box(102, 46, 124, 82, 3);
    canvas.Fill(Shape::Union({Plinth(), body, barrel, brake}), WHITE);
    canvas.Cut(Shape::Box(111, 46, 115, 82, 0.5f));
    canvas.Cut(Shape::Line({26, 56}, {66, 56}, 3));
    canvas.Cut(Shape::Circle({40, 72}, 5));
}

void BoltTurret(Canvas& canvas) {
    const Shape limbs = Shape::Circle({124, 60}, 46).Stroke(7).And(Shape::Box(76, 10, 96, 100, 0));
    const Shape string = Shape::Polyline({{95, 24}, {30, 60}, {95, 96}}, 3);
    const Shape bolt = Shape::Line({26, 60}, {108, 60}, 6)
                           .Or(Shape::Polygon({{104, 50}, {124, 60}, {104, 70}}, 1))
                           .Or(Shape::Polygon({{22, 60}, {36, 48}, {44, 48}, {34, 60}, {44, 72}, {36, 72}}, 0.5f));
    const Shape tiller = Shape::Box(28, 66, 96, 78, 3);
    canvas.Fill(Shape::Union({Plinth(), limbs, string, bolt, tiller}), WHITE);
}

void RocketTurret(Canvas& canvas) {
    const Shape pod = Shape::Box(12, 34, 86, 90, 8);
    const auto rocket = [](float y) {
        return Shape::Box(82, y - 9, 104, y + 9, 3).Or(Shape::Polygon({{102, y - 9}, {124, y}, {102, y + 9}}, 1));
    };
    canvas.Fill(Shape::Union({Plinth(), pod, rocket(48), rocket(76)}), WHITE);
    canvas.Cut(Shape::Line({16, 62}, {92, 62}, 3));
    canvas.Cut(Shape::Line({90, 48}, {98, 48}, 2.5f).Or(Shape::Line({90, 76}, {98, 76}, 2.5f)));
}

} // namespace icongen::drawings
