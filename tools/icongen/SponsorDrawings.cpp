#include "Drawings.h"

#include "Palette.h"

namespace icongen::drawings {
namespace {

namespace p = palette;

// The sponsors' own colours: painted goods, not interface ink.
constexpr Vec4 BRASS{0.86f, 0.64f, 0.26f, 1.0f};
constexpr Vec4 BRASS_DARK{0.52f, 0.34f, 0.10f, 1.0f};
constexpr Vec4 IRON{0.24f, 0.27f, 0.29f, 1.0f};
constexpr Vec4 GLASS{0.98f, 0.93f, 0.70f, 0.55f};
constexpr Vec4 GLOW{1.0f, 0.80f, 0.30f, 0.30f};
constexpr Vec4 FLAME{1.0f, 0.60f, 0.12f, 1.0f};
constexpr Vec4 FLAME_CORE{1.0f, 0.95f, 0.72f, 1.0f};
constexpr Vec4 BURLAP{0.80f, 0.68f, 0.46f, 1.0f};
constexpr Vec4 BURLAP_DARK{0.54f, 0.43f, 0.26f, 1.0f};
constexpr Vec4 BURLAP_LIGHT{0.90f, 0.81f, 0.62f, 1.0f};
constexpr Vec4 TIN{0.74f, 0.77f, 0.78f, 1.0f};
constexpr Vec4 TIN_DARK{0.45f, 0.48f, 0.50f, 1.0f};
constexpr Vec4 LABEL{0.70f, 0.20f, 0.16f, 1.0f};
constexpr Vec4 LABEL_BAND{0.96f, 0.90f, 0.76f, 1.0f};
constexpr Vec4 BEAN{0.55f, 0.27f, 0.14f, 1.0f};

// One sandbag lying lengthwise: a plump pillow with tied ends and a seam, `centre` in the middle.
void Sandbag(Canvas& canvas, Vec2 centre) {
    const Shape bag = Shape::RoundedBox(centre - Vec2(39, 21), centre + Vec2(39, 21), 18);
    canvas.Fill(bag.Grown(2).Moved({0, 3}), p::SHADOW);
    canvas.Fill(bag, BURLAP_DARK);
    canvas.Fill(bag.Grown(-3), BURLAP);
    canvas.Fill(Shape::RoundedBox(centre - Vec2(28, 15), centre + Vec2(24, -5), 8), BURLAP_LIGHT);
    canvas.Fill(Shape::Line(centre + Vec2(-26, 8), centre + Vec2(26, 8), 2.5f), BURLAP_DARK);
    for (const float side : {-1.0f, 1.0f}) {
        canvas.Fill(Shape::Line(centre + Vec2(side * 32, -13), centre + Vec2(side * 32, 13), 3), BURLAP_DARK);
    }
}

} // namespace

void SponsorLantern(Canvas& canvas) {
    // The light it gives, behind everything.
    canvas.Fill(Shape::Circle({128, 140}, 100), GLOW);
    canvas.Fill(Shape::Circle({128, 140}, 72), GLOW);
    // Handle ring and cap.
    canvas.Fill(Shape::Circle({128, 40}, 26).Stroke(8).Minus(Shape::Box(90, 44, 166, 80)), IRON);
    canvas.Fill(Shape::Polygon({{92, 78}, {164, 78}, {148, 56}, {108, 56}}, 3), BRASS_DARK);
    canvas.Fill(Shape::Box(84, 76, 172, 90, 5), BRASS);
    // The glass globe with its flame, between the guard wires.
    const Shape globe = Shape::RoundedBox({96, 90}, {160, 196}, 30);
    canvas.Fill(globe, GLASS);
    canvas.Fill(Shape::Circle({128, 160}, 14).Or(Shape::Polygon({{116, 158}, {140, 158}, {128, 114}}, 2)),
                FLAME);
    canvas.Fill(Shape::Circle({128, 164}, 7).Or(Shape::Polygon({{122, 164}, {134, 164}, {128, 138}}, 1)),
                FLAME_CORE);
    canvas.Fill(globe.Stroke(4), BRASS_DARK);
    for (const float x : {108.0f, 148.0f}) {
        canvas.Fill(Shape::Line({x, 92}, {x, 194}, 4), IRON);
    }
    canvas.Fill(Shape::Line({96, 142}, {160, 142}, 4), IRON);
    // Wick holder and the fuel tank.
    canvas.Fill(Shape::Box(80, 194, 176, 208, 5), BRASS);
    canvas.Fill(Shape::Box(88, 206, 168, 232, 10), BRASS_DARK);
    canvas.Fill(Shape::Box(96, 212, 160, 220, 4), BRASS);
}

void SponsorSandbags(Canvas& canvas) {
    // A breastwork stacked three, two and one high, each bag resting on the two below it.
    for (const Vec2 centre :
         {Vec2{46, 206}, Vec2{128, 206}, Vec2{210, 206}, Vec2{87, 168}, Vec2{169, 168}, Vec2{128, 130}}) {
        Sandbag(canvas, centre);
    }
    // A pennant on the top bag: the family's mark.
    canvas.Fill(Shape::Line({128, 110}, {128, 40}, 5), IRON);
    canvas.Fill(Shape::Polygon({{131, 42}, {186, 56}, {131, 72}}, 2), LABEL);
}

void SponsorBeans(Canvas& canvas) {
    // A tin standing a little to the left, with a spoonful of beans beside it.
    canvas.Fill(Shape::Box(54, 46, 178, 236, 16).Moved({0, 4}), p::SHADOW);
    canvas.Fill(Shape::Box(54, 46, 178, 236, 16), TIN_DARK);
    canvas.Fill(Shape::Box(58, 50, 174, 232, 14), TIN);
    for (const float y : {62.0f, 220.0f}) {
        canvas.Fill(Shape::Line({58, y}, {174, y}, 3), TIN_DARK);
    }
    canvas.Fill(Shape::Box(54, 80, 178, 202, 2), LABEL);
    canvas.Fill(Shape::Box(54, 120, 178, 162, 0), LABEL_BAND);
    for (const Vec2 at : {Vec2{92, 141}, Vec2{116, 141}, Vec2{140, 141}}) {
        canvas.Fill(Shape::Circle(at, 9).Or(Shape::Circle(at + Vec2(6, 0), 9)).Rotated(at, -25.0f), BEAN);
    }
    canvas.Fill(Shape::Box(66, 86, 82, 196, 6), Vec4(1.0f, 1.0f, 1.0f, 0.22f));
    for (const Vec2 at : {Vec2{204, 222}, Vec2{222, 214}, Vec2{214, 198}}) {
        canvas.Fill(Shape::Circle(at, 8).Or(Shape::Circle(at + Vec2(5, 0), 8)).Rotated(at, 20.0f), BEAN);
    }
}

} // namespace icongen::drawings
