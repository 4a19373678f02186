/*
 * Builds two canvases of modal panels in code: one for the message, confirmation, purchase and
 * statistics popups, and a separate one for the star rating prompt. Each canvas is switched off,
 * filled with a full-screen blocker and its panels, has its widget references written into the
 * controlling components, and is switched on as the last step before it is returned. The
 * message-style popups share one frame, coloured and titled by the popup's type, and differ in
 * their component and bottom buttons. Positions are worked out downwards from a panel's top edge
 * and upwards from its bottom edge, so a changed height moves whatever is stacked after it.
 */
#include "scenes/PopupCanvasBuilder.h"

#include "ui/RatePopupController.h"
#include "ui/RateStarButtonController.h"
#include "ui/StatisticsPopup.h"
#include "ui/UIConfirmationPopup.h"
#include "ui/UIPopupManager.h"
#include "ui/UIPurchasePopup.h"
#include "ui/UISprites.h"
#include "ui/UITheme.h"
#include "ui/UIWidgets.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace bulwark {

namespace {

// Over the screens' canvases (sorting orders up to about 10), under loading screens and fades (100+).
constexpr int SORTING_ORDER = 50;
// The rating prompt is opened from a screen, never with a popup; over them all the same, under the
// achievement banner (55) and the sponsor card (60).
constexpr int RATE_SORTING_ORDER = 52;
constexpr int RATE_STAR_COUNT = 5;
// Five stars take 5 * 84 = 420 units plus four gaps, which has to stay below the panel's width of
// 720.
constexpr float RATE_STAR_SIZE = 84.0f;

// Layout in canvas units of the 1280 × 720 reference; the panels stay inside the shortest canvas
// (about 620 units high at 21:9).
constexpr engine::Vec2 POPUP_SIZE{720.0f, 380.0f};
constexpr engine::Vec2 STATS_SIZE{600.0f, 520.0f};
// With the spacing below, rows repeat every 52 + 8 = 60 units. Five rows take 5 * 52 + 4 * 8 = 292
// of the panel's 520 units, and the remaining 228 hold the title, the button and the paddings.
constexpr float STATS_ROW_HEIGHT = 52.0f;
constexpr float STATS_ROW_SPACING = 8.0f;
constexpr engine::Vec2 TOP_CENTER{0.5f, 1.0f};
constexpr engine::Vec2 TOP_LEFT{0.0f, 1.0f};
constexpr engine::Vec2 BOTTOM_CENTER{0.5f, 0.0f};

// How a kind of popup looks: its colour, the glyph of its icon and its title's key.
struct PopupLook {
    // Becomes the panel object's name and the prefix of its buttons' names. The views here and in
    // the glyph refer to string literals, so they stay valid after the look is gone; a temporary
    // string must not be put in them.
    std::string_view name;
    engine::Vec4 color;
    std::string_view glyph;
    std::string titleKey;
};

// The switch has no default, so that compilers which check enum switches can point out a newly
// added type that has no look.
PopupLook LookOf(PopupType type) {
    switch (type) {
    case PopupType::NOTIFICATION:
        return {"NotificationPopup", UITheme::ACCENT, "i", "popup.notification"};
    case PopupType::WARNING:
        return {"WarningPopup", UITheme::WARNING, "!", "popup.warning"};
    case PopupType::ERROR:
        return {"ErrorPopup", UITheme::DANGER, "X", "popup.error"};
    case PopupType::CONFIRMATION:
        return {"ConfirmationPopup", UITheme::ACCENT, "?", "popup.confirmation"};
    case PopupType::PURCHASE:
    // Both leave the switch for the return at the end, which also gives any value outside the enum
    // a usable look.
    case PopupType::NONE:
        break;
    }
    return {"PurchasePopup", UITheme::COIN, "$", "popup.purchase"};
}

// The panel of a popup with its coloured edge, its icon, its title and a wrapping message area
// above the button row; returns the panel, the message text through `message`.
engine::SceneObject& PopupFrame(engine::SceneObject& parent, const PopupLook& look, engine::Text*& message) {
    // The panel is created first, as everything below is placed relative to it. Its size is fixed,
    // so a longer message does not make the popup grow.
    engine::SceneObject& panel = widgets::Panel(parent, look.name, {0.5f, 0.5f}, {0.0f, 0.0f}, POPUP_SIZE);
    const float inner = POPUP_SIZE.x - 2.0f * UITheme::BORDER;
    engine::SceneObject& strip = widgets::Element(panel, "AccentStrip", TOP_CENTER, {0.0f, -UITheme::BORDER},
                                                  {inner, UITheme::ACCENT_STRIP});
    widgets::Fill(strip, look.color);

    // Offsets from a top anchor are negative going down. The icon and the title share this value
    // and the same height, which keeps them on one line.
    const float headTop = -(UITheme::BORDER + UITheme::ACCENT_STRIP + UITheme::PADDING * 0.75f);
    engine::SceneObject& icon = widgets::Element(panel, "Icon", TOP_LEFT, {UITheme::PADDING, headTop},
                                                 {UITheme::ICON_SIZE, UITheme::ICON_SIZE});
    widgets::Fill(icon, look.color);
    engine::SceneObject& glyph = widgets::Stretched(icon, "Glyph");
    widgets::Label(glyph, UITheme::HEADING_SIZE, engine::TextAnchor::MiddleCenter, UITheme::ACCENT_TEXT)
        .SetText(std::string(look.glyph));

    // The title starts one spacing after the icon, and its width is what remains up to the right
    // padding, so a change of the icon's size moves and narrows it.
    const float titleX = UITheme::PADDING + UITheme::ICON_SIZE + UITheme::SPACING;
    engine::SceneObject& title = widgets::Element(panel, "Title", TOP_LEFT, {titleX, headTop},
                                                  {POPUP_SIZE.x - titleX - UITheme::PADDING, UITheme::ICON_SIZE});
    widgets::LocalizedLabel(title, look.titleKey, UITheme::HEADING_SIZE, engine::TextAnchor::MiddleLeft, look.color);

    const float messageTop = headTop - UITheme::ICON_SIZE - UITheme::SPACING;
    // Measured upwards from the bottom edge: the padding under the buttons, the buttons themselves
    // and a gap above them. The popups' buttons sit at the same padding and height, so the two
    // must change together.
    const float buttonsTop = UITheme::PADDING + UITheme::BUTTON_HEIGHT + UITheme::SPACING;
    // The height is what is left between the title and the buttons; messageTop is negative and is
    // therefore added. For example, a messageTop of -100 and a buttonsTop of 90 would give 380 -
    // 100 - 90 = 190 units.
    engine::SceneObject& text =
        widgets::Element(panel, "Message", TOP_CENTER, {0.0f, messageTop},
                         {POPUP_SIZE.x - 2.0f * UITheme::PADDING, POPUP_SIZE.y + messageTop - buttonsTop});
    // The text is left without content here; the caller stores the pointer in the popup component,
    // through which it can be filled later.
    message = &widgets::Paragraph(text, UITheme::BODY_SIZE, engine::TextAnchor::UpperLeft);
    return panel;
}

// Button places on a popup's bottom row: one centred, or a pair with the accepting one on the right.
constexpr float PairOffset() { return (UITheme::BUTTON_WIDTH + UITheme::SPACING) * 0.5f; }

// Creates the frame for a type and puts the popup component on the panel itself, so the
// component's scene object is the panel. Popup needs to be a component with the background and
// text members set below. The buttons are left to the caller, since their number and kind differ.
template <typename Popup>
Popup& AddPopup(engine::SceneObject& canvas, PopupType type) {
    const PopupLook look = LookOf(type);
    engine::Text* message = nullptr;
    engine::SceneObject& panel = PopupFrame(canvas, look, message);
    auto& popup = panel.AddComponent<Popup>();
    popup.m_Background = panel.GetComponent<engine::Image>();
    popup.m_PopupText = message;
    return popup;
}

// Serves the types with a single button, where the plain base component is enough. The type picks
// the look and, for errors, the button's style.
UIPopupBase& BuildMessagePopup(engine::SceneObject& canvas, PopupType type) {
    UIPopupBase& popup = AddPopup<UIPopupBase>(canvas, type);
    // The panel's name keeps button names distinct across the canvas, for example
    // "WarningPopupAcceptButton".
    const std::string name = popup.GetSceneObject().Name();
    const auto style = type == PopupType::ERROR ? widgets::ButtonStyle::Danger : widgets::ButtonStyle::Primary;
    popup.m_ConfirmationButton = &widgets::TextButton(popup.GetSceneObject(), name + "AcceptButton", "popup.ok",
                                                      BOTTOM_CENTER, {0.0f, UITheme::PADDING},
                                                      {UITheme::BUTTON_WIDTH, UITheme::BUTTON_HEIGHT}, style);
    return popup;
}

UIConfirmationPopup& BuildConfirmationPopup(engine::SceneObject& canvas) {
    auto& popup = AddPopup<UIConfirmationPopup>(canvas, PopupType::CONFIRMATION);
    engine::SceneObject& panel = popup.GetSceneObject();
    // The offset is half of a button's width plus the gap, so the centres of the pair lie one
    // width and one gap apart. This call leaves size and style to TextButton's defaults; the gap
    // comes out as one spacing only if that default width matches BUTTON_WIDTH.
    popup.m_ConfirmationButton = &widgets::TextButton(panel, panel.Name() + "AcceptButton", "popup.yes", BOTTOM_CENTER,
                                                      {PairOffset(), UITheme::PADDING});
    popup.m_CancelButton = &widgets::TextButton(panel, panel.Name() + "CancelButton", "popup.no", BOTTOM_CENTER,
                                                {-PairOffset(), UITheme::PADDING},
                                                {UITheme::BUTTON_WIDTH, UITheme::BUTTON_HEIGHT},
                                                widgets::ButtonStyle::Secondary);
    return popup;
}

UIPurchasePopup& BuildPurchasePopup(engine::SceneObject& canvas) {
    auto& popup = AddPopup<UIPurchasePopup>(canvas, PopupType::PURCHASE);
    engine::SceneObject& panel = popup.GetSceneObject();
    // This button takes no text key, unlike the others: its caption is handed to the popup below,
    // so that the text can be set for each purchase.
    engine::Button& accept = widgets::CaptionButton(panel, panel.Name() + "AcceptButton", BOTTOM_CENTER,
                                                    {PairOffset(), UITheme::PADDING},
                                                    {UITheme::BUTTON_WIDTH, UITheme::BUTTON_HEIGHT},
                                                    widgets::ButtonStyle::Coin);
    popup.m_ConfirmationButton = &accept;
    popup.m_AcceptButtonText = &widgets::CaptionOf(accept);
    popup.m_CancelButton = &widgets::TextButton(panel, panel.Name() + "CancelButton", "popup.cancel", BOTTOM_CENTER,
                                                {-PairOffset(), UITheme::PADDING},
                                                {UITheme::BUTTON_WIDTH, UITheme::BUTTON_HEIGHT},
                                                widgets::ButtonStyle::Secondary);
    return popup;
}

// One counter of the statistics panel: its localized name on the left, its value on the right.
engine::Text& StatsRow(engine::SceneObject& panel, std::string_view name, std::string key, int index,
                       const engine::Vec4& valueColor) {
    // The first row starts below the title's block and each index adds 60 units, so index 4 lies
    // 240 units below index 0.
    const float top = -(UITheme::PADDING + UITheme::ICON_SIZE + UITheme::SPACING) -
                      static_cast<float>(index) * (STATS_ROW_HEIGHT + STATS_ROW_SPACING);
    engine::SceneObject& row = widgets::Element(panel, name, TOP_CENTER, {0.0f, top},
                                                {STATS_SIZE.x - 2.0f * UITheme::PADDING, STATS_ROW_HEIGHT});
    widgets::Fill(row, UITheme::PANEL_RAISED);
    // Padded at the sides only: the row is barely taller than a line of text.
    const auto padded = [&row](std::string_view part) -> engine::SceneObject& {
        engine::SceneObject& object = widgets::Stretched(row, part);
        // On a stretched element the size delta is relative to the parent, so the negative width
        // leaves one spacing free on each side while the height stays the row's.
        engine::RectTransform::Of(object).SetSizeDelta({-2.0f * UITheme::SPACING, 0.0f});
        return object;
    };
    widgets::LocalizedLabel(padded("Name"), std::move(key), UITheme::BODY_SIZE, engine::TextAnchor::MiddleLeft,
                            UITheme::TEXT_MUTED);
    // Only the value's text is returned, as the name at the left is fixed by its key. The value is
    // empty until the popup writes it.
    return widgets::Label(padded("Value"), UITheme::BODY_SIZE, engine::TextAnchor::MiddleRight, valueColor);
}

// Does not go through the shared popup frame, because it shows rows of counters in place of an
// icon and a message. It therefore sets its own background, and no message text.
StatisticsPopup& BuildStatisticsPanel(engine::SceneObject& canvas) {
    // The panel is built at the height that StatisticsPopup declares as its end position, so the
    // two agree without a second constant here.
    engine::SceneObject& panel = widgets::Panel(canvas, "StatisticsPopup", {0.5f, 0.5f},
                                                {0.0f, StatisticsPopup::END_POSITION_Y}, STATS_SIZE);
    auto& popup = panel.AddComponent<StatisticsPopup>();
    popup.m_Background = panel.GetComponent<engine::Image>();

    engine::SceneObject& strip = widgets::Element(panel, "AccentStrip", TOP_CENTER, {0.0f, -UITheme::BORDER},
                                                  {STATS_SIZE.x - 2.0f * UITheme::BORDER, UITheme::ACCENT_STRIP});
    widgets::Fill(strip, UITheme::SUCCESS);
    engine::SceneObject& title = widgets::Element(panel, "Title", TOP_CENTER, {0.0f, -UITheme::PADDING},
                                                  {STATS_SIZE.x - 2.0f * UITheme::PADDING, UITheme::ICON_SIZE});
    widgets::LocalizedLabel(title, "popup.stats.title", UITheme::TITLE_SIZE, engine::TextAnchor::MiddleCenter,
                            UITheme::SUCCESS);

    // The index alone decides a row's place, so the indices must stay unique and without gaps. The
    // two money rows use the coin colour to stand apart from the counts.
    popup.zombieKilledText = &StatsRow(panel, "ZombiesKilled", "popup.stats.zombiesKilled", 0, UITheme::TEXT);
    popup.bossKilledText = &StatsRow(panel, "BossesKilled", "popup.stats.bossesKilled", 1, UITheme::TEXT);
    popup.headshotCountText = &StatsRow(panel, "HeadShots", "popup.stats.headShots", 2, UITheme::TEXT);
    popup.stageRewardText = &StatsRow(panel, "StageReward", "popup.stats.stageReward", 3, UITheme::COIN);
    popup.moneyGainedText = &StatsRow(panel, "MoneyGained", "popup.stats.moneyGained", 4, UITheme::COIN);

    // Anchored to the bottom edge, independent of the rows: a sixth row would grow towards this
    // button and needs a taller panel.
    popup.m_ConfirmationButton = &widgets::TextButton(panel, "StatisticsConfirmButton", "popup.stats.confirm",
                                                      BOTTOM_CENTER, {0.0f, UITheme::PADDING});
    return popup;
}

// The rating prompt's panel: the popups' frame without a kind icon, a question, the row of stars
// and the button pair.
void BuildRatePanel(engine::SceneObject& canvas, RatePopupController& prompt) {
    // The prompt component already exists on the canvas and is only given its buttons here; the
    // stars get their own components.
    engine::SceneObject& panel = widgets::Panel(canvas, "RatePopup", {0.5f, 0.5f}, {0.0f, 0.0f}, POPUP_SIZE);
    engine::SceneObject& strip = widgets::Element(panel, "AccentStrip", TOP_CENTER, {0.0f, -UITheme::BORDER},
                                                  {POPUP_SIZE.x - 2.0f * UITheme::BORDER, UITheme::ACCENT_STRIP});
    widgets::Fill(strip, UITheme::COIN);

    const float width = POPUP_SIZE.x - 2.0f * UITheme::PADDING;
    // From here each block's top is the previous top minus that block's height, so the title,
    // message and stars follow one another; only the stars get an extra gap above them.
    const float titleTop = -(UITheme::BORDER + UITheme::ACCENT_STRIP + UITheme::PADDING * 0.5f);
    engine::SceneObject& title = widgets::Element(panel, "Title", TOP_CENTER, {0.0f, titleTop}, {width, UITheme::ICON_SIZE});
    widgets::LocalizedLabel(title, "rate.title", UITheme::HEADING_SIZE, engine::TextAnchor::MiddleCenter, UITheme::COIN);
    const float messageTop = titleTop - UITheme::ICON_SIZE;
    engine::SceneObject& message =
        widgets::Element(panel, "Message", TOP_CENTER, {0.0f, messageTop}, {width, UITheme::BODY_SIZE * 1.5f});
    widgets::LocalizedLabel(message, "rate.message", UITheme::BODY_SIZE, engine::TextAnchor::MiddleCenter,
                            UITheme::TEXT_MUTED);

    // Has to match the step used in the loop for the row to be centred: the last star starts at 4
    // * 84 plus four gaps and ends exactly at this width.
    const float starsWidth = RATE_STAR_COUNT * RATE_STAR_SIZE + (RATE_STAR_COUNT - 1) * UITheme::SPACING;
    const float starsTop = messageTop - UITheme::BODY_SIZE * 1.5f - UITheme::SPACING;
    engine::SceneObject& stars =
        widgets::Element(panel, "Stars", TOP_CENTER, {0.0f, starsTop}, {starsWidth, RATE_STAR_SIZE});
    // Stars are created from left to right and named from "Star1" to "Star5", so the name carries
    // the rating while i counts from zero.
    for (int i = 0; i < RATE_STAR_COUNT; ++i) {
        const float x = static_cast<float>(i) * (RATE_STAR_SIZE + UITheme::SPACING);
        engine::Button& button = widgets::IconButton(stars, "Star" + std::to_string(i + 1), "StarSlot", TOP_LEFT,
                                                     {x, 0.0f}, {RATE_STAR_SIZE, RATE_STAR_SIZE});
        auto& star = button.GetSceneObject().AddComponent<RateStarButtonController>();
        // Each star gets its own button and image, and both sprites and colours, so it can switch
        // between empty and selected without looking anything up.
        star.button = &button;
        star.buttonImage = button.GetSceneObject().GetComponent<engine::Image>();
        star.m_SlotColor = UITheme::TEXT_MUTED;
        star.m_SelectedColor = UITheme::COIN;
        star.starSprite = UISprites::Get("Star");
        star.starSlotSprite = UISprites::Get("StarSlot");
    }

    prompt.submitButton = &widgets::TextButton(panel, "RateSubmitButton", "rate.submit", BOTTOM_CENTER,
                                               {PairOffset(), UITheme::PADDING});
    prompt.cancelButton = &widgets::TextButton(panel, "RateCancelButton", "rate.cancel", BOTTOM_CENTER,
                                               {-PairOffset(), UITheme::PADDING},
                                               {UITheme::BUTTON_WIDTH, UITheme::BUTTON_HEIGHT},
                                               widgets::ButtonStyle::Secondary);
}

} // namespace

