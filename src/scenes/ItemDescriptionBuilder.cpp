#include "scenes/ItemDescriptionBuilder.h"

#include "ui/PurchaseMethodDescription.h"
#include "ui/UICardInfoBase.h"
#include "ui/UIDynamicFillBarWithText.h"
#include "ui/UIInfoRowBase.h"
#include "ui/UIItemDescription.h"
#include "ui/UILocalizedText.h"
#include "ui/UITheme.h"
#include "ui/UIWidgets.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace bulwark {

namespace {

constexpr engine::Vec2 LEFT{0.0f, 0.5f};
constexpr engine::Vec2 RIGHT{1.0f, 0.5f};
constexpr engine::Vec2 CENTER{0.5f, 0.5f};

// The panel: on top the picture (a weapon's turning preview) on the left, wider than high as a gun
// lies, beside the name and the card; below them the purchase or equip band under the picture and
// the attachments beside it. Heights fit the shortest tab area (21:9, ~447 units); widths follow
// the panel's, whose narrowest (4:3, ~620 units) still leaves an attachment caption room for
// "EQUIPPED".
constexpr float INSET = 20.0f;
constexpr float PICTURE_SHARE = 0.4f;
constexpr float NAME_HEIGHT = 44.0f;
constexpr int CARD_ROWS = 4; // a turret's four statistics; a weapon has three
constexpr float CARD_ROW_HEIGHT = 28.0f;
constexpr float CARD_ROW_GAP = 4.0f;
constexpr float CARD_LABEL_WIDTH = 124.0f; // "Accuracy", the longest statistic
constexpr float GAP = 12.0f;
constexpr float ACTION_HEIGHT = UITheme::BUTTON_HEIGHT;
constexpr float PRICE_ICON_SIZE = 40.0f;
constexpr float ATTACHMENT_HEIGHT = 56.0f;
constexpr float ATTACHMENT_ICON_SIZE = 40.0f;
constexpr engine::Vec2 TURRET_ICON_SIZE{160.0f, 160.0f};

constexpr float CARD_TOP = INSET + NAME_HEIGHT + GAP * 0.5f;
constexpr float CARD_HEIGHT = CARD_ROWS * CARD_ROW_HEIGHT + (CARD_ROWS - 1) * CARD_ROW_GAP;
constexpr float ACTION_TOP = CARD_TOP + CARD_HEIGHT + GAP;
constexpr float PICTURE_HEIGHT = ACTION_TOP - GAP - INSET;

/// An element spanning `from`..`to` of the parent's width (less `inset` on both sides), `height`
/// high, its top `top` below the parent's top.
engine::SceneObject& Band(engine::SceneObject& parent, std::string_view name, float from, float to, float top,
                          float height, float inset = 0.0f) {
    engine::SceneObject& band = widgets::Element(parent, name, {from, 1.0f}, {0.0f, -top}, {0.0f, height});
    engine::RectTransform& rect = engine::RectTransform::Of(band);
    rect.SetAnchors({from, 1.0f}, {to, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({-inset * 2.0f, height});
    return band;
}

/// Stretches `object` over the parent's width from `from` to `to` and its whole height, less
/// `inset` on the left and right and `verticalInset` at the top and bottom.
void SpanWidth(engine::SceneObject& object, float from, float to, float inset, float verticalInset = 0.0f) {
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors({from, 0.0f}, {to, 1.0f});
    rect.SetPivot(CENTER);
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({-inset * 2.0f, -verticalInset * 2.0f});
}

/// Puts the picture `icon` ("Icon") `left` from the button's left edge and keeps the caption to the
/// right of it; returns the caption.
engine::Text& IconButton(engine::Button& button, std::string_view icon, float left, float iconSize) {
    widgets::Icon(button.GetSceneObject(), "Icon", icon, LEFT, {left, 0.0f}, {iconSize, iconSize});
    engine::RectTransform& caption = engine::RectTransform::Of(*button.GetSceneObject().Find("Label"));
    const float free = left + iconSize;
    const float right = UITheme::SPACING * 0.5f;
    caption.SetSizeDelta({-(free + right), -UITheme::SPACING * 0.5f});
    caption.SetAnchoredPosition({(free - right) * 0.5f, 0.0f});
    return widgets::CaptionOf(button);
}

void BuildCard(engine::SceneObject& column, UIItemDescription& panel) {
    engine::SceneObject& rows = Band(column, "Card", 0.0f, 1.0f, CARD_TOP, CARD_HEIGHT);
    auto& card = rows.AddComponent<UICardInfoBase>();
    for (int i = 0; i < CARD_ROWS; ++i) {
        engine::SceneObject& row =
            Band(rows, "Row" + std::to_string(i), 0.0f, 1.0f,
                 static_cast<float>(i) * (CARD_ROW_HEIGHT + CARD_ROW_GAP), CARD_ROW_HEIGHT);
        auto& info = row.AddComponent<UIInfoRowBase>();
        info.m_InfoText = &widgets::Label(
            widgets::Element(row, "Label", LEFT, {0.0f, 0.0f}, {CARD_LABEL_WIDTH, CARD_ROW_HEIGHT}),
            UITheme::SMALL_SIZE, engine::TextAnchor::MiddleLeft, UITheme::TEXT_MUTED);
        UIDynamicFillBarWithText& bar =
            widgets::ProjectionFillBar(row, "Bar", LEFT, {CARD_LABEL_WIDTH, 0.0f}, {0.0f, CARD_ROW_HEIGHT});
        engine::RectTransform& barRect = engine::RectTransform::Of(bar.GetSceneObject());
        barRect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
        barRect.SetPivot({0.0f, 0.5f});
        barRect.SetSizeDelta({-CARD_LABEL_WIDTH, CARD_ROW_HEIGHT});
        info.m_FillBar = &bar;
        card.m_RowInfos.emplace_back(info);
    }
    panel.m_CardInfo = &card;
}

PurchaseMethodDescription& BuildPurchaseRow(engine::SceneObject& band, int index) {
    engine::Button& button =
        widgets::CaptionButton(band, "PurchaseButton" + std::to_string(index), CENTER, {0.0f, 0.0f},
                               {0.0f, ACTION_HEIGHT}, widgets::ButtonStyle::Coin);
    SpanWidth(button.GetSceneObject(), 0.0f, 1.0f, 0.0f);
    auto& row = button.GetSceneObject().AddComponent<PurchaseMethodDescription>();
    row.m_Button = &button;
    row.m_Text = &IconButton(button, "Coin", UITheme::SPACING, PRICE_ICON_SIZE);
    row.m_Icon = button.GetSceneObject().Find("Icon")->GetComponent<engine::Image>();
    return row;
}

void BuildActions(engine::SceneObject& object, UIItemDescription& panel, ItemDescriptionLayout layout) {
    // The purchase rows, the equip button and the error text share one band under the picture: an
    // entry shows only the ones that apply to it.
    engine::SceneObject& band = Band(object, "Actions", 0.0f, PICTURE_SHARE, ACTION_TOP, ACTION_HEIGHT, INSET);
    // A purchase method shows one of its two rows here (coins, or adverts alone), so each takes
    // the whole band.
    panel.m_PurchaseMethodDescriptions[0] = &BuildPurchaseRow(band, 0);
    panel.m_PurchaseMethodDescriptions[1] = &BuildPurchaseRow(band, 1);
    if (layout != ItemDescriptionLayout::Weapon) {
        return;
    }
    engine::Button& equip = widgets::TextButton(band, "EquipButton", "word.equip", CENTER, {0.0f, 0.0f},
                                                {0.0f, ACTION_HEIGHT}, widgets::ButtonStyle::Secondary);
    SpanWidth(equip.GetSceneObject(), 0.0f, 1.0f, 0.0f);
    const engine::Handle<UIItemDescription> target(&panel);
    equip.OnClick().AddListener(
        [target] {
            if (UIItemDescription* description = target.Get()) {
                description->OnItemEquipped();
            }
        },
        "UIItemDescription.OnItemEquipped");
    panel.m_EquipButton = &equip;
    panel.m_EquipButtonBackground = equip.GetSceneObject().GetComponent<engine::Image>();
    panel.m_EquipText = equip.GetSceneObject().Find("Label")->GetComponent<UILocalizedText>();

    engine::SceneObject& error = widgets::Stretched(band, "ItemErrorText");
    panel.m_ErrorText =
        &widgets::Paragraph(error, UITheme::SMALL_SIZE, engine::TextAnchor::MiddleCenter, UITheme::WARNING);
    error.SetActive(false);
}

void BuildAttachments(engine::SceneObject& column, UIItemDescription& panel) {
    for (int slot = 0; slot < ATTACHMENT_SLOT_COUNT; ++slot) {
        const int line = slot / 2;
        const float from = static_cast<float>(slot % 2) * 0.5f;
        engine::SceneObject& band =
            Band(column, "Attachment" + std::to_string(slot), from, from + 0.5f,
                 ACTION_TOP + static_cast<float>(line) * (ATTACHMENT_HEIGHT + GAP * 0.5f),
                 ATTACHMENT_HEIGHT, GAP * 0.25f);
        engine::Button& button =
            widgets::CaptionButton(band, "AttachmentButton" + std::to_string(slot), CENTER, {0.0f, 0.0f},
                                   {0.0f, ATTACHMENT_HEIGHT}, widgets::ButtonStyle::Secondary);
        SpanWidth(button.GetSceneObject(), 0.0f, 1.0f, 0.0f);
        engine::Text& text = IconButton(button, "Plus", UITheme::SPACING * 0.375f, ATTACHMENT_ICON_SIZE);
        text.SetFontSize(UITheme::SMALL_SIZE);
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
        UIItemDescription::AttachmentRow& row = panel.m_Attachments[static_cast<std::size_t>(slot)];
        row.attachmentButton = &button;
        row.attachmentText = &text;
        row.attachmentIcon = button.GetSceneObject().Find("Icon")->GetComponent<engine::Image>();
        button.GetSceneObject().SetActive(false);
    }
}

} // namespace

UIItemDescription& BuildItemDescription(engine::SceneObject& parent, std::string_view name,
                                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                                        ItemDescriptionLayout layout) {
    engine::SceneObject& object = widgets::Panel(parent, name, anchor, position, size);
    auto& panel = object.AddComponent<UIItemDescription>();

    // The picture side: a weapon's turning preview fills "WeaponPreview" (the weapon tab builds
    // it there), a turret shows its picture.
    if (layout == ItemDescriptionLayout::Weapon) {
        Band(object, "WeaponPreview", 0.0f, PICTURE_SHARE, INSET, PICTURE_HEIGHT, INSET);
    } else {
        engine::SceneObject& picture = Band(object, "ItemPicture", 0.0f, PICTURE_SHARE, INSET, PICTURE_HEIGHT, INSET);
        widgets::Fill(picture, UITheme::BAR_BACKGROUND);
        panel.m_ItemIcon =
            &widgets::Fill(widgets::Element(picture, "ItemIcon", CENTER, {0.0f, 0.0f}, TURRET_ICON_SIZE),
                           UITheme::PICTURE_TINT);
    }

    engine::SceneObject& column = widgets::Stretched(object, "Details");
    SpanWidth(column, PICTURE_SHARE, 1.0f, INSET * 0.5f);
    engine::RectTransform::Of(column).SetAnchoredPosition({-INSET * 0.5f, 0.0f});
    panel.m_ItemName =
        &widgets::Label(Band(column, "ItemName", 0.0f, 1.0f, INSET, NAME_HEIGHT), UITheme::HEADING_SIZE,
                        engine::TextAnchor::MiddleLeft, UITheme::ACCENT);
    BuildCard(column, panel);
    BuildActions(object, panel, layout);
    if (layout == ItemDescriptionLayout::Weapon) {
        BuildAttachments(column, panel);
    }
    return panel;
}

} // namespace bulwark
