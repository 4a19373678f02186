/*
 * Builds the interface's elements from code: the builders create scene objects under a given
 * parent, add engine components with the theme's colours and sizes, and return the part the caller
 * goes on working with. Element and Stretched place an object, Fill and Sliced paint it, and Label
 * puts text on it; panels, buttons, bars, settings rows and store items are composed from these.
 * Children are drawn in the order they are created, so the order of calls decides what covers
 * what. Some parts are found again by name, such as a button's "Label" child, so those names must
 * not change.
 */
#include "ui/UIWidgets.h"

#include "core/UIAnimationParameters.h"
#include "ui/UIClickSoundPlayer.h"
#include "ui/UIDropdown.h"
#include "ui/UIDynamicFillBar.h"
#include "ui/UIDynamicFillBarWithText.h"
#include "ui/UIDynamicGradualFillBar.h"
#include "ui/UILocalizedText.h"
#include "ui/UIProgressBar.h"
#include "ui/UISlider.h"
#include "ui/UISprites.h"
#include "ui/UIToggleButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

#include <cassert>

namespace bulwark::widgets {

namespace {

// Secondary leaves the switch and shares the final return with values outside the enum. With no
// default case, a compiler can warn when a new style is not handled.
engine::Vec4 ButtonColor(ButtonStyle style) {
    switch (style) {
    case ButtonStyle::Primary:
        return UITheme::ACCENT;
    case ButtonStyle::Danger:
        return UITheme::DANGER;
    case ButtonStyle::Coin:
        return UITheme::COIN;
    case ButtonStyle::Secondary:
        break;
    }
    return UITheme::SECONDARY;
}

// Goes with ButtonColor: text on the accent and coin backgrounds takes the accent's text colour,
// the other styles the normal one. A new style needs a decision in both functions.
engine::Vec4 ButtonTextColor(ButtonStyle style) {
    return style == ButtonStyle::Primary || style == ButtonStyle::Coin ? UITheme::ACCENT_TEXT : UITheme::TEXT;
}

// The themed button without its caption's content; the caption object is its "Label" child.
engine::Button& ButtonFrame(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor,
                            engine::Vec2 position, engine::Vec2 size, ButtonStyle style) {
    engine::SceneObject& object = Element(parent, name, anchor, position, size);
    // The background catches the pointer for the whole button. Labels turn their own raycasts off,
    // so a press on the caption lands here too.
    engine::Image& background = Sliced(object, "ButtonBackground", ButtonColor(style), true);
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&background);
    button.SetColors(UITheme::BUTTON_COLORS);
    // Left without a Text, because TextButton puts a localized one on it and CaptionButton a plain
    // one.
    Stretched(object, "Label", UITheme::SPACING * 0.5f);
    return button;
}

// The button must come from ButtonFrame; one made by IconButton has no "Label" child.
engine::SceneObject& CaptionObject(engine::Button& button) {
    engine::SceneObject* caption = button.GetSceneObject().Find("Label");
    assert(caption != nullptr && "buttons are made by ButtonFrame");
    return *caption;
}

// Anchor points as fractions of the parent: x runs from 0 at the left to 1 at the right, y from 0
// at the bottom to 1 at the top.
constexpr engine::Vec2 TOP_CENTER{0.5f, 1.0f};
constexpr engine::Vec2 LEFT{0.0f, 0.5f};
constexpr engine::Vec2 RIGHT{1.0f, 0.5f};
constexpr engine::Vec2 CENTER{0.5f, 0.5f};

// A settings row with its label; the control goes under the returned row, anchored right.
engine::SceneObject& SettingRow(engine::SceneObject& parent, std::string_view name, std::string labelKey,
                                engine::Vec2 position, float width) {
    engine::SceneObject& row = Element(parent, name, TOP_CENTER, position, {width, UITheme::ROW_HEIGHT});
    // The label gets what the control and one gap leave over: a width of 600 with a control of 200
    // and a spacing of 10 leaves 390. The row has to be wider than control and gap together.
    const float labelWidth = width - UITheme::SETTING_CONTROL_WIDTH - UITheme::SPACING;
    engine::SceneObject& label = Element(row, "Label", LEFT, {0.0f, 0.0f}, {labelWidth, UITheme::ROW_HEIGHT});
    LocalizedLabel(label, std::move(labelKey), UITheme::BODY_SIZE, engine::TextAnchor::MiddleLeft);
    return row;
}

// A label or paragraph that shows the localized text of `key`.
UILocalizedText& Localized(engine::Text& text, std::string key) {
    auto& localized = text.GetSceneObject().AddComponent<UILocalizedText>();
    // Assigned before the key, so that the component already has its text when SetKey runs.
    localized.m_Text = &text;
    localized.SetKey(std::move(key));
    return localized;
}

} // namespace

