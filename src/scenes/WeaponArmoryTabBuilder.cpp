/*
 * Builds the weapon tab: a left column with the class carousel, the class name and a scrolling
 * weapon list, and beside it the item panel with the 3D preview. The mediator component is added
 * first, because the column helpers store their widgets in its fields and bind the arrows to it.
 * The slot helpers make the objects, fill the slot component's fields and pass button clicks on to
 * its OnClick. The item panel comes before the preview, which is built inside one of its children.
 */
#include "scenes/WeaponArmoryTabBuilder.h"

#include "scenes/ItemDescriptionBuilder.h"
#include "scenes/Weapon3DViewerBuilder.h"
#include "ui/UIActualWeaponList.h"
#include "ui/UIItemDescription.h"
#include "ui/UISelectableWeaponItemSlot.h"
#include "ui/UITheme.h"
#include "ui/UIWeapon3DViewer.h"
#include "ui/UIWeaponArmoryEventMediator.h"
#include "ui/UIWeaponClassOptionList.h"
#include "ui/UIWeaponClassOptionListSlot.h"
#include "ui/UIWidgets.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <string>

namespace bulwark {

namespace {

constexpr engine::Vec2 LEFT{0.0f, 0.5f};
constexpr engine::Vec2 RIGHT{1.0f, 0.5f};
constexpr engine::Vec2 CENTER{0.5f, 0.5f};
constexpr engine::Vec2 TOP_LEFT{0.0f, 1.0f};
constexpr engine::Vec2 TOP_RIGHT{1.0f, 1.0f};
constexpr engine::Vec2 BOTTOM_LEFT{0.0f, 0.0f};

constexpr int WEAPON_SLOT_COUNT = 10;

// The left column: the class carousel, the class's name and the weapon list. The item panel
// takes the rest of the tab area.
constexpr float COLUMN_WIDTH = 440.0f;
constexpr float INSET = 12.0f;
constexpr float CAROUSEL_HEIGHT = 64.0f;
constexpr float ARROW_WIDTH = 48.0f;
constexpr float CLASS_GAP = 4.0f;
// Shares out what the column has left after both insets, both arrows and a gap on either side of
// every slot, hence one gap more than there are slots. With the header's slots 0 to 5 that is 440
// - 24 - 96 - 28 = 292, and 292 / 6 gives about 48.7 units each.
constexpr float CLASS_SLOT_WIDTH = (COLUMN_WIDTH - INSET * 2.0f - ARROW_WIDTH * 2.0f -
                                    CLASS_GAP * (UIWeaponArmoryEventMediator::CLASS_COUNT + 1)) /
                                   UIWeaponArmoryEventMediator::CLASS_COUNT;
constexpr engine::Vec2 CLASS_ICON_SIZE{CLASS_SLOT_WIDTH - 6.0f, (CLASS_SLOT_WIDTH - 6.0f) * 0.5f};
constexpr float UNDERLINE_HEIGHT = 4.0f;
constexpr float INDICATOR_SIZE = 16.0f;
constexpr float CLASS_NAME_HEIGHT = 36.0f;
// 12 + 64 + 36 = 112 units from the column's top to the weapon list; a taller carousel or name row
// pushes the list down by itself.
constexpr float LIST_TOP = INSET + CAROUSEL_HEIGHT + CLASS_NAME_HEIGHT;
constexpr float SLOT_HEIGHT = 64.0f;
constexpr engine::Vec2 WEAPON_ICON_SIZE{96.0f, 48.0f};
constexpr float PRICE_ICON_SIZE = 32.0f;

engine::Button& ArrowButton(engine::SceneObject& column, std::string_view name, std::string_view picture,
                            engine::Vec2 anchor, float x) {
    engine::Button& button =
        widgets::CaptionButton(column, name, anchor, {x, -INSET - CAROUSEL_HEIGHT * 0.5f},
                               {ARROW_WIDTH, CAROUSEL_HEIGHT}, widgets::ButtonStyle::Secondary);
    // With the pivot on the anchored side, x is the distance of the button's outer edge from that
    // side: 12 sets the left arrow 12 units in, and -12 does the same on the right. The vertical
    // pivot stays central to match the offset to the middle of the carousel row.
    engine::RectTransform::Of(button.GetSceneObject()).SetPivot({anchor.x, 0.5f});
    widgets::Icon(button.GetSceneObject(), "Arrow", picture, CENTER, {0.0f, 0.0f}, {32.0f, 32.0f});
    return button;
}

UIWeaponClassOptionListSlot& BuildClassSlot(engine::SceneObject& column, int position) {
    // Slot 0 starts at 12 + 48 + 4 = 64 and each further one about 52.7 units later, so slot 5
    // ends at 376, one gap before the forward arrow at 380. These are left edges, which is why the
    // pivot is moved to the top left below.
    const float x =
        INSET + ARROW_WIDTH + CLASS_GAP + static_cast<float>(position) * (CLASS_SLOT_WIDTH + CLASS_GAP);
    engine::SceneObject& object =
        widgets::Element(column, "WeaponClassSlot" + std::to_string(position), TOP_LEFT, {x, -INSET},
                         {CLASS_SLOT_WIDTH, CAROUSEL_HEIGHT});
    engine::RectTransform::Of(object).SetPivot(TOP_LEFT);
    auto& slot = object.AddComponent<UIWeaponClassOptionListSlot>();
    engine::Image& background = widgets::Sliced(object, "ButtonBackground", UITheme::UNSELECTED_BORDER, true);
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&background);
    button.SetColors(UITheme::BUTTON_COLORS);
    slot.m_Background = &background;
    slot.m_WeaponClassIcon = &widgets::Fill(
        widgets::Element(object, "Icon", CENTER, {0.0f, 0.0f}, CLASS_ICON_SIZE), UITheme::TEXT);
    slot.m_Underline =
        &widgets::Fill(widgets::Element(object, "Underline", {0.5f, 0.0f}, {0.0f, UNDERLINE_HEIGHT * 0.5f},
                                        {CLASS_SLOT_WIDTH - 8.0f, UNDERLINE_HEIGHT}),
                       UITheme::TEXT);
    slot.m_WeaponUnlockedIndicator =
        &widgets::Icon(object, "UnlockedIndicator", "Star", TOP_RIGHT, {-2.0f, -2.0f},
                       {INDICATOR_SIZE, INDICATOR_SIZE}, UITheme::WARNING);
    // The listener holds a handle and looks the slot up on each click, so a click does nothing
    // once the handle no longer yields a slot.
    button.OnClick().AddListener(
        [target = engine::Handle<UIWeaponClassOptionListSlot>(slot)] {
            if (UIWeaponClassOptionListSlot* clicked = target.Get()) {
                clicked->OnClick();
            }
        },
        "UIWeaponClassOptionListSlot.OnClick");
    return slot;
}

UISelectableWeaponItemSlot& BuildWeaponSlot(engine::SceneObject& content, int index) {
    engine::SceneObject& object = widgets::Element(content, "WeaponSlot" + std::to_string(index),
                                                   {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, SLOT_HEIGHT});
    auto& element = object.AddComponent<engine::LayoutElement>();
    element.SetPreferredSize(engine::RectTransform::Axis::Vertical, SLOT_HEIGHT);
    engine::Image& background = widgets::Sliced(object, "ButtonBackground", UITheme::PANEL_RAISED, true);
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&background);
    button.SetColors(UITheme::BUTTON_COLORS);
    auto& slot = object.AddComponent<UISelectableWeaponItemSlot>();
    slot.m_WeaponIcon = &widgets::Fill(
        widgets::Element(object, "Icon", LEFT, {UITheme::SPACING * 0.5f, 0.0f}, WEAPON_ICON_SIZE),
        UITheme::TEXT);
    engine::SceneObject& name = widgets::Stretched(object, "Name");
    const float left = UITheme::SPACING + WEAPON_ICON_SIZE.x;
    const float right = UITheme::SPACING * 1.5f + PRICE_ICON_SIZE;
    engine::RectTransform& nameRect = engine::RectTransform::Of(name);
    // The name stretches over the slot, so its size delta is the negated sum of both margins and
    // it shifts by half their difference. With a central pivot that keeps `left` free for the
    // weapon icon and `right` for the price icon: margins of 100 and 60 would give a delta of -160
    // and a shift of 20.
    nameRect.SetSizeDelta({-(left + right), 0.0f});
    nameRect.SetAnchoredPosition({(left - right) * 0.5f, 0.0f});
    slot.m_WeaponName = &widgets::Label(name, UITheme::BODY_SIZE, engine::TextAnchor::MiddleLeft);
    slot.m_PurchaseMethodImages.emplace_back(
        &widgets::Fill(widgets::Element(object, "PriceIcon", RIGHT, {-UITheme::SPACING, 0.0f},
                                        {PRICE_ICON_SIZE, PRICE_ICON_SIZE}),
                       UITheme::PICTURE_TINT));
    slot.m_UnlockedIndicatorIcon =
        &widgets::Icon(object, "UnlockedIndicator", "Star", TOP_LEFT, {4.0f, -4.0f},
                       {INDICATOR_SIZE, INDICATOR_SIZE}, UITheme::WARNING);
    // The frame draws over the rest of the slot.
    slot.m_BorderFrame =
        &widgets::Sliced(widgets::Stretched(object, "Frame"), "SlotFrameOrange", UITheme::PICTURE_TINT);
    button.OnClick().AddListener(
        [target = engine::Handle<UISelectableWeaponItemSlot>(slot)] {
            if (UISelectableWeaponItemSlot* clicked = target.Get()) {
                clicked->OnClick();
            }
        },
        "UISelectableWeaponItemSlot.OnClick");
    return slot;
}

