/*
 * Builds the sponsor card's object tree and hands its parts to a UISponsorCard component on the
 * root. BuildSponsorCard creates the canvas and the component first, because the three helpers
 * write their widgets into the component's fields and bind the buttons to its methods. The helpers
 * share only the card object, that component and the layout constants above them. What the card
 * displays, and which of its buttons is visible, is left to the component.
 */
#include "scenes/SponsorCardBuilder.h"

#include "ui/SponsorCardCatalogue.h"
#include "ui/UIClickBinding.h"
#include "ui/UIDynamicFillBar.h"
#include "ui/UILocalizedText.h"
#include "ui/UISponsorCard.h"
#include "ui/UITheme.h"
#include "ui/UIWidgets.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bulwark {

namespace {

using engine::Vec2;

// Over the popups (50), which may have asked for the advert, under loading screens and fades (100+).
constexpr int SORTING_ORDER = 60;

// Layout in canvas units of the 1280 × 720 reference; the card fits the narrowest canvas (about
// 1108 wide at 4:3) and the lowest (about 623 high at 21:9). The picture stands on the left, the
// sponsor's name and line on the right, the countdown and the one button along the bottom.
constexpr Vec2 CARD_SIZE{820.0f, 440.0f};
// Offsets are taken from these anchor points with y upwards: from a top anchor down is negative,
// from a right anchor left is negative.
constexpr Vec2 TOP_LEFT{0.0f, 1.0f};
constexpr Vec2 BOTTOM_LEFT{0.0f, 0.0f};
constexpr Vec2 BOTTOM_RIGHT{1.0f, 0.0f};
constexpr Vec2 TOP_CENTER{0.5f, 1.0f};
constexpr Vec2 CENTER{0.5f, 0.5f};
constexpr float EDGE = UITheme::PADDING;
constexpr float TAG_HEIGHT = 32.0f;
// Where the picture and the texts begin, measured down from the card's top: the border, the accent
// strip, a gap, the tag line and another gap. The "SponsoredTag" label in BuildSponsorCard is
// placed with the first three of these terms, so a change to them has to be made in both places.
constexpr float CONTENT_TOP =
    UITheme::BORDER + UITheme::ACCENT_STRIP + UITheme::SPACING + TAG_HEIGHT + UITheme::SPACING;
constexpr float PICTURE_FRAME = 240.0f;
constexpr float PICTURE_INSET = 12.0f;
// The text column starts after the picture frame, with one EDGE on either side of the frame.
constexpr float TEXT_LEFT = EDGE + PICTURE_FRAME + EDGE;
// What remains to the right of the picture, less the right margin: 820 - 240 - 3 * EDGE, or 580 -
// 3 * EDGE.
constexpr float TEXT_WIDTH = CARD_SIZE.x - TEXT_LEFT - EDGE;
constexpr float NAME_HEIGHT = 56.0f;
constexpr float TAGLINE_HEIGHT = 150.0f;
constexpr float ACTION_WIDTH = 260.0f;
// The countdown takes the width the button leaves: 820 - 260 is 560, less both margins and one
// gap. A wider button narrows the countdown text and its bar alike.
constexpr float COUNTDOWN_WIDTH = CARD_SIZE.x - 2.0f * EDGE - ACTION_WIDTH - UITheme::SPACING;
constexpr float COUNTDOWN_TEXT_HEIGHT = 36.0f;
// The text stands 8 units above the bar, which itself starts at EDGE from the card's bottom.
constexpr float COUNTDOWN_TEXT_BOTTOM = EDGE + UITheme::BAR_HEIGHT + 8.0f;

void BuildPicture(engine::SceneObject& card, UISponsorCard& sponsor) {
    engine::SceneObject& frame = widgets::Element(card, "PictureFrame", TOP_LEFT, {EDGE, -CONTENT_TOP},
                                                  {PICTURE_FRAME, PICTURE_FRAME});
    sponsor.m_PictureBackdrop = &widgets::Sliced(frame, "ButtonBackground", UITheme::PANEL_RAISED);
    // The inset is taken off both sides, so the picture is 240 - 2 * 12 = 216 units square,
    // centred in its frame.
    const float side = PICTURE_FRAME - 2.0f * PICTURE_INSET;
    // The card's own picture is set when it shows.
    sponsor.m_Picture = &widgets::Fill(widgets::Element(frame, "Picture", CENTER, {0.0f, 0.0f}, {side, side}),
                                       UITheme::PICTURE_TINT);
}

void BuildTexts(engine::SceneObject& card, UISponsorCard& sponsor) {
    // A running distance from the card's top, negated where it is used as an offset. The tagline
    // thus starts at CONTENT_TOP + 56 + SPACING, and a taller name moves it down.
    float top = CONTENT_TOP;
    sponsor.m_SponsorName = &widgets::LocalizedLabel(
        widgets::Element(card, "SponsorName", TOP_LEFT, {TEXT_LEFT, -top}, {TEXT_WIDTH, NAME_HEIGHT}), "",
        UITheme::TITLE_SIZE, engine::TextAnchor::MiddleLeft);
    top += NAME_HEIGHT + UITheme::SPACING;
    sponsor.m_Tagline = &widgets::LocalizedParagraph(
        widgets::Element(card, "Tagline", TOP_LEFT, {TEXT_LEFT, -top}, {TEXT_WIDTH, TAGLINE_HEIGHT}), "",
        UITheme::HEADING_SIZE, engine::TextAnchor::UpperLeft);
}

// The text and bar are anchored at the bottom left and the buttons at the bottom right, so
// COUNTDOWN_WIDTH is what keeps the two groups from overlapping.
void BuildCountdownAndActions(engine::SceneObject& card, UISponsorCard& sponsor) {
    sponsor.m_CountdownText =
        &widgets::Label(widgets::Element(card, "CountdownText", BOTTOM_LEFT, {EDGE, COUNTDOWN_TEXT_BOTTOM},
                                         {COUNTDOWN_WIDTH, COUNTDOWN_TEXT_HEIGHT}),
                        UITheme::BODY_SIZE, engine::TextAnchor::MiddleLeft, UITheme::TEXT_MUTED);
    sponsor.m_CountdownBar = &widgets::FillBar(card, "CountdownBar", BOTTOM_LEFT, {EDGE, EDGE},
                                               {COUNTDOWN_WIDTH, UITheme::BAR_HEIGHT});

    // The skip and the collect button share the place: one of them shows at a time.
    const Vec2 actionPosition{-EDGE, EDGE};
    // Both buttons use this one position and size, so swapping them leaves the layout unchanged.
    const Vec2 actionSize{ACTION_WIDTH, UITheme::BUTTON_HEIGHT};
    engine::Button& skip = widgets::TextButton(card, "SponsorSkipButton", "sponsor.skip", BOTTOM_RIGHT,
                                               actionPosition, actionSize, widgets::ButtonStyle::Secondary);
    BindClick(skip, sponsor, &UISponsorCard::Skip, "UISponsorCard.Skip");
    // The component needs both buttons by reference to switch between them; nothing here hides
    // either one.
    sponsor.m_SkipButton = &skip;
    engine::Button& collect =
        widgets::TextButton(card, "SponsorCollectButton", "sponsor.collect", BOTTOM_RIGHT, actionPosition,
                            actionSize, widgets::ButtonStyle::Primary);
    BindClick(collect, sponsor, &UISponsorCard::Collect, "UISponsorCard.Collect");
    sponsor.m_CollectButton = &collect;
}

} // namespace