engine::Canvas& RootCanvas(engine::SceneObject& object, int sortingOrder) {
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    // Sizes and positions under this canvas are in units of the reference resolution and scale
    // with the screen.
    canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution(engine::Canvas::DEFAULT_REFERENCE_RESOLUTION);
    return canvas;
}

engine::SceneObject& Element(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size) {
    engine::SceneObject& object = parent.CreateChild(std::string(name));
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    // Both anchors are the same point, so the size delta is the element's actual size.
    rect.SetAnchors(anchor, anchor);
    // The pivot equals the anchor, so the position is the distance between matching points of
    // child and parent. Anchored at the right edge with x = -10, the element's right edge lies 10
    // units inside the parent's.
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

// Takes its size from the parent instead of a fixed value, which suits layers such as borders,
// fills and captions that must follow the element they lie on.
engine::SceneObject& Stretched(engine::SceneObject& parent, std::string_view name, float inset) {
    engine::SceneObject& object = parent.CreateChild(std::string(name));
    engine::RectTransform::Of(object).StretchToParent(inset);
    return object;
}

// An image without a sprite is a plain rectangle of `color`. A fully transparent one with
// `raycast` set serves as an invisible surface for presses, as in VerticalScrollList and
// SliderRow.
engine::Image& Fill(engine::SceneObject& object, const engine::Vec4& color, bool raycast) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return image;
}

engine::Image& Sliced(engine::SceneObject& object, std::string_view picture, const engine::Vec4& color, bool raycast) {
    engine::Image& image = Fill(object, color, raycast);
    image.SetSprite(UISprites::Get(picture));
    // A sliced picture keeps its corners and stretches only the parts between them, so one picture
    // serves elements of different sizes.
    image.SetType(engine::ImageType::Sliced);
    image.SetPixelsPerUnit(UITheme::SLICE_PIXELS_PER_UNIT);
    return image;
}

engine::Text& Label(engine::SceneObject& object, float size, engine::TextAnchor alignment, const engine::Vec4& color) {
    auto& text = object.AddComponent<engine::Text>();
    text.SetFontSize(size);
    text.SetAlignment(alignment);
    text.SetColor(color);
    // Text must not catch the pointer, or it would take presses meant for the button or control
    // beneath it.
    text.SetRaycastTarget(false);
    // A line wider than its rectangle runs on past the edge instead of breaking; Paragraph turns
    // this round.
    text.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    return text;
}

engine::Text& OutlinedLabel(engine::SceneObject& object, float size, engine::TextAnchor alignment,
                            const engine::Vec4& color) {
    engine::Text& text = Label(object, size, alignment, color);
    // The outline is an effect on the text's own object, so it needs no child and follows the
    // text.
    auto& outline = object.AddComponent<engine::Outline>();
    outline.SetEffectColor(UITheme::TEXT_OUTLINE);
    outline.SetEffectDistance({UITheme::BORDER * 0.5f, UITheme::BORDER * 0.5f});
    return text;
}