void BuildCarousel(engine::SceneObject& column, UIWeaponArmoryEventMediator& tab) {
    const engine::Handle<UIWeaponArmoryEventMediator> target(&tab);
    ArrowButton(column, "ClassBackwardButton", "ArrowLeft", TOP_LEFT, INSET)
        .OnClick()
        .AddListener(
            [target] {
                if (UIWeaponArmoryEventMediator* weapons = target.Get()) {
                    weapons->OnWeaponClassOptionBackward();
                }
            },
            "UIWeaponArmoryEventMediator.OnWeaponClassOptionBackward");
    ArrowButton(column, "ClassForwardButton", "ArrowRight", TOP_RIGHT, -INSET)
        .OnClick()
        .AddListener(
            [target] {
                if (UIWeaponArmoryEventMediator* weapons = target.Get()) {
                    weapons->OnWeaponClassOptionForward();
                }
            },
            "UIWeaponArmoryEventMediator.OnWeaponClassOptionForward");
    auto& classes = column.AddComponent<UIWeaponClassOptionList>();
    for (int position = 0; position < UIWeaponArmoryEventMediator::CLASS_COUNT; ++position) {
        // Slots go in from left to right, so the index in m_Slots equals the position used for the
        // x offset and the object name.
        classes.m_Slots.emplace_back(&BuildClassSlot(column, position));
    }
    tab.m_WeaponClassOptionListLayoutGroup = &classes;

    engine::SceneObject& name =
        widgets::Element(column, "ClassName", TOP_LEFT, {INSET, -(INSET + CAROUSEL_HEIGHT)},
                         {COLUMN_WIDTH - INSET * 2.0f, CLASS_NAME_HEIGHT});
    engine::RectTransform::Of(name).SetPivot(TOP_LEFT);
    tab.m_ClassNameText =
        &widgets::Label(name, UITheme::BODY_SIZE, engine::TextAnchor::MiddleLeft, UITheme::ACCENT);
}

