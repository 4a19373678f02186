/*
 * Builds the battle interface as a tree of scene objects and connects its parts. BuildHudCanvas
 * makes the root canvas and its UIHUDCanvas component, then passes both down to builders that
 * create panels, buttons and crosshairs and store pointers to them in the components that run
 * them. The readouts exist twice, in a phone and a tablet layout made by the same functions with a
 * flag. The player must have been built before, because the scope lens takes its picture from the
 * gun's scope camera. Flying coins get a separate canvas in the same scene.
 */
#include "scenes/HudCanvasBuilder.h"

#include "core/events/InputButtonEvents.h"
#include "core/events/UIEvents.h"
#include "ui/ButtonTransitionType.h"
#include "ui/CanvasSignatures.h"
#include "ui/UIAmmoCounter.h"
#include "ui/UIAnimatedCoin.h"
#include "ui/UIBaseHealthController.h"
#include "ui/UIBouncingButton.h"
#include "ui/UIClaimEndWaveCoins.h"
#include "ui/UIClickedInputButton.h"
#include "ui/UIClickBinding.h"
#include "ui/UICoinAddAnimation.h"
#include "ui/UIDefaultWindow.h"
#include "ui/UIDynamicFillBar.h"
#include "ui/UIGameOverWindow.h"
#include "ui/UIHUDCanvas.h"
#include "ui/UIIngameAchievementTrackManager.h"
#include "ui/UIIngameAchievementTracker.h"
#include "ui/UIInfoTextContainer.h"
#include "ui/UIKeyShortcut.h"
#include "ui/UIMoneyCounter.h"
#include "ui/PrizeSlot.h"
#include "ui/UIPressedInputButton.h"
#include "ui/UIProgressBar.h"
#include "ui/UIProceedNextWave.h"
#include "ui/UITheme.h"
#include "ui/UITransitionButton.h"
#include "ui/UIWaveTimer.h"
#include "ui/UIWeaponInfo.h"
#include "ui/UIWeaponSilhouette.h"
#include "ui/UIWidgets.h"
#include "ui/UIZombieCounter.h"
#include "ui/WindowSignatures.h"
#include "weapons/ARScopedGun.h"
#include "weapons/AngularCrosshair.h"
#include "weapons/CircleCrosshair.h"
#include "weapons/CrosshairController.h"
#include "weapons/HorizontalRowCrosshair.h"
#include "weapons/RectangleCrosshair.h"
#include "weapons/RifleCrosshair.h"
#include "weapons/ScopeOverlay.h"
#include "weapons/TriangleCrosshair.h"

#include "engine/input/Joystick.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace bulwark {

namespace {

using engine::Vec2;
using engine::Vec4;

/// Over the battlefield, under the menus (10) and popups (50).
constexpr int HUD_SORTING_ORDER = 5;
// Over every screen (10), under the popups (50).
constexpr int COIN_FLIGHT_SORTING_ORDER = 40;

// Layout in canvas units of the 1280 × 720 reference. The left column holds the wave, the zombies
// left and the base; the countdown and its buttons sit top centre, the money and pause top right,
// the weapon panel bottom centre and the round input buttons under the right thumb.
constexpr Vec2 TOP_LEFT{0.0f, 1.0f};
// Anchors are fractions of the parent with y pointing up. Offsets from a right anchor are
// therefore negative in x and offsets from a top anchor negative in y: {-EDGE, -EDGE} at TOP_RIGHT
// moves inwards from both sides.
constexpr Vec2 TOP_RIGHT{1.0f, 1.0f};
constexpr Vec2 TOP_CENTER{0.5f, 1.0f};
constexpr Vec2 BOTTOM_CENTER{0.5f, 0.0f};
constexpr Vec2 CENTER{0.5f, 0.5f};
constexpr Vec2 LEFT{0.0f, 0.5f};
constexpr Vec2 RIGHT{1.0f, 0.5f};
constexpr float EDGE = UITheme::PADDING;
constexpr float COLUMN_WIDTH = 260.0f;
constexpr float WAVE_PANEL_HEIGHT = 104.0f;
constexpr float ZOMBIE_PANEL_HEIGHT = 80.0f;
constexpr float BASE_PANEL_HEIGHT = 88.0f;
// The left column is stacked by adding up heights, so a change to one panel moves those below it.
// The values are positive distances from the top and are negated where used. With the heights
// above, the base panel starts at EDGE + 184 plus two spacings, and the exit button at EDGE + 272
// plus three.
constexpr float ZOMBIE_PANEL_TOP = EDGE + WAVE_PANEL_HEIGHT + UITheme::SPACING;
constexpr float BASE_PANEL_TOP = ZOMBIE_PANEL_TOP + ZOMBIE_PANEL_HEIGHT + UITheme::SPACING;
constexpr float EXIT_BUTTON_TOP = BASE_PANEL_TOP + BASE_PANEL_HEIGHT + UITheme::SPACING;
// The achievement tracker slides in under the left column (and the bonus stages' exit button),
// above the bottom edge even at 21:9 (about 623 high) and left of the weapon panel at 16:9. Two
// prize places: the campaign's bundles have two parts.
constexpr float TRACKER_TOP = EXIT_BUTTON_TOP + UITheme::BUTTON_HEIGHT + UITheme::SPACING;
// The panel height follows from these counts and sizes: two rows of 76 and one gap of 12 make 164.
constexpr int TRACKER_COUNT = 2;
constexpr Vec2 TRACKER_SIZE{400.0f, 76.0f};
constexpr float TRACKER_GAP = 12.0f;
constexpr float TRACKER_ICON_SIZE = 52.0f;
constexpr int TRACKER_PRIZE_SLOTS = 2;
constexpr float TRACKER_PRIZE_SIZE = 44.0f;
constexpr float TRACKER_PRIZE_GAP = 6.0f;
constexpr float TRACKER_SLIDE_TIME = 0.4f;
constexpr float TIMER_SIZE = 104.0f;
// Directly below the countdown, which hangs from the top edge by EDGE and is 104 high.
constexpr float WAVE_BUTTONS_TOP = EDGE + TIMER_SIZE + UITheme::SPACING;
constexpr float WAVE_BUTTON_WIDTH = 220.0f;
// Leaves room for the pause button and a gap to the right of the money pill.
constexpr float MONEY_RIGHT = EDGE + UITheme::ICON_BUTTON_SIZE + UITheme::SPACING;
// Used here just to work out where flying coins land; the pill itself is made by
// widgets::MoneyCounter without this value. The two have to agree, as must the coin size below, or
// the coins land beside the pill's coin. Inside a 64 high pill a coin of 44 sits 10 below the top.
constexpr Vec2 MONEY_PILL_SIZE{230.0f, 64.0f};
constexpr float WALLET_COIN_SIZE = 44.0f;
constexpr Vec2 WEAPON_PANEL_SIZE{340.0f, 96.0f};
/// Left of centre, clear of the reload button on the narrower tablet screens.
constexpr float WEAPON_PANEL_X = -30.0f;
constexpr Vec2 SILHOUETTE_SIZE{144.0f, 72.0f};
constexpr float NOTIFICATIONS_BELOW_CENTRE = 110.0f;
constexpr Vec2 GAME_OVER_PANEL_SIZE{540.0f, 520.0f};
/// A readout line: high enough for a heading-size number, which a shorter box would cut off.
constexpr float READOUT_LINE_HEIGHT = 46.0f;
constexpr int FLYING_COIN_COUNT = 10;
constexpr float FLYING_COIN_SIZE = 40.0f;

// Positions of the round buttons run from the bottom right corner to the button's centre. The fire
// button reaches from 65 to 235 in both directions (150 minus and plus 85). The aim button starts
// at a height of 275 and the reload button ends 265 from the right, which leaves gaps of 40 and
// 30.
constexpr Vec2 FIRE_BUTTON_POSITION{-150.0f, 150.0f};
constexpr float FIRE_BUTTON_SIZE = 170.0f;
constexpr Vec2 AIM_BUTTON_POSITION{-110.0f, 330.0f};
constexpr Vec2 RELOAD_BUTTON_POSITION{-320.0f, 95.0f};
constexpr float SMALL_BUTTON_SIZE = 110.0f;

// Draws a white disc, or a ring if ringWidth is above zero, into the alpha channel of a square
// RGBA picture. The shape comes from the distance of a pixel to the centre, with an edge one pixel
// wide that fades. For size 128 the centre is 63.5 and the radius 63, so a pixel 62.5 away gets
// alpha 0.5, stored as 127.
std::shared_ptr<engine::Texture> DiscTexture(int size, float ringWidth) {
    // All bytes start at 255 and the loop rewrites just the alpha byte. Colour thus stays white in
    // the clear pixels too, which avoids a dark fringe when the picture is scaled, and the image
    // colour can tint it freely.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4), 255);
    // Pixel indices run from 0 to size - 1, so the middle lies half a pixel below size / 2.
    // Without the subtraction the shape would sit off centre.
    const float centre = (static_cast<float>(size) - 1.0f) * 0.5f;
    // One pixel less than half the size keeps the border clear: at size 128 the nearest border
    // pixel is about 63.5 from the centre, beyond the radius of 63, so the edge is not cut flat.
    const float radius = static_cast<float>(size) * 0.5f - 1.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre);
            float alpha = std::clamp(radius - d, 0.0f, 1.0f);
            if (ringWidth > 0.0f) {
                // Multiplying by a second fade cuts out the inside. With size 128 and a ring of 3
                // the inner edge is at 60: a pixel at 60.5 gets half alpha, one at 61.5 is full,
                // and everything nearer than 60 is clear.
                alpha *= std::clamp(d - (radius - ringWidth), 0.0f, 1.0f);
            }
            pixels[static_cast<std::size_t>((y * size + x) * 4 + 3)] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    }
    return std::make_shared<engine::Texture>(size, size, pixels);
}