// Returns the manager that holds the popups. The reference is to a component on the new canvas
// object, so it must not be used after that object is gone.
UIPopupManager& BuildPopupCanvas(engine::Scene& scene) {
    engine::SceneObject& canvas = scene.CreateObject("PopupCanvas");
    // Built inactive, so that the popups are created (and bind their buttons) with every reference
    // set, whether or not a scene builder defers their creation.
    canvas.SetActive(false);
    widgets::RootCanvas(canvas, SORTING_ORDER);
    auto& manager = canvas.AddComponent<UIPopupManager>();

    // Created ahead of the panels, which makes it an earlier sibling than every popup it lies
    // behind.
    manager.m_ScreenBlocker = widgets::ScreenBlocker(canvas, "PopupScreenBlocker").GetComponent<engine::Image>();
    // A braced list is evaluated from left to right, so the panels are created in the order
    // written. Each builder returns a reference to a component on this canvas, and the manager
    // keeps a handle to it as the common base type.
    manager.m_Popups = {
        engine::Handle<UIPopupBase>(&BuildMessagePopup(canvas, PopupType::NOTIFICATION)),
        engine::Handle<UIPopupBase>(&BuildMessagePopup(canvas, PopupType::WARNING)),
        engine::Handle<UIPopupBase>(&BuildMessagePopup(canvas, PopupType::ERROR)),
        engine::Handle<UIPopupBase>(&BuildConfirmationPopup(canvas)),
        engine::Handle<UIPopupBase>(&BuildPurchasePopup(canvas)),
    };
    // Kept in a member of its own, outside the list of popups found above.
    manager.statsPopup = &BuildStatisticsPanel(canvas);
    // Has to stay after the last reference is set: activation is what lets the components start,
    // and an earlier call would have them bind to buttons that are not there yet.
    canvas.SetActive(true);
    return manager;
}