// The returned component lives on the root object it was added to, so the caller gets a reference
// and not ownership.
UISponsorCard& BuildSponsorCard(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("SponsorCardCanvas");
    engine::Canvas& canvas = widgets::RootCanvas(root, SORTING_ORDER);
    auto& sponsor = root.AddComponent<UISponsorCard>();
    // The card list is loaded while the scene is built, not when an advert is first asked for.
    sponsor.m_Cards = engine::Resources::Load<SponsorCardCatalogue>(SponsorCardCatalogue::ASSET).Value.cards;
    sponsor.m_Canvas = &canvas;

    // Nothing under the card takes a tap while it shows.
    widgets::ScreenBlocker(root, "Blocker");
    engine::SceneObject& card = widgets::Panel(root, "SponsorCard", CENTER, {0.0f, 0.0f}, CARD_SIZE);
    // Lies just inside the panel's border: moved down by one BORDER and narrowed by one on each
    // side.
    engine::SceneObject& strip =
        widgets::Element(card, "AccentStrip", TOP_CENTER, {0.0f, -UITheme::BORDER},
                         {CARD_SIZE.x - 2.0f * UITheme::BORDER, UITheme::ACCENT_STRIP});
    sponsor.m_AccentStrip = &widgets::Fill(strip, UITheme::ACCENT);
    widgets::LocalizedLabel(
        widgets::Element(card, "SponsoredTag", TOP_LEFT,
                         {EDGE, -(UITheme::BORDER + UITheme::ACCENT_STRIP + UITheme::SPACING)},
                         {CARD_SIZE.x - 2.0f * EDGE, TAG_HEIGHT}),
        "sponsor.tag", UITheme::SMALL_SIZE, engine::TextAnchor::MiddleLeft, UITheme::TEXT_MUTED);

    BuildPicture(card, sponsor);
    BuildTexts(card, sponsor);
    BuildCountdownAndActions(card, sponsor);
    return sponsor;
}

} // namespace bulwark