engine::Text& Paragraph(engine::SceneObject& object, float size, engine::TextAnchor alignment, const engine::Vec4& color) {
    engine::Text& text = Label(object, size, alignment, color);
    // Only the wrapping differs from Label, so whatever else is changed there holds for paragraphs
    // as well.
    text.SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    return text;
}

// Returns the component that holds the key, not the Text, so a caller can give the label another
// key later.
UILocalizedText& LocalizedLabel(engine::SceneObject& object, std::string key, float size,
                                engine::TextAnchor alignment, const engine::Vec4& color) {
    return Localized(Label(object, size, alignment, color), std::move(key));
}

UILocalizedText& LocalizedParagraph(engine::SceneObject& object, std::string key, float size,
                                    engine::TextAnchor alignment, const engine::Vec4& color) {
    return Localized(Paragraph(object, size, alignment, color), std::move(key));
}

engine::SceneObject& Panel(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size) {
    engine::SceneObject& panel = Element(parent, name, anchor, position, size);
    // The fill catches the pointer, so a press on an empty part of the panel does not reach what
    // lies behind it.
    Sliced(panel, "PanelBackground", UITheme::PANEL, true);
    // The ring on a child of its own, so that content added to the panel draws over the fill.
    Sliced(Stretched(panel, "Border"), "PanelBorder", UITheme::PANEL_BORDER);
    return panel;
}

engine::SceneObject& ScreenBlocker(engine::SceneObject& parent, std::string_view name) {
    engine::SceneObject& blocker = Stretched(parent, name);
    // Covers the whole parent and takes the presses, so nothing drawn behind the blocker can be
    // clicked while it is active.
    Fill(blocker, UITheme::SCREEN_DIM, true);
    return blocker;
}

engine::Button& TextButton(engine::SceneObject& parent, std::string_view name, std::string key, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, ButtonStyle style) {
    // The frame comes first because it creates the "Label" child that CaptionObject looks up on
    // the next line.
    engine::Button& button = ButtonFrame(parent, name, anchor, position, size, style);
    LocalizedLabel(CaptionObject(button), std::move(key), UITheme::BUTTON_TEXT_SIZE, engine::TextAnchor::MiddleCenter,
                   ButtonTextColor(style));
    return button;
}

UIDynamicFillBar& FillBar(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor, engine::Vec2 position,
                          engine::Vec2 size) {
    engine::SceneObject& track = Element(parent, name, anchor, position, size);
    Fill(track, UITheme::BAR_BACKGROUND);
    // The inset leaves a rim of the track visible around the fill.
    engine::Image& fill = Fill(Stretched(track, "Fill", UITheme::BORDER), UITheme::ACCENT);
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    // Starts empty, so the bar does not appear full before its first value arrives.
    fill.SetFillAmount(0.0f);
    auto& bar = track.AddComponent<UIDynamicFillBar>();
    bar.m_FillBar = &fill;
    return bar;
}

UIDynamicFillBarWithText& ProjectionFillBar(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor,
                                            engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& track = Element(parent, name, anchor, position, size);
    Fill(track, UITheme::BAR_BACKGROUND);
    // The three layers share one rectangle, so equal fill amounts end at the same place and the
    // layers can be compared by eye.
    const auto bar = [&](std::string_view part, const engine::Vec4& color) -> engine::Image& {
        engine::Image& fill = Fill(Stretched(track, part, UITheme::BORDER), color);
        fill.SetType(engine::ImageType::Filled);
        fill.SetFillMethod(engine::FillMethod::Horizontal);
        fill.SetFillAmount(0.0f);
        return fill;
    };
    // Back to front: a loss shows past the value, a gain past it too, the value on top.
    engine::Image& negative = bar("NegativeProjection", UITheme::DANGER);
    // Creation order is drawing order. With the value at 0.5 and this layer at 0.7, the value
    // covers the first half and the stretch from 0.5 to 0.7 shows as the gain.
    engine::Image& projection = bar("Projection", UITheme::SUCCESS);
    engine::Image& concrete = bar("Fill", UITheme::ACCENT);
    // Starts half a spacing from the left and is a whole spacing narrower than the bar, which
    // leaves the same gap at the right: 200 wide with a spacing of 16, the text runs from 8 to
    // 192.
    engine::SceneObject& value = Element(track, "Value", LEFT, {UITheme::SPACING * 0.5f, 0.0f},
                                         {size.x - UITheme::SPACING, size.y});
    engine::Text& text = Label(value, UITheme::SMALL_SIZE, engine::TextAnchor::MiddleLeft);
    TextShadow(value);

    auto& filled = track.AddComponent<UIDynamicFillBarWithText>();
    filled.m_FillBar = &concrete;
    filled.m_ProjectionFillBar = &projection;
    filled.m_NegativeProjectionFillBar = &negative;
    filled.m_Text = &text;
    filled.m_UsingProjection = true;
    return filled;
}