// An element centred on `position` from the anchor (the crosshair and scope pieces, the input
// buttons): the pivot stays in the middle.
engine::SceneObject& CentredElement(engine::SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                                    Vec2 size) {
    engine::SceneObject& object = parent.CreateChild(name);
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    // Both anchors are the same point, so the element does not stretch with its parent and the
    // size delta is its full size.
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

// Fills the object with a colour and, if a texture is given, shows that texture tinted by it. An
// empty pointer leaves a plain rectangle. Touches pass through by default, as crosshairs and scope
// pieces must not block the buttons; the input buttons ask for raycasts.
engine::Image& Picture(engine::SceneObject& object, Vec4 color, const std::shared_ptr<engine::Texture>& texture = {},
                       bool raycast = false) {
    engine::Image& image = widgets::Fill(object, color, raycast);
    if (texture) {
        image.SetSprite(engine::Sprite::FromTexture(texture));
    }
    return image;
}

// ---- crosshairs, scope, lens ------------------------------------------------------------------

template <typename T>
T& CrosshairOf(engine::SceneObject& root, const std::string& name) {
    // The holder has no size of its own. It marks the middle of the screen, and the ticks are
    // placed around it.
    engine::SceneObject& object = CentredElement(root, name, CENTER, Vec2(0.0f), Vec2(0.0f));
    // Each kind starts hidden, so that no two crosshairs lie over each other before one is chosen.
    object.SetActive(false);
    return object.AddComponent<T>();
}

// Makes one white, slightly transparent piece of a crosshair at its centre. The rect is returned
// because the crosshair component moves its pieces by it; for most kinds no position is set here.
engine::Handle<engine::RectTransform> Tick(engine::SceneObject& crosshair, const std::string& name, Vec2 size,
                                           const std::shared_ptr<engine::Texture>& texture = {}) {
    engine::SceneObject& part = CentredElement(crosshair, name, CENTER, Vec2(0.0f), size);
    Picture(part, Vec4(1.0f, 1.0f, 1.0f, 0.9f), texture);
    return part.GetComponent<engine::RectTransform>();
}

// Builds the seven crosshair kinds under one controller. Each block creates the component on a
// hidden holder, then fills its rect fields with ticks. A new kind needs its block here and its
// entry in the controller's list at the end.
void BuildCrosshairs(engine::SceneObject& hud) {
    engine::SceneObject& root = CentredElement(hud, "Crosshairs", CENTER, Vec2(0.0f), Vec2(0.0f));
    auto& controller = root.AddComponent<CrosshairController>();
    // The long side of a tick points at the centre: vertical ones go above and below, horizontal
    // ones to the left and right.
    const Vec2 vertical{3.0f, 14.0f};
    const Vec2 horizontal{14.0f, 3.0f};

    auto& cross = CrosshairOf<RifleCrosshair>(root, "CrossCrosshair");
    cross.m_LeftRect = Tick(cross.GetSceneObject(), "Left", horizontal);
    cross.m_RightRect = Tick(cross.GetSceneObject(), "Right", horizontal);
    cross.m_TopRect = Tick(cross.GetSceneObject(), "Top", vertical);
    cross.m_BottomRect = Tick(cross.GetSceneObject(), "Bottom", vertical);

    auto& circle = CrosshairOf<CircleCrosshair>(root, "CircleCrosshair");
    // The 128 pixel ring is shown 100 units wide, so its line of 3 pixels comes out a little over
    // 2 units thick.
    circle.m_Circle = Tick(circle.GetSceneObject(), "Circle", Vec2(100.0f), DiscTexture(128, 3.0f));

    auto& triangle = CrosshairOf<TriangleCrosshair>(root, "TriangleCrosshair");
    triangle.m_TopRect = Tick(triangle.GetSceneObject(), "Top", vertical);
    triangle.m_LeftRect = Tick(triangle.GetSceneObject(), "Left", Vec2(6.0f));
    triangle.m_RightRect = Tick(triangle.GetSceneObject(), "Right", Vec2(6.0f));

    auto& angular = CrosshairOf<AngularCrosshair>(root, "AngularCrosshair");
    angular.m_LeftRect = Tick(angular.GetSceneObject(), "Left", Vec2(4.0f, 22.0f));
    angular.m_RightRect = Tick(angular.GetSceneObject(), "Right", Vec2(4.0f, 22.0f));
    angular.m_MidDot = Tick(angular.GetSceneObject(), "Dot", Vec2(4.0f));

    auto& rectangle = CrosshairOf<RectangleCrosshair>(root, "RectangleCrosshair");
    rectangle.m_LeftRect = Tick(rectangle.GetSceneObject(), "Left", Vec2(8.0f));
    rectangle.m_RightRect = Tick(rectangle.GetSceneObject(), "Right", Vec2(8.0f));
    rectangle.m_TopRect = Tick(rectangle.GetSceneObject(), "Top", Vec2(8.0f));
    rectangle.m_BottomRect = Tick(rectangle.GetSceneObject(), "Bottom", Vec2(8.0f));

    auto& row = CrosshairOf<HorizontalRowCrosshair>(root, "RowCrosshair");
    // Has to match the number of dots made by the loop below.
    row.m_Count = 7;
    for (int i = 0; i < 7; ++i) {
        auto dot = Tick(row.GetSceneObject(), "Dot" + std::to_string(i), Vec2(4.0f));
        // Subtracting 3 centres the seven dots on the middle one: they stand at -66, -44, -22, 0,
        // 22, 44 and 66. The handles at -80 and 80 lie 14 beyond the outer dots.
        dot->SetAnchoredPosition(Vec2(static_cast<float>(i - 3) * 22.0f, 0.0f));
        row.m_Dots.push_back(dot);
    }
    row.m_LeftHandle = Tick(row.GetSceneObject(), "LeftHandle", Vec2(3.0f, 16.0f));
    row.m_LeftHandle->SetAnchoredPosition(Vec2(-80.0f, 0.0f));
    row.m_RightHandle = Tick(row.GetSceneObject(), "RightHandle", Vec2(3.0f, 16.0f));
    row.m_RightHandle->SetAnchoredPosition(Vec2(80.0f, 0.0f));

    // The plain base class without any ticks stands for no crosshair, so that choice is an
    // ordinary entry in the list with nothing to draw.
    auto& none = CrosshairOf<Crosshair>(root, "NoCrosshair");
    controller.m_Crosshairs = {&cross, &circle, &triangle, &angular, &rectangle, &row, &none};
}

// Builds the full-screen scope view. The component sits on the outer object, which stays active,
// and is given the inner Scope object, which starts hidden and carries the lens and the bars.
void BuildScopeOverlay(engine::SceneObject& hud) {
    engine::SceneObject& overlay = widgets::Stretched(hud, "ScopeOverlay");
    auto& component = overlay.AddComponent<ScopeOverlay>();
    engine::SceneObject& scope = widgets::Stretched(overlay, "Scope");
    // A square lens in the middle, black bars on either side of it.
    engine::SceneObject& lens = CentredElement(scope, "Lens", CENTER, Vec2(0.0f), Vec2(720.0f));
    Picture(lens, Vec4(1.0f), ScopeOverlay::MakeScopeTexture(512));
    engine::SceneObject& leftBar = scope.CreateChild("LeftBar");
    auto& leftRect = engine::RectTransform::Of(leftBar);
    // The bar is anchored to the left half of the screen and made 360 narrower, half the lens
    // width. With the pivot on the left its outer edge stays at the screen's edge and the cut
    // falls on the inner side. At a width of 1280 that gives 640 - 360 = 280 for each bar, and 280
    // + 720 + 280 fills the row.
    leftRect.SetAnchors(Vec2(0.0f, 0.0f), Vec2(0.5f, 1.0f));
    leftRect.SetPivot(Vec2(0.0f, 0.5f));
    leftRect.SetSizeDelta(Vec2(-360.0f, 0.0f));
    leftRect.SetAnchoredPosition(Vec2(0.0f));
    Picture(leftBar, Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    engine::SceneObject& rightBar = scope.CreateChild("RightBar");
    auto& rightRect = engine::RectTransform::Of(rightBar);
    rightRect.SetAnchors(Vec2(0.5f, 0.0f), Vec2(1.0f, 1.0f));
    // Mirror image of the left bar: the pivot on the right keeps the outer edge in place, so the
    // shortening again happens next to the lens.
    rightRect.SetPivot(Vec2(1.0f, 0.5f));
    rightRect.SetSizeDelta(Vec2(-360.0f, 0.0f));
    rightRect.SetAnchoredPosition(Vec2(0.0f));
    Picture(rightBar, Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    component.m_Scope = &scope;
    scope.SetActive(false);
}

// The rifle scope's picture, shown while looking through it: the scope camera's target, wired to
// the gun's scope handler built with the character.
void BuildScopeLens(engine::Scene& scene, engine::SceneObject& hud) {
    engine::SceneObject& lens = CentredElement(hud, "ScopeLens", CENTER, Vec2(0.0f), Vec2(300.0f));
    engine::Image& image = Picture(lens, Vec4(1.0f));
    // Hidden before the search below, so that the early return on failure does not leave a white
    // square in the middle of the screen.
    lens.SetActive(false);
    ARScopedGun* gun = nullptr;
    // The gun sits somewhere below one of the scene's root objects. The first one found is kept,
    // and the remaining roots are passed over.
    for (const auto& root : scene.Roots()) {
        if (gun == nullptr) {
            gun = root->GetComponentInChildren<ARScopedGun>(true);
        }
    }
    const engine::Camera* scopeCamera = gun != nullptr ? gun->m_ScopeCamera.Get() : nullptr;
    // Covers three cases at once: no gun in the scene, a gun without a scope camera, and a camera
    // without a target. They are logged and the HUD is built on without a working lens; the gun's
    // m_LensImage is then left as it was.
    if (scopeCamera == nullptr || !scopeCamera->TargetTexture()) {
        engine::Log::Error("HUD canvas: no scoped gun with a scope camera to show through the lens");
        return;
    }
    // The sprite is made from the colour texture the scope camera draws into, so the camera's
    // target has to be in place by now. Giving the camera another target later would need a new
    // sprite here.
    image.SetSprite(engine::Sprite::FromTexture(scopeCamera->TargetTexture()->ColorTexture()));
    gun->m_LensImage = &image;
}

// ---- readouts ---------------------------------------------------------------------------------

engine::Text& ShadowedLabel(engine::SceneObject& object, float size, engine::TextAnchor alignment,
                            const Vec4& color = UITheme::TEXT) {
    // The label comes first and the shadow is then added to the same object, so callers get a
    // readable text over the moving battlefield from one call.
    engine::Text& text = widgets::Label(object, size, alignment, color);
    widgets::TextShadow(object);
    return text;
}

// A small caption in a panel's top-left corner ("ZOMBIES", "BASE").
void PanelCaption(engine::SceneObject& panel, std::string key, float width) {
    engine::SceneObject& caption =
        widgets::Element(panel, "Caption", TOP_LEFT, {UITheme::SPACING, -UITheme::SPACING * 0.5f}, {width, 28.0f});
    widgets::LocalizedLabel(caption, std::move(key), UITheme::SMALL_SIZE, engine::TextAnchor::MiddleLeft,
                            UITheme::TEXT_MUTED);
}

// A thin bar along the bottom of a panel, shared by the zombie counter and the base health. It is
// anchored to the bottom left corner, so its offsets are positive, unlike those of the captions
// above it.
UIDynamicFillBar& PanelBar(engine::SceneObject& panel, float width, const Vec4& color) {
    UIDynamicFillBar& bar = widgets::FillBar(panel, "Bar", {0.0f, 0.0f}, {UITheme::SPACING, UITheme::SPACING * 0.75f},
                                             {width, UITheme::BAR_HEIGHT * 0.75f});
    bar.FillBar()->SetColor(color);
    return bar;
}

// Sits directly in the window and not in a layout, so there is one wave text for phone and tablet,
// and the canvas component holds it itself.
void BuildWavePanel(engine::SceneObject& window, UIHUDCanvas& canvas) {
    engine::SceneObject& panel = widgets::HudPanel(window, "WavePanel", TOP_LEFT, {EDGE, -EDGE},
                                                   {COLUMN_WIDTH, WAVE_PANEL_HEIGHT});
    engine::SceneObject& text = widgets::Stretched(panel, "WaveText", UITheme::SPACING * 0.5f);
    canvas.m_WaveText = &ShadowedLabel(text, UITheme::HEADING_SIZE, engine::TextAnchor::MiddleCenter);
}

// Called once per layout. The flag is stored in the component so that the two copies can tell
// which layout they belong to. Of the 260 units of width the caption takes 156 and the count 104;
// the caption is aligned left and the count right, so they grow from opposite sides.
void BuildZombieCounter(engine::SceneObject& layout, bool tablet) {
    engine::SceneObject& panel = widgets::HudPanel(layout, "ZombieCounter", TOP_LEFT, {EDGE, -ZOMBIE_PANEL_TOP},
                                                   {COLUMN_WIDTH, ZOMBIE_PANEL_HEIGHT});
    PanelCaption(panel, "hud.zombiesLeft", COLUMN_WIDTH * 0.6f);
    engine::SceneObject& count = widgets::Element(panel, "Count", TOP_RIGHT, {-UITheme::SPACING, -UITheme::SPACING * 0.25f},
                                                  {COLUMN_WIDTH * 0.4f, READOUT_LINE_HEIGHT});
    auto& counter = panel.AddComponent<UIZombieCounter>();
    counter.m_IsForTablet = tablet;
    counter.m_CountText = &ShadowedLabel(count, UITheme::HEADING_SIZE, engine::TextAnchor::MiddleRight);
    // One spacing is left free on both sides of the bar.
    counter.m_ProgressBar = &PanelBar(panel, COLUMN_WIDTH - UITheme::SPACING * 2.0f, UITheme::HEALTH_BAR_RED);
}

void BuildBaseHealth(engine::SceneObject& window) {
    engine::SceneObject& panel = widgets::HudPanel(window, "BaseHealth", TOP_LEFT, {EDGE, -BASE_PANEL_TOP},
                                                   {COLUMN_WIDTH, BASE_PANEL_HEIGHT});
    auto& health = panel.AddComponent<UIBaseHealthController>();
    PanelCaption(panel, "hud.baseHealth", COLUMN_WIDTH * 0.5f);
    // Leaves room for the repair button on the right. The three spacings are one before the bar,
    // one that is part of the button's own size, and one split into the gap between them and the
    // margin behind the button, half a spacing each.
    const float barWidth = COLUMN_WIDTH - UITheme::SPACING * 3.0f - UITheme::ICON_BUTTON_SIZE * 0.75f;
    engine::SceneObject& value = widgets::Element(panel, "Value", TOP_LEFT, {UITheme::SPACING, -UITheme::SPACING * 0.25f},
                                                  {barWidth, READOUT_LINE_HEIGHT});
    health.m_HealthLeftText = &ShadowedLabel(value, UITheme::HEADING_SIZE, engine::TextAnchor::MiddleRight);
    health.m_FillBar = &PanelBar(panel, barWidth, UITheme::SUCCESS);
    // The repair button: its colour tells how much is at risk.
    constexpr float REPAIR_SIZE = UITheme::ICON_BUTTON_SIZE * 0.75f + UITheme::SPACING;
    engine::SceneObject& repair =
        widgets::Element(panel, "RepairButton", RIGHT, {-UITheme::SPACING * 0.5f, 0.0f}, {REPAIR_SIZE, REPAIR_SIZE});
    // The background serves two purposes: it is the graphic that the button tints and catches
    // touches with, and the health controller gets it below as m_ButtonImage.
    engine::Image& background = widgets::Sliced(repair, "ButtonBackground", UITheme::SECONDARY, true);
    auto& button = repair.AddComponent<engine::Button>();
    button.SetTargetGraphic(&background);
    button.SetColors(UITheme::BUTTON_COLORS);
    widgets::Icon(repair, "Icon", "Plus", CENTER, {0.0f, 0.0f}, {REPAIR_SIZE * 0.55f, REPAIR_SIZE * 0.55f},
                  UITheme::TEXT);
    health.m_RepairButton = &button;
    health.m_ButtonImage = &background;
}

// The countdown is made once per layout at the same place; the flag tells the two copies apart.
void BuildWaveTimer(engine::SceneObject& layout, bool tablet) {
    engine::SceneObject& panel =
        widgets::HudPanel(layout, "WaveTimer", TOP_CENTER, {0.0f, -EDGE}, {TIMER_SIZE, TIMER_SIZE});
    engine::SceneObject& number = widgets::Stretched(panel, "Number");
    auto& timer = panel.AddComponent<UIWaveTimer>();
    timer.m_IsForTablet = tablet;
    timer.m_TimerText = &ShadowedLabel(number, UITheme::HUD_NUMBER_SIZE, engine::TextAnchor::MiddleCenter, UITheme::ACCENT);
}

void BuildMoneyCounter(engine::SceneObject& layout, engine::Canvas& drawing, bool tablet) {
    engine::SceneObject& pill = widgets::MoneyCounter(layout, "MoneyCounter", TOP_RIGHT, {-MONEY_RIGHT, -EDGE});
    // AddTo creates the counter component on the finished pill and also takes the canvas it is
    // drawn on, which is why the canvas is passed down through BuildLayout.
    UIMoneyCounter::AddTo<UIHUDMoneyCounter>(pill, drawing).m_IsForTablet = tablet;
}

// Phone: the weapon's picture beside the rounds count of the fire button's hand. Tablet: the
// weapon panel with its ready-made "n/inf" texts.
void BuildWeaponPanel(engine::SceneObject& layout, bool tablet) {
    // Both layouts share the panel, the picture and the number; just the components that drive
    // them differ. The handgun is the picture to begin with.
    engine::SceneObject& panel = widgets::HudPanel(layout, "WeaponPanel", BOTTOM_CENTER, {WEAPON_PANEL_X, EDGE}, WEAPON_PANEL_SIZE);
    engine::Image& picture =
        widgets::Icon(panel, "Silhouette", "WeaponHandgun", LEFT, {UITheme::SPACING, 0.0f}, SILHOUETTE_SIZE);
    // The number gets what the picture leaves over: 340 - 144 = 196, less three spacings for the
    // two margins and the gap between picture and number.
    engine::SceneObject& count = widgets::Element(panel, "Ammo", RIGHT, {-UITheme::SPACING, 0.0f},
                                                  {WEAPON_PANEL_SIZE.x - SILHOUETTE_SIZE.x - UITheme::SPACING * 3.0f,
                                                   WEAPON_PANEL_SIZE.y});
    engine::Text& text = ShadowedLabel(count, UITheme::HUD_NUMBER_SIZE * 0.8f, engine::TextAnchor::MiddleRight);
    // On tablets one component on the panel drives both picture and number. On phones two separate
    // components do it, each on the object it changes, so the branch returns before they are
    // added.
    if (tablet) {
        auto& info = panel.AddComponent<UIWeaponInfo>();
        info.m_AmmoText = &text;
        info.m_WeaponSilhouetteImage = &picture;
        return;
    }
    picture.GetSceneObject().AddComponent<UIWeaponSilhouette>().m_WeaponSilhouetteImage = &picture;
    auto& ammo = count.AddComponent<UIAmmoCounter>();
    ammo.m_AmmoText = &text;
}

// Builds the readouts that exist in two versions. Both layouts use the same positions, so showing
// them together would draw the panels over each other; the canvas component keeps both objects to
// choose between them.
engine::SceneObject& BuildLayout(engine::SceneObject& window, engine::Canvas& drawing, std::string_view name,
                                 bool tablet) {
    engine::SceneObject& layout = widgets::Stretched(window, name);
    BuildZombieCounter(layout, tablet);
    BuildWaveTimer(layout, tablet);
    BuildMoneyCounter(layout, drawing, tablet);
    BuildWeaponPanel(layout, tablet);
    return layout;
}

// ---- achievement tracker ---------------------------------------------------------------------

// One row: the icon on the left, the description over the progress bar and its count, the prizes
// on the right (the first one rightmost).
UIIngameAchievementTracker& BuildTrackerRow(engine::SceneObject& panel, int index) {
    constexpr float PAD = UITheme::SPACING * 0.75f;
    // Two prizes of 44 with a gap of 6 take 94 units.
    constexpr float PRIZES_WIDTH =
        TRACKER_PRIZE_SLOTS * TRACKER_PRIZE_SIZE + (TRACKER_PRIZE_SLOTS - 1) * TRACKER_PRIZE_GAP;
    constexpr float TEXT_LEFT = PAD + TRACKER_ICON_SIZE + PAD;
    // The text column is what remains between icon and prizes. With TEXT_LEFT at two pads plus 52
    // this is 400 - 52 - 94 = 254, less four pads. Larger prizes or more of them eat directly into
    // the description.
    constexpr float TEXT_WIDTH = TRACKER_SIZE.x - TEXT_LEFT - PAD - PRIZES_WIDTH - PAD;
    constexpr float COUNT_WIDTH = 76.0f;
    constexpr float LINE_HEIGHT = 30.0f;

    // Rows are stacked downwards from the panel's top: row 0 at 0 and row 1 at -88, its height of
    // 76 plus the gap of 12.
    engine::SceneObject& row =
        widgets::Element(panel, "AchievementTracker" + std::to_string(index), TOP_LEFT,
                         {0.0f, -static_cast<float>(index) * (TRACKER_SIZE.y + TRACKER_GAP)}, TRACKER_SIZE);
    auto& tracker = row.AddComponent<UIIngameAchievementTracker>();
    tracker.m_Background = &widgets::Sliced(row, "PanelBackground", UITheme::HUD_PANEL);
    tracker.m_AchievementIcon = &widgets::Icon(row, "AchievementIcon", "AchievementKill", LEFT, {PAD, 0.0f},
                                               {TRACKER_ICON_SIZE, TRACKER_ICON_SIZE});
    engine::SceneObject& description =
        widgets::Element(row, "AchievementDescription", TOP_LEFT, {TEXT_LEFT, -PAD}, {TEXT_WIDTH, LINE_HEIGHT});
    tracker.m_AchievementDescription = &ShadowedLabel(description, UITheme::SMALL_SIZE, engine::TextAnchor::MiddleLeft);
    // The bar gives up 76 and a pad of the text column on the right, which is where the count is
    // placed next. It is raised by 4 so that the thin bar sits nearer to the middle of the 30 high
    // count line.
    tracker.m_AchievementProgressDisplay =
        &widgets::ProgressBar(row, "AchievementProgressBar", {0.0f, 0.0f}, {TEXT_LEFT, PAD + 4.0f},
                              {TEXT_WIDTH - COUNT_WIDTH - PAD, UITheme::BAR_HEIGHT * 0.75f});
    engine::SceneObject& count = widgets::Element(row, "AchievementProgressText", {0.0f, 0.0f},
                                                  {TEXT_LEFT + TEXT_WIDTH - COUNT_WIDTH, PAD}, {COUNT_WIDTH, LINE_HEIGHT});
    tracker.m_ProgressText = &ShadowedLabel(count, UITheme::SMALL_SIZE, engine::TextAnchor::MiddleRight);
    for (int i = 0; i < TRACKER_PRIZE_SLOTS; ++i) {
        // Offsets run left from the right edge, so slot 0 is at one pad and slot 1 lies 50 further
        // in. The list keeps this order, with its first entry rightmost.
        const float x = -(PAD + static_cast<float>(i) * (TRACKER_PRIZE_SIZE + TRACKER_PRIZE_GAP));
        tracker.m_PrizeSlots.push_back(
            PrizeSlot::Build(row, "PrizeSlot" + std::to_string(i), RIGHT, {x, 0.0f}, TRACKER_PRIZE_SIZE));
    }
    return tracker;
}

// Off screen to the left until a cleared wave slides it in.
void BuildAchievementTracker(engine::SceneObject& window) {
    // For two rows this is 400 by 164.
    const Vec2 size{TRACKER_SIZE.x, TRACKER_COUNT * TRACKER_SIZE.y + (TRACKER_COUNT - 1) * TRACKER_GAP};
    // Moved left by its full width and EDGE more, so that even the right edge of the panel lies
    // outside the screen.
    const Vec2 hidden{-(size.x + EDGE), -TRACKER_TOP};
    engine::SceneObject& panel = widgets::Element(window, "AchievementTracker", TOP_LEFT, hidden, size);
    auto& manager = panel.AddComponent<UIIngameAchievementTrackManager>();
    manager.m_CachedTransform = &engine::RectTransform::Of(panel);
    // The hidden and the shown position differ in x alone, so the slide is purely horizontal. The
    // hidden one has to be the position the panel was created at, or the first slide would begin
    // with a jump.
    manager.m_StartAnchoredPosition = hidden;
    manager.m_ShownAnchoredPosition = {EDGE, -TRACKER_TOP};
    manager.m_SlideDuration = TRACKER_SLIDE_TIME;
    for (int i = 0; i < TRACKER_COUNT; ++i) {
        manager.m_AchievementTrackers.emplace_back(&BuildTrackerRow(panel, i));
    }
}

// ---- buttons ----------------------------------------------------------------------------------

template <typename T>
engine::SceneObject& InputButton(engine::SceneObject& window, const std::string& name, Vec2 position, float size,
                                 std::string_view code, std::string key, const std::shared_ptr<engine::Texture>& disc) {
    // T decides how the button reacts to touch, and the code names the input event it sends.
    // Position and size are given for the centre of the button, measured from the bottom right
    // corner.
    engine::SceneObject& object = CentredElement(window, name, {1.0f, 0.0f}, position, Vec2(size));
    // Raycasts are turned on here, as the disc is the surface that receives the touches.
    Picture(object, UITheme::INPUT_BUTTON, disc, true);
    object.AddComponent<engine::Button>();
    object.AddComponent<T>().UpdateEventCode(code);
    engine::SceneObject& caption = widgets::Stretched(object, "Label");
    // The caption grows with the button but does not go below the small theme size. The fire
    // button's 170 gives 30.6, a small button's 110 gives 19.8.
    widgets::LocalizedLabel(caption, std::move(key), std::max(UITheme::SMALL_SIZE, size * 0.18f),
                            engine::TextAnchor::MiddleCenter);
    widgets::TextShadow(caption);
    return object;
}

void BuildInputButtons(engine::SceneObject& window, UIHUDCanvas& canvas) {
    // One filled disc is drawn once and shared by the three buttons; their different sizes come
    // from the rects.
    const auto disc = DiscTexture(128, 0.0f);
    // Firing uses the pressed kind of button, while aiming and reloading use the clicked kind. The
    // canvas component keeps the latter two and not this one.
    InputButton<UIPressedInputButton>(window, "FireButton", FIRE_BUTTON_POSITION, FIRE_BUTTON_SIZE,
                                      InputButtonEvents::FIRE_COMMAND_BUTTON, "hud.fire", disc);
    canvas.m_AimButton = &InputButton<UIClickedInputButton>(window, "AimButton", AIM_BUTTON_POSITION, SMALL_BUTTON_SIZE,
                                                            InputButtonEvents::AIM_COMMAND_BUTTON, "hud.aim", disc);
    canvas.m_ReloadButton =
        &InputButton<UIClickedInputButton>(window, "ReloadButton", RELOAD_BUTTON_POSITION, SMALL_BUTTON_SIZE,
                                           InputButtonEvents::RELOAD_COMMAND_BUTTON, "hud.reload", disc);
}

// Builds the square pause button in the top right corner. The money pill and the turret button
// take their offsets from its size, so changing ICON_BUTTON_SIZE moves them along.
void BuildPauseButton(engine::SceneObject& window, UIHUDCanvas& canvas) {
    engine::Button& pause = widgets::CaptionButton(window, "PauseButton", TOP_RIGHT, {-EDGE, -EDGE},
                                                   {UITheme::ICON_BUTTON_SIZE, UITheme::ICON_BUTTON_SIZE},
                                                   widgets::ButtonStyle::Secondary);
    widgets::CaptionOf(pause).SetText("II");
    canvas.BindPauseGame(pause);
    // A new weapon waits in the inventory behind the pause button.
    constexpr float MARK_SIZE = 26.0f;
    // A child of the button, so it moves with it. The offset of 26 * 0.35 = 9.1 pushes it out over
    // the corner, like a badge. The canvas component gets the icon.
    canvas.m_InventoryWeaponUnlockedIndicator =
        &widgets::Icon(pause.GetSceneObject(), "WeaponUnlocked", "Star", TOP_RIGHT, {MARK_SIZE * 0.35f, MARK_SIZE * 0.35f},
                       {MARK_SIZE, MARK_SIZE}, UITheme::COIN);
}

// Under the pause button: pauses and goes to the turret placement screen (P while fighting).
void BuildTurretPlacementButton(engine::SceneObject& window, UIHUDCanvas& canvas) {
    engine::Button& turrets = widgets::CaptionButton(
        window, "TurretPlacementButton", TOP_RIGHT, {-EDGE, -(EDGE + UITheme::ICON_BUTTON_SIZE + UITheme::SPACING)},
        {UITheme::ICON_BUTTON_SIZE, UITheme::ICON_BUTTON_SIZE}, widgets::ButtonStyle::Secondary);
    constexpr float ICON_SIZE = UITheme::ICON_BUTTON_SIZE - UITheme::SPACING;
    widgets::Icon(turrets.GetSceneObject(), "Icon", "turret_gun", CENTER, {0.0f, 0.0f}, {ICON_SIZE, ICON_SIZE});
    // The same pause binding as on the pause button: leaving for the placement screen must stop
    // the fight as well, since the transition below just changes the screen.
    canvas.BindPauseGame(turrets);
    auto& toPlacement = turrets.GetSceneObject().AddComponent<UITransitionButton>();
    // The target is the inventory canvas. The additional action then asks the HUD component for
    // the turret placement, which sets this route apart from an ordinary visit to the inventory.
    toPlacement.SetTransition(ButtonTransitionType::CANVAS, std::string(UIEvents::UI_CANVAS_TRANSITION),
                              std::string(CanvasSignatures::INVENTORY_CANVAS));
    toPlacement.m_AdditionalAction.AddListener(
        [hud = engine::Handle<UIHUDCanvas>(canvas)] {
            // The listener holds a handle, so a click after the HUD component is gone does
            // nothing.
            if (UIHUDCanvas* target = hud.Get()) {
                target->OpenTurretPlacement();
            }
        },
        "UIDefaultCanvas.OpenTurretPlacement");
    // The key is attached to the button itself, so pressing it takes the same route as a click,
    // with both the pause and the transition.
    turrets.GetSceneObject().AddComponent<UIKeyShortcut>().m_Key = engine::KeyCode::P;
}

// A hidden pulsing button with a caption; `key` clicks it while a stage is fought, when the pointer
// is locked and the mouse cannot.
UIBouncingButton& BouncingCaptionButton(engine::SceneObject& window, std::string_view name, Vec2 position,
                                        widgets::ButtonStyle style, engine::KeyCode key, engine::Text*& caption) {
    engine::Button& button = widgets::CaptionButton(window, name, TOP_CENTER, position,
                                                    {WAVE_BUTTON_WIDTH, UITheme::BUTTON_HEIGHT}, style);
    // An output parameter: the caller's pointer is set to the button's text, because the caption
    // is changed later by the component that owns the button and the return value is already
    // taken.
    caption = &widgets::CaptionOf(button);
    auto& bouncing = button.GetSceneObject().AddComponent<UIBouncingButton>();
    button.GetSceneObject().AddComponent<UIKeyShortcut>().m_Key = key;
    button.GetSceneObject().SetActive(false);
    return bouncing;
}

// Places the two buttons side by side under the countdown. Their centres lie 110 plus one spacing
// to the left and right of the middle, which leaves two spacings between buttons 220 wide. Each
// gets a controlling component with pointers to its button and caption.
void BuildWaveButtons(engine::SceneObject& window) {
    // Apart by twice the spacing: each swells by its pulse.
    constexpr float OFFSET = (WAVE_BUTTON_WIDTH + UITheme::SPACING * 2.0f) * 0.5f;
    engine::Text* proceedText = nullptr;
    UIBouncingButton& proceedButton = BouncingCaptionButton(window, "ProceedNextWaveButton", {-OFFSET, -WAVE_BUTTONS_TOP},
                                                            widgets::ButtonStyle::Primary, engine::KeyCode::N, proceedText);
    // Added to the window and not to the button, because the button starts inactive and the
    // component has to bring it up.
    auto& proceed = window.AddComponent<UIProceedNextWave>();
    proceed.m_Button = &proceedButton;
    proceed.m_ButtonText = proceedText;
    BindClick(*proceedButton.GetSceneObject().GetComponent<engine::Button>(), proceed, &UIProceedNextWave::FastForward,
              "UIProceedNextWave.FastForward");

    engine::Text* claimText = nullptr;
    UIBouncingButton& claimButton = BouncingCaptionButton(window, "ClaimEndWaveCoinsButton", {OFFSET, -WAVE_BUTTONS_TOP},
                                                          widgets::ButtonStyle::Coin, engine::KeyCode::J, claimText);
    auto& claim = window.AddComponent<UIClaimEndWaveCoins>();
    claim.m_ClaimStoredButton = &claimButton;
    claim.m_StoredAmountText = claimText;
    // The claimed coins take the button as their starting point; their landing point is the wallet
    // set in BuildHudWindow.
    claim.m_SourceCoinTransform = &claimButton.GetSceneObject();
    BindClick(*claimButton.GetSceneObject().GetComponent<engine::Button>(), claim, &UIClaimEndWaveCoins::Claim,
              "UIClaimEndWaveCoins.Claim");
}

void BuildBonusStageExit(engine::SceneObject& window, UIHUDCanvas& canvas) {
    engine::Button& exit = widgets::TextButton(window, "BonusStageExitButton", "hud.exitStage", TOP_LEFT,
                                               {EDGE, -EXIT_BUTTON_TOP}, {COLUMN_WIDTH, UITheme::BUTTON_HEIGHT},
                                               widgets::ButtonStyle::Danger);
    // The component keeps the button as well as being bound to its click, because the button is
    // hidden below and has to be found again to be shown.
    canvas.m_BonusStageExitButton = &exit;
    canvas.BindExitBonusStage(exit);
    // Shown by the bonus stages only.
    exit.GetSceneObject().SetActive(false);
}

// ---- windows and overlays ---------------------------------------------------------------------

void BuildHudWindow(engine::SceneObject& root, engine::Canvas& drawing, UIHUDCanvas& canvas) {
    // Builds everything seen during a fight into one window. The builders place their elements
    // independently by the layout constants, so the space between them is kept by those constants
    // and not by the order of the calls.
    engine::SceneObject& window = widgets::Stretched(root, "HudWindow");
    // Has to be the same signature as the canvas's m_DefaultWindowSignature, set in
    // BuildHudCanvas, or the canvas would have no window to open by default.
    window.AddComponent<UIDefaultWindow>().m_WindowSignature = std::string(WindowSignatures::HUD_WINDOW);

    BuildWavePanel(window, canvas);
    BuildBaseHealth(window);
    BuildBonusStageExit(window, canvas);
    BuildAchievementTracker(window);
    canvas.m_PhoneLayout = &BuildLayout(window, drawing, "PhoneLayout", false);
    canvas.m_TabletLayout = &BuildLayout(window, drawing, "TabletLayout", true);
    BuildWaveButtons(window);
    BuildInputButtons(window, canvas);
    BuildPauseButton(window, canvas);
    BuildTurretPlacementButton(window, canvas);
    // Where flying coins land: the coin of the money pill, the same place in both layouts.
    canvas.m_WalletTransform = &widgets::Element(
        window, "Wallet", TOP_RIGHT,
        {-(MONEY_RIGHT + MONEY_PILL_SIZE.x - UITheme::SPACING - WALLET_COIN_SIZE), -(EDGE + (MONEY_PILL_SIZE.y - WALLET_COIN_SIZE) * 0.5f)},
        {WALLET_COIN_SIZE, WALLET_COIN_SIZE});

    engine::SceneObject& notifications = widgets::Element(window, "Notifications", CENTER,
                                                          {0.0f, -NOTIFICATIONS_BELOW_CENTRE}, {0.0f, 0.0f});
    // With the pivot at the top centre the container hangs from its point 110 below the middle, so
    // added lines extend downwards and stay clear of the crosshair.
    engine::RectTransform::Of(notifications).SetPivot(TOP_CENTER);
    notifications.AddComponent<UIInfoTextContainer>();
}

// Builds the game-over window as a blocker with a panel on it, and binds its four buttons to the
// canvas component. The window has its own signature, so it can be opened in place of the HUD
// window.
void BuildGameOverWindow(engine::SceneObject& root, UIHUDCanvas& canvas) {
    engine::SceneObject& window = widgets::Stretched(root, "GameOverWindow");
    auto& gameOver = window.AddComponent<UIGameOverWindow>();
    gameOver.m_WindowSignature = std::string(WindowSignatures::GAME_OVER_WINDOW);
    canvas.m_GameOverWindow = &gameOver;
    widgets::ScreenBlocker(window, "Blocker");
    engine::SceneObject& panel = widgets::Panel(window, "GameOverPanel", CENTER, {0.0f, 0.0f}, GAME_OVER_PANEL_SIZE);
    // Usable width between the paddings: 540 less two of them.
    const float inner = GAME_OVER_PANEL_SIZE.x - UITheme::PADDING * 2.0f;
    constexpr float TITLE_HEIGHT = 60.0f;
    constexpr float MESSAGE_HEIGHT = 44.0f;
    // A running distance from the panel's top edge that is advanced after every element. The title
    // starts at one padding, the message 60 below it, and the first button 104 plus one and a half
    // spacings below the title's start.
    float top = UITheme::PADDING;
    widgets::LocalizedLabel(widgets::Element(panel, "Title", TOP_CENTER, {0.0f, -top}, {inner, TITLE_HEIGHT}),
                            "hud.gameOver", UITheme::TITLE_SIZE, engine::TextAnchor::MiddleCenter, UITheme::DANGER);
    top += TITLE_HEIGHT;
    widgets::LocalizedLabel(widgets::Element(panel, "Message", TOP_CENTER, {0.0f, -top}, {inner, MESSAGE_HEIGHT}),
                            "hud.gameOverMessage", UITheme::BODY_SIZE, engine::TextAnchor::MiddleCenter,
                            UITheme::TEXT_MUTED);
    top += MESSAGE_HEIGHT + UITheme::SPACING * 1.5f;
    // Captures top by reference and moves it on by one button and one spacing, so the order of the
    // calls below is the order on screen. Four buttons must fit into the panel's 520; adding one
    // means making the panel higher.
    const auto button = [&](std::string_view name, std::string key, widgets::ButtonStyle style) -> engine::Button& {
        engine::Button& made = widgets::TextButton(panel, name, std::move(key), TOP_CENTER, {0.0f, -top},
                                                   {inner, UITheme::BUTTON_HEIGHT}, style);
        top += UITheme::BUTTON_HEIGHT + UITheme::SPACING;
        return made;
    };
    canvas.BindWatchAdForSecondChance(
        button("SecondChanceAdButton", "hud.secondChanceAd", widgets::ButtonStyle::Primary));
    canvas.BindContinueGameAd(button("SecondChanceButton", "hud.secondChance", widgets::ButtonStyle::Coin));
    canvas.BindRestartWave(button("RestartWaveButton", "hud.restartWave", widgets::ButtonStyle::Secondary));
    canvas.BindReturnToMainMenu(button("LeaveStageButton", "hud.leaveStage", widgets::ButtonStyle::Secondary));
}

// On a canvas of its own, always drawn: a claim pays on the HUD and on the trophy screen alike.
void BuildCoinFlight(engine::Scene& scene) {
    // This object is created in the scene and not under the HUD root, so disabling the HUD's
    // canvas does not hide the coins.
    engine::SceneObject& root = scene.CreateObject("CoinFlightCanvas");
    widgets::RootCanvas(root, COIN_FLIGHT_SORTING_ORDER);
    engine::SceneObject& layer = widgets::Stretched(root, "CoinFlight");
    auto& flight = layer.AddComponent<UICoinAddAnimation>();
    // Clear, but it takes every touch while coins fly.
    flight.m_ScreenBlocker = &widgets::Fill(layer, {0.0f, 0.0f, 0.0f, 0.0f}, true);
    // The ten coins are made in advance and kept in a list for the animation, so a claim does not
    // have to create objects. The count limits how many can be in flight from this list.
    for (int i = 0; i < FLYING_COIN_COUNT; ++i) {
        engine::Image& coin = widgets::Icon(layer, "Coin" + std::to_string(i), "Coin", CENTER, {0.0f, 0.0f},
                                            {FLYING_COIN_SIZE, FLYING_COIN_SIZE});
        // A coin is placed by its middle, so it lines up with the centre of its path whatever its
        // size.
        engine::RectTransform::Of(coin.GetSceneObject()).SetPivot(CENTER);
        flight.m_AnimatedCoins.emplace_back(&coin.GetSceneObject().AddComponent<UIAnimatedCoin>());
    }
}

} // namespace

// Entry point for the whole HUD. It needs a scene that already contains the player, and it adds
// two root objects: the HUD canvas and the canvas for the flying coins.
void BuildHudCanvas(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("HudCanvas");
    engine::Canvas& drawing = widgets::RootCanvas(root, HUD_SORTING_ORDER);
    // Hidden until the UI manager opens it for a stage.
    drawing.SetEnabled(false);
    // The hub of the HUD: the builders below store their elements in this component and bind
    // clicks to it, so it has to exist before they run.
    auto& canvas = root.AddComponent<UIHUDCanvas>();
    canvas.m_CanvasSignature = std::string(CanvasSignatures::HUD_CANVAS);
    canvas.m_DefaultWindowSignature = std::string(WindowSignatures::HUD_WINDOW);

    // Looks up the scoped gun in the scene at this moment and not later. If the player were built
    // after this call, the lens would stay unconnected.
    BuildScopeLens(scene, root);
    BuildScopeOverlay(root);
    BuildCrosshairs(root);
    BuildHudWindow(root, drawing, canvas);
    BuildGameOverWindow(root, canvas);
    BuildCoinFlight(scene);

    // The joystick walks the character where a stage allows it; idle otherwise.
    engine::JoystickSettings stick;
    stick.centre = Vec2(180.0f, 180.0f);
    // The settings are passed when the component is made, so the centre has to be set before this
    // line.
    root.AddComponent<engine::Joystick>(stick).SetEnabled(false);
}

} // namespace bulwark