void BuildWeaponList(engine::SceneObject& column, UIWeaponArmoryEventMediator& tab) {
    engine::SceneObject& viewport = widgets::Stretched(column, "WeaponList");
    engine::RectTransform& viewRect = engine::RectTransform::Of(viewport);
    // The margins differ, 112 above and 12 below. The size delta takes off their sum, 124, and the
    // shift down by half their difference, 50, leaves 62 + 50 units above the list and 62 - 50
    // below it.
    viewRect.SetSizeDelta({-INSET * 2.0f, -(LIST_TOP + INSET)});
    viewRect.SetAnchoredPosition({0.0f, -(LIST_TOP - INSET) * 0.5f});
    engine::SceneObject& content = widgets::VerticalScrollList(viewport, UITheme::SPACING * 0.5f);
    // The scroll rect is looked up on the viewport once VerticalScrollList has run; the returned
    // content only holds the slots.
    tab.weaponList = viewport.GetComponent<engine::ScrollRect>();

    auto& weapons = content.AddComponent<UIActualWeaponList>();
    for (int index = 0; index < WEAPON_SLOT_COUNT; ++index) {
        weapons.m_Slots.emplace_back(&BuildWeaponSlot(content, index));
    }
    tab.m_ActualWeaponList = &weapons;
}

} // namespace

WeaponArmoryTab BuildWeaponArmoryTab(engine::Scene& scene, engine::SceneObject& parent) {
    engine::SceneObject& object = widgets::Stretched(parent, "WeaponArmoryTab");
    object.AddComponent<engine::Canvas>().SetEnabled(false);
    auto& tab = object.AddComponent<UIWeaponArmoryEventMediator>();

    engine::SceneObject& column =
        widgets::Panel(object, "WeaponColumn", BOTTOM_LEFT, {0.0f, 0.0f}, {COLUMN_WIDTH, 0.0f});
    engine::RectTransform& columnRect = engine::RectTransform::Of(column);
    // The anchors now span the tab's full height, so a size delta of 0 in y means as tall as the
    // tab, while the width stays a fixed 440. Position and size are set after this because both
    // count relative to the anchors.
    columnRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    columnRect.SetPivot({0.0f, 0.5f});
    columnRect.SetAnchoredPosition({0.0f, 0.0f});
    columnRect.SetSizeDelta({COLUMN_WIDTH, 0.0f});
    BuildCarousel(column, tab);
    BuildWeaponList(column, tab);

    UIItemDescription& panel = BuildItemDescription(object, "WeaponItemDescription", CENTER, {0.0f, 0.0f},
                                                    {0.0f, 0.0f}, ItemDescriptionLayout::Weapon);
    // The panel fills what the column leaves.
    engine::RectTransform& panelRect = engine::RectTransform::Of(panel.GetSceneObject());
    panelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Narrower than the parent by the column and one SPACING, then moved right by half of that:
    // the left edge lands one SPACING past the column and the right edge stays on the parent's.
    panelRect.SetSizeDelta({-(COLUMN_WIDTH + UITheme::SPACING), 0.0f});
    panelRect.SetAnchoredPosition({(COLUMN_WIDTH + UITheme::SPACING) * 0.5f, 0.0f});
    tab.m_ItemDescription = &panel;
    // The picture goes into the panel's "WeaponPreview" child, so the panel must exist first and
    // its Weapon layout must contain a child of that name.
    UIWeapon3DViewer& viewer = BuildWeapon3DViewer(scene, *panel.GetSceneObject().Find("WeaponPreview"));
    tab.weaponViewer = &viewer;
    return {tab, &viewer};
}

} // namespace bulwark
