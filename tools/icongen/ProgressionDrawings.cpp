/*
 * Paints the trophy and daily-task symbols, the prize pictures and the badges of achievements and
 * tasks. A badge is made in two stages: a white symbol is painted on a transparent layer of its
 * own, either from a shape or from a shrunken weapon or turret, and Badge then lays it over a
 * coloured face, once as a shadow and once as itself. Medal and Tile differ only in the outline
 * they pass to Badge. Symbol coordinates are therefore those of the whole 128-pixel badge.
 */
#include "Drawings.h"

#include "Palette.h"

#include <cmath>
#include <vector>

namespace icongen::drawings {
namespace {

namespace p = palette;

// The face of a badge and the darker band around it; the constants below are initialised in this
// order.
struct BadgeColours {
    Vec4 Fill;
    Vec4 Rim;
};

constexpr float RIM_WIDTH = 7.0f;
constexpr Vec4 INNER_LINE{1.0f, 1.0f, 1.0f, 0.22f};

// Symbol layers are drawn at the badge's origin, so their size has to match the badge picture's.
constexpr int BADGE_SIZE = 128;

// A badge's symbol: white on a transparent layer the badge's size.
Canvas Symbol(const Shape& shape) {
    Canvas layer(BADGE_SIZE, BADGE_SIZE);
    layer.Fill(shape, p::WHITE);
    return layer;
}

// Another white picture of the catalogue at half its size, centred on `centre`: the badges show
// the game's own guns and turrets.
Canvas Miniature(void (*paint)(Canvas&), int width, int height, Vec2 centre) {
    // `paint` uses fixed coordinates, so `width` and `height` must be the picture's catalogue
    // size; the shrinking happens afterwards.
    Canvas full(width, height);
    paint(full);
    const Canvas half = full.Halved();
    Canvas layer(BADGE_SIZE, BADGE_SIZE);
    // Rounding down keeps the picture on whole pixels. The handgun, halved to 128 x 64 and centred
    // on (62, 66), starts at (-2, 34), and Draw drops the two columns left of the layer.
    layer.Draw(half, glm::floor(centre - Vec2(half.Width(), half.Height()) * 0.5f));
    return layer;
}

// `symbol` with `sign` (a plus, a minus, ...) over it, a gap cut around the sign so the two stay
// apart.
Canvas WithSign(Canvas symbol, const Shape& sign) {
    // The cut has to come before the fill, or it would erase the sign as well. The badge's face
    // shows through the 4-pixel gap.
    symbol.Cut(sign.Grown(4));
    symbol.Fill(sign, p::WHITE);
    return symbol;
}

// A badge: its outline in the rim colour, the face inside, a faint ring inside the rim and the
// symbol in white over a soft shadow, so that the symbol reads on every hue.
void Badge(Canvas& canvas, const Shape& outline, BadgeColours colours, const Canvas& symbol) {
    canvas.Fill(outline.Moved({0, 3}), p::SHADOW);
    canvas.Fill(outline, colours.Rim);
    // A negative growth shrinks the outline: a medal of radius 56 gets a face of radius 49.
    canvas.Fill(outline.Grown(-RIM_WIDTH), colours.Fill);
    // The ring runs 7 + 4 = 11 pixels inside the outline, at radius 45 on a medal, and so lies
    // wholly on the face.
    canvas.Fill(outline.Grown(-RIM_WIDTH - 4).Stroke(2), INNER_LINE);
    // The black tint keeps the symbol's alpha at 35%, so the shadow has the symbol's exact form,
    // including its holes and gaps.
    canvas.Draw(symbol, {0, 2}, p::SHADOW);
    canvas.Draw(symbol, {0, 0});
}

// Achievements are round medals; daily tasks are rounded tiles.
void Medal(Canvas& canvas, BadgeColours colours, const Canvas& symbol) {
    Badge(canvas, Shape::Circle({64, 64}, 56), colours, symbol);
}

void Tile(Canvas& canvas, BadgeColours colours, const Canvas& symbol) {
    Badge(canvas, Shape::Box(9, 9, 119, 119, 24), colours, symbol);
}

// KILL and WEAPON_BUY serve both a medal and a tile, so a change to either recolours both.
constexpr BadgeColours KILL{p::RED, p::RED_DARK};
constexpr BadgeColours STAGE{p::BLUE, p::BLUE_DARK};
constexpr BadgeColours EARNED{p::ACCENT, p::ACCENT_DARK};
constexpr BadgeColours MONEY_HELD{p::NOTE, p::NOTE_DARK};
constexpr BadgeColours WEAPON_BUY{p::BRONZE, p::BRONZE_DARK};
constexpr BadgeColours TURRET_BUY{p::PURPLE, p::PURPLE_DARK};
constexpr BadgeColours TURRET_UPGRADE{p::TEAL, p::TEAL_DARK};
constexpr BadgeColours TURRET_SELL{p::STEEL, p::STEEL_DARK};
// The task colours reuse the hues of achievements, such as the blue of STAGE here; the square or
// round outline tells the badges apart.
constexpr BadgeColours WAVE{p::BLUE, p::BLUE_DARK};
constexpr BadgeColours ADVERT{p::PURPLE, p::PURPLE_DARK};
constexpr BadgeColours WEAPON_CHANGE{p::TEAL, p::TEAL_DARK};
constexpr BadgeColours FIRE{p::STEEL, p::STEEL_DARK};
constexpr BadgeColours WAVE_START{p::SUCCESS, p::SUCCESS_DARK};
constexpr BadgeColours CLAIMED{p::SUCCESS, p::SUCCESS_DARK};

Shape Crosshair() {
    const Vec2 c{64, 64};
    // The four lines run from 18 to 36 pixels from the centre and so cross the ring, which covers
    // 20.5 to 27.5.
    return Shape::Union({Shape::Circle(c, 24).Stroke(7), Shape::Line({64, 28}, {64, 46}, 7), Shape::Line({64, 82}, {64, 100}, 7),
                         Shape::Line({28, 64}, {46, 64}, 7), Shape::Line({82, 64}, {100, 64}, 7), Shape::Circle(c, 5)});
}

Shape Flag() {
    const Shape pole = Shape::Line({44, 32}, {44, 96}, 7);
    // The corner at (84, 51) lies 14 pixels inside the two at x = 98 and makes the notch in the
    // flag's end.
    const Shape cloth = Shape::Polygon({{48, 32}, {98, 38}, {84, 51}, {98, 64}, {48, 62}}, 2);
    const Shape foot = Shape::Box(32, 94, 60, 101, 3);
    return Shape::Union({pole, cloth, foot});
}

// Three rising bars under a rising arrow.
Shape RisingBars() {
    // All bars stand on y = 98, and each top is 12 pixels higher than the one before: 80, 68, 56.
    const Shape bars = Shape::Union({Shape::Box(30, 80, 44, 98, 2), Shape::Box(50, 68, 64, 98, 2), Shape::Box(70, 56, 84, 98, 2)});
    // The line ends at (88, 34), inside the triangle that forms the head, so no gap shows between
    // them.
    const Shape arrow = Shape::Polyline({{30, 62}, {52, 46}, {64, 54}, {88, 34}}, 6)
                            .Or(Shape::Polygon({{98, 26}, {96, 46}, {78, 32}}, 1.5f));
    return bars.Or(arrow);
}

// A tied sack with a money mark cut out of it.
Shape MoneyBag() {
    const Shape body = Shape::Circle({64, 78}, 27);
    const Shape neck = Shape::Polygon({{54, 56}, {74, 56}, {70, 48}, {58, 48}}, 1);
    const Shape top = Shape::Polygon({{44, 28}, {84, 28}, {72, 44}, {56, 44}}, 3);
    const Shape tie = Shape::Box(52, 43, 76, 50, 3);
    const Vec2 c{64, 80};
    const float s = 0.9f;
    // The same curve as on the front banknote in Money, at 0.9 of its size; the upright line keeps
    // its full length of 30 pixels.
    const Shape mark = Shape::Polyline({c + Vec2(8, -7) * s, c + Vec2(4, -10) * s, c + Vec2(-4, -10) * s, c + Vec2(-8, -6) * s,
                                        c + Vec2(-6, -1) * s, c + Vec2(6, 1) * s, c + Vec2(8, 6) * s, c + Vec2(4, 10) * s,
                                        c + Vec2(-4, 10) * s, c + Vec2(-8, 7) * s},
                                       4)
                           .Or(Shape::Line(c + Vec2(0, -15), c + Vec2(0, 15), 3.5f));
    return Shape::Union({body, neck, top, tie}).Minus(mark);
}

// Each arm reaches 13 pixels from `centre`; the minus sign of the sell badge has the same length
// and width, so the signs match.
Shape PlusSign(Vec2 centre) {
    constexpr float ARM = 13.0f;
    constexpr float WIDTH = 7.0f;
    return Shape::Line(centre - Vec2(0, ARM), centre + Vec2(0, ARM), WIDTH)
        .Or(Shape::Line(centre - Vec2(ARM, 0), centre + Vec2(ARM, 0), WIDTH));
}

Canvas SmallHandgun() { return Miniature(Handgun, 256, 128, {62, 66}); }

// Placed left of and below the badge's middle, which leaves room for the sign at the upper right.
Canvas SmallTurret() { return Miniature(GunTurret, 128, 128, {58, 72}); }

// Where a turret badge's sign goes: above the gun.
constexpr Vec2 TURRET_SIGN{90, 34};

Shape Shield() {
    return Shape::Polygon({{64, 24}, {98, 34}, {96, 64}, {64, 104}, {32, 64}, {30, 34}}, 5)
        .Minus(Shape::Polyline({{46, 62}, {60, 76}, {84, 48}}, 9));
}

Shape Screen() {
    // The triangle is a hole, so the badge's face shows through it. Screen, stand and foot overlap
    // by 2 pixels each, which keeps them in one piece.
    const Shape screen = Shape::Box(26, 32, 102, 86, 9).Minus(Shape::Polygon({{54, 45}, {80, 59}, {54, 73}}, 3));
    const Shape stand = Shape::Box(56, 84, 72, 96, 0).Or(Shape::Box(42, 94, 86, 101, 3));
    return screen.Or(stand);
}

// Two arrows, one each way: a swap.
Shape SwapArrows() {
    const Shape right = Shape::Line({30, 48}, {82, 48}, 9).Or(Shape::Polygon({{80, 32}, {102, 48}, {80, 64}}, 2));
    // The right arrow turned by half a circle about (64, 64): its tip at (102, 48) becomes (26,
    // 80).
    const Shape left = Shape::Line({46, 80}, {98, 80}, 9).Or(Shape::Polygon({{48, 64}, {26, 80}, {48, 96}}, 2));
    return right.Or(left);
}

// A cartridge, leaning forward.
Shape Cartridge() {
    const Shape bullet = Shape::Polygon({{53, 56}, {53, 40}, {64, 20}, {75, 40}, {75, 56}}, 3);
    const Shape shell = Shape::Box(51, 58, 77, 98, 2).Or(Shape::Box(48, 96, 80, 104, 2));
    // The thin line cut at y = 98 sets the base off from the case. The turn comes last, so that
    // all coordinates above can be those of an upright cartridge.
    return bullet.Or(shell).Minus(Shape::Line({46, 98}, {82, 98}, 2)).Rotated({64, 64}, 30.0f);
}

// Two arrowheads: the next wave, now.
Shape FastForward() {
    // The second triangle is the first moved 36 pixels to the right; the first one's tip at 62
    // stops just short of it.
    return Shape::Polygon({{28, 34}, {62, 64}, {28, 94}}, 4).Or(Shape::Polygon({{64, 34}, {98, 64}, {64, 94}}, 4));
}

// One gold coin lying face up, seen from the side: its rim and the lighter top face.
void StackedCoin(Canvas& canvas, float left, float right, float top) {
    // At 15 pixels high a radius of 7.5 makes the ends half circles.
    canvas.Fill(Shape::Box(left, top, right, top + 15, 7.5f), p::GOLD_DARK);
    canvas.Fill(Shape::Box(left + 2, top + 1, right - 2, top + 8, 4), p::GOLD);
}

} // namespace

void Trophy(Canvas& canvas) {
    // The box is as wide as the circle, 64 pixels, and the circle is clipped to its lower half, so
    // the straight sides run smoothly into the round bottom.
    const Shape bowl = Shape::Box(32, 16, 96, 44, 3).Or(Shape::Circle({64, 44}, 32).And(Shape::Box(0, 44, 128, 128)));
    // Only the outer part of each ring is kept, up to 2 pixels inside the bowl, so that the
    // handles join it.
    const Shape handles = Shape::Circle({32, 42}, 16).Stroke(7).And(Shape::Box(0, 0, 34, 128))
                              .Or(Shape::Circle({96, 42}, 16).Stroke(7).And(Shape::Box(94, 0, 128, 128)));
    const Shape stem = Shape::Polygon({{58, 74}, {70, 74}, {74, 96}, {54, 96}}, 1);
    const Shape base = Shape::Box(42, 94, 86, 102, 3).Or(Shape::Box(34, 102, 94, 114, 4));
    const Shape rimLine = Shape::Line({36, 26}, {92, 26}, 3);
    canvas.Fill(Shape::Union({bowl, handles, stem, base}).Minus(rimLine), p::WHITE);
}

void DailyTask(Canvas& canvas) {
    const Shape rings = Shape::Box(36, 12, 46, 36, 5).Or(Shape::Box(82, 12, 92, 36, 5));
    const Shape page = Shape::Box(18, 24, 110, 114, 12)
                           .Minus(Shape::Line({18, 48}, {110, 48}, 4))
                           .Minus(Shape::Polyline({{42, 80}, {58, 96}, {88, 64}}, 11));
    // The page is cut back 4 pixels around the rings before they are added, which leaves a clear
    // gap between ring and page.
    canvas.Fill(page.Minus(rings.Grown(4)).Or(rings), p::WHITE);
}

void PrizeCoins(Canvas& canvas) {
    // From the bottom up: the coins are 15 pixels high but only 12 apart, so each one covers the
    // top 3 pixels of the coin below.
    for (const float top : {94.0f, 82.0f, 70.0f, 58.0f}) {
        StackedCoin(canvas, 14, 74, top);
    }
    canvas.Fill(Shape::Box(14, 97, 74, 112, 7.5f), p::SHADOW);
    const Vec2 face{84, 58};
    canvas.Fill(Shape::Circle(face + Vec2(0, 3), 36), p::SHADOW);
    canvas.Fill(Shape::Circle(face, 36), p::GOLD_DARK);
    canvas.Fill(Shape::Circle(face, 30), p::GOLD);
    canvas.Fill(Shape::Circle(face, 23).Stroke(3), p::GOLD_DARK);
    // The second circle, shifted to the upper left, limits the light ring to a highlight on that
    // side.
    canvas.Fill(Shape::Circle(face, 27).Stroke(3).And(Shape::Circle(face - Vec2(22, 22), 24)), p::GOLD_LIGHT);
}

void PrizeFrame(Canvas& canvas) {
    constexpr float RADIUS = 16.0f;
    constexpr float WIDTH = 4.0f;
    // A faint wash over the inside. It uses the same inner box as the frame below, so the two meet
    // at the frame's inner edge; the radius of 16 - 4 = 12 keeps the frame evenly wide at the
    // corners.
    canvas.Fill(Shape::Box(WIDTH, WIDTH, 64 - WIDTH, 64 - WIDTH, RADIUS - WIDTH), Vec4(1.0f, 1.0f, 1.0f, 0.18f));
    canvas.Fill(Shape::Box(0, 0, 64, 64, RADIUS).Minus(Shape::Box(WIDTH, WIDTH, 64 - WIDTH, 64 - WIDTH, RADIUS - WIDTH)),
                p::WHITE);
}

void AchievementKill(Canvas& canvas) { Medal(canvas, KILL, Symbol(Crosshair())); }

void AchievementStage(Canvas& canvas) { Medal(canvas, STAGE, Symbol(Flag())); }

void AchievementEarned(Canvas& canvas) { Medal(canvas, EARNED, Symbol(RisingBars())); }

void AchievementMoneyHeld(Canvas& canvas) { Medal(canvas, MONEY_HELD, Symbol(MoneyBag())); }

void AchievementWeaponBuy(Canvas& canvas) { Medal(canvas, WEAPON_BUY, WithSign(SmallHandgun(), PlusSign({88, 86}))); }

void AchievementTurretBuy(Canvas& canvas) { Medal(canvas, TURRET_BUY, WithSign(SmallTurret(), PlusSign(TURRET_SIGN))); }

void AchievementTurretUpgrade(Canvas& canvas) {
    const Vec2 c = TURRET_SIGN;
    // Two chevrons pointing up, the second 12 pixels below the first.
    const Shape chevrons = Shape::Polyline({c + Vec2(-12, 4), c + Vec2(0, -8), c + Vec2(12, 4)}, 6)
                               .Or(Shape::Polyline({c + Vec2(-12, 16), c + Vec2(0, 4), c + Vec2(12, 16)}, 6));
    Medal(canvas, TURRET_UPGRADE, WithSign(SmallTurret(), chevrons));
}

void AchievementTurretSell(Canvas& canvas) {
    const Shape minus = Shape::Line(TURRET_SIGN - Vec2(13, 0), TURRET_SIGN + Vec2(13, 0), 7);
    Medal(canvas, TURRET_SELL, WithSign(SmallTurret(), minus));
}

void TaskKill(Canvas& canvas) { Tile(canvas, KILL, Symbol(Crosshair())); }

void TaskWave(Canvas& canvas) { Tile(canvas, WAVE, Symbol(Shield())); }

void TaskAdvert(Canvas& canvas) { Tile(canvas, ADVERT, Symbol(Screen())); }

void TaskWeaponChange(Canvas& canvas) { Tile(canvas, WEAPON_CHANGE, Symbol(SwapArrows())); }

void TaskFire(Canvas& canvas) { Tile(canvas, FIRE, Symbol(Cartridge())); }

void TaskWaveStart(Canvas& canvas) { Tile(canvas, WAVE_START, Symbol(FastForward())); }

void TaskWeaponBuy(Canvas& canvas) { Tile(canvas, WEAPON_BUY, WithSign(SmallHandgun(), PlusSign({88, 86}))); }

void ClaimCheck(Canvas& canvas) {
    // A seal with a scalloped edge, so that it reads as a stamp rather than a stage marker.
    std::vector<Vec2> edge;
    constexpr int POINTS = 32;
    for (int i = 0; i < POINTS; ++i) {
        // The radius alternates between 56 and 50, so 32 points give 16 scallops. POINTS must stay
        // even, or two outer points would meet where the outline closes.
        const float angle = glm::radians(360.0f * static_cast<float>(i) / POINTS);
        const float radius = i % 2 == 0 ? 56.0f : 50.0f;
        edge.push_back(Vec2(64, 64) + Vec2(std::cos(angle), std::sin(angle)) * radius);
    }
    // Uses Badge directly, as neither the round medal nor the tile has this outline.
    Badge(canvas, Shape::Polygon(std::move(edge), 2), CLAIMED, Symbol(Shape::Polyline({{38, 64}, {56, 82}, {92, 46}}, 13)));
}

} // namespace icongen::drawings