UIProgressBar& ProgressBar(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& track = Element(parent, name, anchor, position, size);
    auto& bar = track.AddComponent<UIProgressBar>();
    bar.m_BackgroundImage = &Fill(track, UITheme::BAR_BACKGROUND);
    engine::Image& fill = Fill(Stretched(track, "Fill", UITheme::BORDER * 0.5f), UITheme::ACCENT);
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    // The bar component has two members for its fill, and here both point to the same image, so a
    // change through either one shows.
    bar.m_FillImage = &fill;
    bar.m_ActualFill = &fill;
    // Made after the fill, so that the frame draws over the fill's edge.
    bar.m_BorderFrame = &Sliced(Stretched(track, "Border"), "PanelBorder", UITheme::PANEL_BORDER);
    return bar;
}

UIDynamicGradualFillBar& GradualFillBar(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor,
                                        engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& track = Element(parent, name, anchor, position, size);
    auto& bar = track.AddComponent<UIDynamicGradualFillBar>();
    bar.m_Background = &Fill(track, UITheme::BAR_BACKGROUND);
    // Loss and value get the same rectangle, which lets the value hide the loss layer exactly up
    // to its own end.
    const auto filled = [&](std::string_view part, const engine::Vec4& color) -> engine::Image& {
        engine::Image& fill = Fill(Stretched(track, part, UITheme::BORDER), color);
        fill.SetType(engine::ImageType::Filled);
        fill.SetFillMethod(engine::FillMethod::Horizontal);
        fill.SetFillAmount(0.0f);
        return fill;
    };
    // Back to front: what a loss took shows past the value and shrinks to it.
    bar.m_NegativeProjectionFillBar = &filled("Loss", UITheme::TEXT);
    // Created after the loss layer to lie on top of it: with the value at 0.3 and the loss still
    // at 0.5, the band from 0.3 to 0.5 stays visible.
    bar.m_FillBar = &filled("Fill", UITheme::SUCCESS);
    return bar;
}

engine::Text& Badge(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor, engine::Vec2 position) {
    constexpr engine::Vec2 SIZE{40.0f, 32.0f};
    engine::SceneObject& badge = Element(parent, name, anchor, position, SIZE);
    // Element set the pivot to the anchor; moving it to the centre puts the badge's middle on the
    // anchor point. At a parent's corner with no offset, the 40 by 32 badge overhangs by 20
    // sideways and 16 vertically.
    engine::RectTransform::Of(badge).SetPivot(CENTER);
    Sliced(badge, "ButtonBackground", UITheme::DANGER);
    // The child's name is derived from the badge's, so a badge "New" has its text on "NewText".
    engine::SceneObject& count = Stretched(badge, std::string(name) + "Text");
    return Label(count, UITheme::SMALL_SIZE, engine::TextAnchor::MiddleCenter);
}