// Stands on its own canvas with its own blocker, so it can be shown and dimmed independently of
// the popup manager.
RatePopupController& BuildRatePopupCanvas(engine::Scene& scene) {
    engine::SceneObject& canvas = scene.CreateObject("RatePopupCanvas");
    // Inactive while built, as the popup canvas: the prompt finds its stars and buttons on creation.
    canvas.SetActive(false);
    engine::Canvas& root = widgets::RootCanvas(canvas, RATE_SORTING_ORDER);
    auto& prompt = canvas.AddComponent<RatePopupController>();
    // Gives the prompt its canvas, so that it can be shown or hidden as a whole.
    prompt.m_Canvas = &root;

    // The dim and the panel are siblings: a tap on the panel never reaches the dim's button.
    engine::SceneObject& disabler = widgets::ScreenBlocker(canvas, "RateDisabler");
    auto& disablerButton = disabler.AddComponent<engine::Button>();
    disablerButton.SetTargetGraphic(disabler.GetComponent<engine::Image>());
    // The button is there for its click alone; without a transition the full-screen dim does not
    // change its look when hovered or pressed.
    disablerButton.SetTransition(engine::SelectableTransition::None);
    prompt.m_Disabler = &disablerButton;
    // Runs after the blocker so that the panel is the later sibling, and before activation so that
    // the stars and both buttons exist when the prompt looks for them.
    BuildRatePanel(canvas, prompt);
    canvas.SetActive(true);
    return prompt;
}

} // namespace bulwark