engine::SceneObject& VerticalScrollList(engine::SceneObject& viewport, float spacing) {
    // Invisible, but it catches the pointer in the gaps between rows, so a drag that starts there
    // still reaches the scroll view.
    Fill(viewport, {0.0f, 0.0f, 0.0f, 0.0f}, true);
    // Clips the rows that are scrolled out of the viewport.
    viewport.AddComponent<engine::RectMask>();
    engine::SceneObject& content = viewport.CreateChild("Content");
    engine::RectTransform& contentRect = engine::RectTransform::Of(content);
    // Anchored along the viewport's whole top edge; with the pivot at the top, the content grows
    // downwards as rows are added and the first row stays in place.
    contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect.SetPivot({0.5f, 1.0f});
    // Between stretched anchors a width delta of 0 means exactly the viewport's width. The height
    // is left to the size fitter.
    contentRect.SetSizeDelta({0.0f, 0.0f});
    auto& rows = content.AddComponent<engine::VerticalLayoutGroup>();
    rows.SetSpacing(spacing);
    rows.SetStretchCross(true);
    // The height follows the rows' preferred heights and the gaps: five rows of 64 with a spacing
    // of 8 give 320 + 32 = 352. Rows therefore need a preferred height, which StoreItemFrame sets
    // through its LayoutElement.
    content.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&contentRect);
    scroll.SetHorizontal(false);
    // Rows belong under this object; children added to the viewport itself would neither be laid
    // out nor scroll.
    return content;
}

engine::SceneObject& StoreItemFrame(engine::SceneObject& parent, std::string_view name, engine::Vec2 size,
                                    StoreItemLayout layout) {
    engine::SceneObject& item = Element(parent, name, TOP_CENTER, {0.0f, 0.0f}, size);
    // Inside a layout group the group places the item, so its size is also stated as a preferred
    // size, which the group can read.
    auto& element = item.AddComponent<engine::LayoutElement>();
    element.SetPreferredSize(engine::RectTransform::Axis::Horizontal, size.x);
    element.SetPreferredSize(engine::RectTransform::Axis::Vertical, size.y);
    Sliced(item, "ButtonBackground", UITheme::PANEL_RAISED, true);
    Sliced(Stretched(item, "Border"), "PanelBorder", UITheme::PANEL_BORDER);
    const float inset = UITheme::SPACING * 0.5f;
    // Both layouts name their children "Icon" and "Name", so code that fills an item by these
    // names need not know which layout it has.
    if (layout == StoreItemLayout::Row) {
        // A square as high as the item without its insets. For an item of 400 by 80 with an inset
        // of 8, the icon is 64, the name starts at 80 and is 400 - 80 - 8 = 312 wide.
        const float icon = size.y - inset * 2.0f;
        Fill(Element(item, "Icon", LEFT, {inset, 0.0f}, {icon, icon}), UITheme::PICTURE_TINT);
        const float left = inset * 2.0f + icon;
        Label(Element(item, "Name", LEFT, {left, 0.0f}, {size.x - left - inset, size.y}), UITheme::SMALL_SIZE,
              engine::TextAnchor::MiddleLeft);
    } else {
        constexpr float NAME_HEIGHT = 28.0f;
        // The icon gives up the height of the name line as well as the two insets. For 160 by 180
        // with an inset of 8 it is 180 - 28 - 16 = 136; it ends 36 above the bottom edge, and the
        // name, from 4 to 32, fits beneath it.
        const float icon = size.y - NAME_HEIGHT - inset * 2.0f;
        Fill(Element(item, "Icon", TOP_CENTER, {0.0f, -inset}, {icon, icon}), UITheme::PICTURE_TINT);
        Label(Element(item, "Name", {0.5f, 0.0f}, {0.0f, inset * 0.5f}, {size.x - inset * 2.0f, NAME_HEIGHT}),
              UITheme::SMALL_SIZE, engine::TextAnchor::MiddleCenter);
    }
    auto& animator = item.AddComponent<engine::UiAnimator>();
    engine::UiAnimation press;
    press.Duration = UITheme::PRESS_TIME;
    press.ToScale = UITheme::PRESSED_SCALE;
    animator.SetAnimation(UIAnimationParameters::BUTTON_PRESS, press);
    // The same description is registered a second time with full scale as its target, so the
    // release takes as long as the press.
    press.ToScale = 1.0f;
    animator.SetAnimation(UIAnimationParameters::BUTTON_PRESSUP, press);
    return item;
}

UIToggleButton& ToggleRow(engine::SceneObject& parent, std::string_view name, std::string labelKey,
                          std::string eventCode, engine::Vec2 position, float width) {
    engine::SceneObject& row = SettingRow(parent, name, std::move(labelKey), position, width);
    // The switch pictures show the state themselves; no separate check mark.
    engine::SceneObject& box = Element(row, "Toggle", RIGHT, {0.0f, 0.0f}, UITheme::SWITCH_SIZE);
    // One image is the press surface, the graphic the toggle tints and the picture of the state,
    // which is why it is handed to both components below.
    engine::Image& picture = Fill(box, UITheme::PICTURE_TINT, true);
    auto& toggle = box.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&picture);
    toggle.SetColors(UITheme::BUTTON_COLORS);
    box.AddComponent<UIClickSoundPlayer>().m_SoundType = SoundType::SHORT;
    auto& bound = box.AddComponent<UIToggleButton>();
    bound.m_UIEventCode = std::move(eventCode);
    bound.m_Toggle = &toggle;
    bound.m_ToggleImage = &picture;
    // Both pictures are fetched here, so that switching the state needs no further lookup by name.
    bound.m_ToggleOnSprite = UISprites::Get("ToggleOn");
    bound.m_ToggleOffSprite = UISprites::Get("ToggleOff");
    return bound;
}

UISlider& SliderRow(engine::SceneObject& parent, std::string_view name, std::string labelKey, std::string eventCode,
                    float minValue, float maxValue, engine::Vec2 position, float width) {
    engine::SceneObject& row = SettingRow(parent, name, std::move(labelKey), position, width);
    engine::SceneObject& area =
        Element(row, "Slider", RIGHT, {0.0f, 0.0f}, {UITheme::SETTING_CONTROL_WIDTH, UITheme::ROW_HEIGHT});
    // The whole row height takes the presses; the track is a thin line across it.
    Fill(area, {0.0f, 0.0f, 0.0f, 0.0f}, true);
    // The handle's centre travels the track, so the handle stays inside the control at both ends.
    const float travel = UITheme::SETTING_CONTROL_WIDTH - UITheme::SLIDER_HANDLE_WIDTH;
    // Track and handle area have the same width and centre, so the end of the fill and the middle
    // of the handle meet. A control of 240 with a handle of 24 gives a travel of 216, with 12 free
    // at each side.
    engine::SceneObject& track = Element(area, "Track", CENTER, {0.0f, 0.0f}, {travel, UITheme::SLIDER_TRACK_HEIGHT});
    Fill(track, UITheme::BAR_BACKGROUND);
    engine::Image& fill = Fill(Stretched(track, "Fill"), UITheme::ACCENT);
    engine::SceneObject& handleArea = Element(area, "HandleArea", CENTER, {0.0f, 0.0f}, {travel, UITheme::ROW_HEIGHT});
    engine::SceneObject& handle = handleArea.CreateChild("Handle");
    engine::RectTransform& handleRect = engine::RectTransform::Of(handle);
    // The height is given relative to the handle area's full height. With a handle width of 24 and
    // a row height of 64 the delta is -40, and 64 - 40 leaves a square knob of 24.
    handleRect.SetSizeDelta({UITheme::SLIDER_HANDLE_WIDTH, UITheme::SLIDER_HANDLE_WIDTH - UITheme::ROW_HEIGHT});
    engine::Image& knob = Fill(handle, UITheme::PICTURE_TINT);
    knob.SetSprite(UISprites::Get("SliderHandle"));
    // Sits on the area that catches the presses, not on the thin track, so the slider answers over
    // the full row height.
    auto& slider = area.AddComponent<engine::Slider>();
    slider.SetTargetGraphic(&knob);
    slider.SetRange(minValue, maxValue);
    slider.SetFillImage(&fill);
    slider.SetHandleRect(&handleRect);
    auto& bound = area.AddComponent<UISlider>();
    bound.m_UIEventCode = std::move(eventCode);
    bound.m_Slider = &slider;
    return bound;
}

UIDropdown& DropdownRow(engine::SceneObject& parent, std::string_view name, std::string labelKey,
                        std::string eventCode, std::vector<std::string> options, engine::Vec2 position,
                        float width) {
    engine::SceneObject& row = SettingRow(parent, name, std::move(labelKey), position, width);
    engine::SceneObject& control =
        Element(row, "Dropdown", RIGHT, {0.0f, 0.0f}, {UITheme::SETTING_CONTROL_WIDTH, UITheme::ROW_HEIGHT});
    // The frame is the surface that takes the press; caption and arrow are labels without
    // raycasts, so a press on them opens the list too.
    engine::Image& frame = Sliced(control, "ButtonBackground", UITheme::PANEL_RAISED, true);
    Sliced(Stretched(control, "Border"), "PanelBorder", UITheme::PANEL_BORDER);
    engine::SceneObject& caption = Stretched(control, "Caption", UITheme::SPACING);
    engine::Text& captionText = Label(caption, UITheme::BODY_SIZE, engine::TextAnchor::MiddleLeft);
    engine::SceneObject& arrow = Element(control, "Arrow", RIGHT, {-UITheme::SPACING, 0.0f},
                                         {UITheme::ROW_HEIGHT * 0.5f, UITheme::ROW_HEIGHT});
    Label(arrow, UITheme::BODY_SIZE, engine::TextAnchor::MiddleCenter, UITheme::ACCENT).SetText("v");

    auto& dropdown = control.AddComponent<engine::Dropdown>();
    dropdown.SetTargetGraphic(&frame);
    dropdown.SetColors(UITheme::BUTTON_COLORS);
    // Describes the list that drops down; the closed control is painted by the elements above.
    engine::DropdownStyle style;
    style.RowHeight = UITheme::ROW_HEIGHT;
    style.FontSize = UITheme::BODY_SIZE;
    style.TextInset = UITheme::SPACING * 1.5f;
    style.ListColor = UITheme::PANEL_BORDER;
    style.RowColor = UITheme::PANEL_RAISED;
    style.SelectedRowColor = UITheme::SECONDARY;
    style.TextColor = UITheme::TEXT;
    style.MarkColor = UITheme::ACCENT;
    dropdown.SetStyle(style);
    // Style and caption are in place before the options arrive, so the dropdown is fully dressed
    // when it first has something to show.
    dropdown.SetCaptionText(&captionText);
    dropdown.SetOptions(std::move(options));

    control.AddComponent<UIClickSoundPlayer>().m_SoundType = SoundType::PLASTIC;
    auto& bound = control.AddComponent<UIDropdown>();
    bound.m_UIEventCode = std::move(eventCode);
    bound.m_Dropdown = &dropdown;
    return bound;
}

engine::Button& CaptionButton(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size, ButtonStyle style) {
    engine::Button& button = ButtonFrame(parent, name, anchor, position, size, style);
    // A plain Text without a localization key, for captions the program writes itself, such as a
    // price; CaptionOf gives access to it.
    Label(CaptionObject(button), UITheme::BUTTON_TEXT_SIZE, engine::TextAnchor::MiddleCenter, ButtonTextColor(style));
    return button;
}

engine::Text& CaptionOf(engine::Button& button) {
    // Works for both kinds of button, since the localized caption of TextButton also has its Text
    // on the "Label" object.
    engine::Text* text = CaptionObject(button).GetComponent<engine::Text>();
    assert(text != nullptr && "buttons are made by TextButton or CaptionButton");
    return *text;
}

engine::Image& Icon(engine::SceneObject& parent, std::string_view name, std::string_view picture, engine::Vec2 anchor,
                    engine::Vec2 position, engine::Vec2 size, const engine::Vec4& color) {
    // A simple image, not a sliced one: the whole picture is scaled to `size`, so the proportions
    // of `size` should match the picture's.
    engine::Image& image = Fill(Element(parent, name, anchor, position, size), color);
    image.SetSprite(UISprites::Get(picture));
    return image;
}

engine::Button& IconButton(engine::SceneObject& parent, std::string_view name, std::string_view picture,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, const engine::Vec4& color) {
    engine::Image& image = Icon(parent, name, picture, anchor, position, size, color);
    // The picture is the button's only graphic, so it has to catch the pointer itself.
    image.SetRaycastTarget(true);
    auto& button = image.GetSceneObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&image);
    button.SetColors(UITheme::BUTTON_COLORS);
    return button;
}

engine::SceneObject& MoneyCounter(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor,
                                  engine::Vec2 position) {
    constexpr engine::Vec2 SIZE{230.0f, 64.0f};
    constexpr float COIN_SIZE = 44.0f;
    engine::SceneObject& counter = Element(parent, name, anchor, position, SIZE);
    Sliced(counter, "ButtonBackground", UITheme::BAR_BACKGROUND);

    Icon(counter, "Coin", "Coin", {0.0f, 0.5f}, {UITheme::SPACING, 0.0f}, {COIN_SIZE, COIN_SIZE});

    // Stretched between the coin and the right edge.
    constexpr float LEFT = UITheme::SPACING * 2.0f + COIN_SIZE;
    // Inside this function LEFT and RIGHT are margins in units and hide the anchor points of the
    // same names.
    constexpr float RIGHT = UITheme::SPACING;
    engine::SceneObject& amount = Stretched(counter, "Amount");
    engine::RectTransform& amountRect = engine::RectTransform::Of(amount);
    // On a stretched rectangle a negative delta takes width away, and the shift by half the
    // difference makes the margins unequal. With a spacing of 16 the margins are 76 and 16: the
    // width is 230 - 92 = 138, the shift 30, and the amount runs from 76 to 214.
    amountRect.SetSizeDelta({-(LEFT + RIGHT), 0.0f});
    amountRect.SetAnchoredPosition({(LEFT - RIGHT) * 0.5f, 0.0f});
    Label(amount, UITheme::HEADING_SIZE, engine::TextAnchor::MiddleLeft, UITheme::COIN);
    return counter;
}

// Appends the number of children whose names begin with the prefix: after "Row0" and "Row1" comes
// "Row2". The name is new as long as such children are only ever added, and unrelated siblings
// must not begin with the same prefix.
std::string NextChildName(const engine::SceneObject& parent, std::string_view prefix) {
    std::size_t named = 0;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        named += parent.Child(i).Name().starts_with(prefix) ? 1 : 0;
    }
    return std::string(prefix) + std::to_string(named);
}

// Meant for an object that already carries its Text, as the effect applies to the graphic beside
// it; ProjectionFillBar calls it right after Label.
void TextShadow(engine::SceneObject& object) {
    auto& shadow = object.AddComponent<engine::Shadow>();
    shadow.SetEffectColor(UITheme::TEXT_SHADOW);
    shadow.SetEffectDistance(UITheme::TEXT_SHADOW_DISTANCE);
}

engine::SceneObject& HudPanel(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& panel = Element(parent, name, anchor, position, size);
    // Unlike Panel, it gets no border ring, and the raycast flag is left at its default.
    Sliced(panel, "ButtonBackground", UITheme::HUD_PANEL);
    return panel;
}

} // namespace bulwark::widgets
