#include "scenes/TurretPlacementCanvasBuilder.h"

#include "turrets/TurretInfo.h"
#include "weapons/WeaponInfo.h"
#include "ui/CanvasSignatures.h"
#include "ui/UIBackButton.h"
#include "ui/UIBouncingButton.h"
#include "ui/UICardInfoBase.h"
#include "ui/UIDisplayWindowController.h"
#include "ui/UIDynamicFillBarWithText.h"
#include "ui/UIInfoRowBase.h"
#include "ui/UIMoneyCounter.h"
#include "ui/UIObjectActionOptions.h"
#include "ui/UIPurchaseDisplay.h"
#include "ui/UIDynamicStore.h"
#include "ui/UIStaticStore.h"
#include "ui/UIStorePlacableTurretItem.h"
#include "ui/UIStorePlacableTurretSlider.h"
#include "ui/UITheme.h"
#include "ui/UITurretPlacementCanvas.h"
#include "ui/UITurretPlacementWindow.h"
#include "ui/UITurretStoreItem.h"
#include "ui/UIUpgradeDisplay.h"
#include "ui/UIWeaponStoreItem.h"
#include "ui/UIWidgets.h"
#include "ui/UIWindowOption.h"
#include "ui/WindowSignatures.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"

#include <string>
#include <type_traits>

namespace bulwark {

namespace {

using engine::Vec2;

// One screen shows at a time; the placement draws where the pause does, over the HUD.
constexpr int PLACEMENT_SORTING_ORDER = 10;

// Layout in canvas units of the 1280 × 720 reference; the shortest canvas (21:9) is ~620 high and
// the narrowest (4:3) ~1110 wide. The middle stays clear: the paused camera shows the base and its
// slots there, which are tapped and dropped on (on 4:3 the base's side slots come within ~340
// units of the edges, at mid-height). The store holds the top right and the actions the bottom
// right, the bought turrets the bottom left, the money and back the top left.
constexpr Vec2 TOP_LEFT{0.0f, 1.0f};
constexpr Vec2 TOP_RIGHT{1.0f, 1.0f};
constexpr Vec2 TOP_CENTER{0.5f, 1.0f};
constexpr Vec2 BOTTOM_LEFT{0.0f, 0.0f};
constexpr Vec2 BOTTOM_RIGHT{1.0f, 0.0f};
constexpr Vec2 BOTTOM_CENTER{0.5f, 0.0f};
constexpr Vec2 LEFT{0.0f, 0.5f};
constexpr Vec2 CENTER{0.5f, 0.5f};
constexpr float EDGE = UITheme::PADDING;
constexpr float COLUMN_WIDTH = 340.0f;
constexpr float TAB_HEIGHT = 56.0f;
constexpr float STORE_ITEM_HEIGHT = 52.0f;
constexpr float STORE_ITEM_GAP = UITheme::SPACING * 0.5f;
constexpr float StoreListHeight(int rows) {
    return static_cast<float>(rows) * STORE_ITEM_HEIGHT + static_cast<float>(rows - 1) * STORE_ITEM_GAP;
}
constexpr float StorePanelHeight(int rows) {
    return UITheme::SPACING + TAB_HEIGHT + UITheme::SPACING + StoreListHeight(rows) + UITheme::SPACING;
}
constexpr float ACTION_WIDTH = (COLUMN_WIDTH - UITheme::SPACING) * 0.5f;
constexpr float SLIDER_HEIGHT = 148.0f;
constexpr float SLIDER_TITLE_HEIGHT = 32.0f;
/// Kept free between the bought turrets and the middle of the screen.
constexpr float SLIDER_CENTRE_GAP = 70.0f;
constexpr Vec2 BOUGHT_ITEM_SIZE{210.0f, SLIDER_HEIGHT - SLIDER_TITLE_HEIGHT - UITheme::SPACING * 1.5f};
constexpr Vec2 HINT_SIZE{400.0f, 48.0f};
constexpr Vec2 BACK_BUTTON_SIZE{200.0f, UITheme::BUTTON_HEIGHT};
constexpr Vec2 DISPLAY_SIZE{560.0f, 470.0f};
constexpr float DISPLAY_ICON_SIZE = 96.0f;
constexpr float CARD_ROW_HEIGHT = 40.0f;
constexpr float CARD_LABEL_WIDTH = 150.0f;
constexpr int CARD_ROWS = 4;
/// The picture beside an option's caption (a coin, an advert).
constexpr float OPTION_ICON = 36.0f;

/// The store of one device class, in the same place on every screen (its four rows end above the
/// base's side slots at mid-height on the 4:3 canvas too). On phones the lists stay active on
/// their own canvases, switched by enabling them; on tablets the lists themselves are switched
/// on and off, and a tap on the open tab brings its list up to date.
struct StoreLayout {
    std::string_view name;
    bool isForTablet = false;
    bool dynamicTabs = false;
};
constexpr StoreLayout PHONE_STORE{"PhoneStore", false, false};
constexpr StoreLayout TABLET_STORE{"TabletStore", true, true};
constexpr int STORE_ROWS = 4;

// A store list on a nested canvas of its own under the tabs, STORE_ROWS items high; it scrolls for more.
UIStoreSliderBase& BuildStoreList(engine::SceneObject& panel, std::string_view name,
                                  UIStoreSliderBase::ItemTemplate itemTemplate) {
    const float inner = COLUMN_WIDTH - UITheme::SPACING * 2.0f;
    engine::SceneObject& list = widgets::Element(panel, name, TOP_CENTER,
                                                 {0.0f, -(UITheme::SPACING * 2.0f + TAB_HEIGHT)},
                                                 {inner, StoreListHeight(STORE_ROWS)});
    list.AddComponent<engine::Canvas>();
    engine::SceneObject& content = widgets::VerticalScrollList(list, STORE_ITEM_GAP);

    auto& slider = list.AddComponent<UIStoreSliderBase>();
    slider.m_Content = &content;
    slider.m_ItemTemplate = std::move(itemTemplate);
    return slider;
}

// One row of a store list: the frame pressed as a button, with the item component `Item` on it.
template <typename Item>
UIStoreSliderBase::ItemTemplate StoreRow(std::string_view prefix) {
    return [prefix = std::string(prefix)](engine::SceneObject& parent) -> UIStoreItemBase& {
        const float inner = COLUMN_WIDTH - UITheme::SPACING * 2.0f;
        engine::SceneObject& frame = widgets::StoreItemFrame(parent, widgets::NextChildName(parent, prefix),
                                                             {inner, STORE_ITEM_HEIGHT}, widgets::StoreItemLayout::Row);
        auto& button = frame.AddComponent<engine::Button>();
        button.SetTargetGraphic(frame.GetComponent<engine::Image>());
        button.SetColors(UITheme::BUTTON_COLORS);
        auto& item = frame.AddComponent<Item>();
        item.m_Background = frame.GetComponent<engine::Image>();
        item.m_ItemIcon = frame.Find("Icon")->GetComponent<engine::Image>();
        item.m_InfoText = frame.Find("Name")->GetComponent<engine::Text>();
        item.m_Animator = frame.GetComponent<engine::UiAnimator>();
        return item;
    };
}

// A tab of the store: a button that reads as open (accent) or not, reporting its kind to the store.
void BuildStoreTab(engine::SceneObject& panel, UIStore& store, UIStoreItemType type, std::string_view name,
                   std::string key, int column) {
    const float inner = COLUMN_WIDTH - UITheme::SPACING * 2.0f;
    const float width = (inner - UITheme::SPACING) * 0.5f;
    engine::Button& tab =
        widgets::TextButton(panel, name, std::move(key), TOP_LEFT,
                            {UITheme::SPACING + static_cast<float>(column) * (width + UITheme::SPACING), -UITheme::SPACING},
                            {width, TAB_HEIGHT}, widgets::ButtonStyle::Secondary);
    auto& option = tab.GetSceneObject().AddComponent<UIWindowOption>();
    option.m_WindowType = type;
    option.m_Background = tab.GetSceneObject().GetComponent<engine::Image>();
    option.m_Caption = &widgets::CaptionOf(tab);
    option.Unclick();
    store.m_AvailableOptions[static_cast<std::size_t>(type)] = &option;
}

// The right column's store for one device class: the turret and weapon tabs over their lists.
UIStore& BuildStore(engine::SceneObject& window, const StoreLayout& layout) {
    engine::SceneObject& panel = widgets::Panel(window, layout.name, TOP_RIGHT, {-EDGE, -EDGE},
                                                {COLUMN_WIDTH, StorePanelHeight(STORE_ROWS)});
    UIStore& store = layout.dynamicTabs ? static_cast<UIStore&>(panel.AddComponent<UIDynamicStore>())
                                        : static_cast<UIStore&>(panel.AddComponent<UIStaticStore>());
    store.m_IsForTablet = layout.isForTablet;

    BuildStoreTab(panel, store, UIStoreItemType::TURRET, "TurretStoreTab", "placement.turretsTab", 0);
    BuildStoreTab(panel, store, UIStoreItemType::WEAPON, "WeaponStoreTab", "placement.weaponsTab", 1);
    store.m_DefaultOption = store.m_AvailableOptions[static_cast<std::size_t>(UIStoreItemType::TURRET)];

    // Any entry lists its store; without a catalogue the list stays empty.
    UIStoreSliderBase& turrets =
        BuildStoreList(panel, "TurretStoreList", StoreRow<UITurretStoreItem>("TurretStoreItem"));
    const auto& turretCatalogue = TurretInfo::dict();
    turrets.m_BaseItemInfo = turretCatalogue.empty() ? nullptr : turretCatalogue.begin()->second;
    store.m_AvailableSliders[static_cast<std::size_t>(UIStoreItemType::TURRET)] = &turrets;

    UIStoreSliderBase& weapons =
        BuildStoreList(panel, "WeaponStoreList", StoreRow<UIWeaponStoreItem>("WeaponStoreItem"));
    const auto& weaponCatalogue = WeaponInfo::dict();
    weapons.m_BaseItemInfo = weaponCatalogue.empty() ? nullptr : weaponCatalogue.begin()->second;
    store.m_AvailableSliders[static_cast<std::size_t>(UIStoreItemType::WEAPON)] = &weapons;
    return store;
}

// The bottom left: the bought turrets, each dragged out onto a slot.
void BuildBoughtTurrets(engine::SceneObject& window, UITurretPlacementWindow& placement) {
    engine::SceneObject& panel =
        widgets::Panel(window, "BoughtTurrets", BOTTOM_LEFT, {EDGE, EDGE}, {0.0f, SLIDER_HEIGHT});
    // From the left edge to short of the middle, where the base's front slot shows.
    engine::RectTransform& panelRect = engine::RectTransform::Of(panel);
    panelRect.SetAnchors({0.0f, 0.0f}, {0.5f, 0.0f});
    panelRect.SetPivot({0.0f, 0.0f});
    panelRect.SetSizeDelta({-(EDGE + SLIDER_CENTRE_GAP), SLIDER_HEIGHT});
    placement.m_SliderCanvas = &panel.AddComponent<engine::Canvas>();

    engine::SceneObject& title =
        widgets::Element(panel, "Title", TOP_LEFT, {UITheme::SPACING, -UITheme::SPACING * 0.5f},
                         {COLUMN_WIDTH * 2.0f, SLIDER_TITLE_HEIGHT});
    widgets::LocalizedLabel(title, "placement.bought", UITheme::SMALL_SIZE, engine::TextAnchor::MiddleLeft,
                            UITheme::TEXT_MUTED);

    engine::SceneObject& viewport = widgets::Stretched(panel, "Viewport");
    engine::RectTransform& viewRect = engine::RectTransform::Of(viewport);
    viewRect.SetSizeDelta({-UITheme::SPACING * 2.0f, -(SLIDER_TITLE_HEIGHT + UITheme::SPACING)});
    viewRect.SetAnchoredPosition({0.0f, -(SLIDER_TITLE_HEIGHT - UITheme::SPACING * 0.5f) * 0.5f});
    widgets::Fill(viewport, {0.0f, 0.0f, 0.0f, 0.0f}, true);
    viewport.AddComponent<engine::RectMask>();
    engine::SceneObject& content = viewport.CreateChild("Content");
    engine::RectTransform& contentRect = engine::RectTransform::Of(content);
    contentRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    contentRect.SetPivot({0.0f, 0.5f});
    contentRect.SetSizeDelta({0.0f, 0.0f});
    auto& tiles = content.AddComponent<engine::HorizontalLayoutGroup>();
    tiles.SetSpacing(UITheme::SPACING);
    tiles.SetChildAlignment(engine::TextAnchor::MiddleLeft);
    content.AddComponent<engine::ContentSizeFitter>().SetHorizontalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&contentRect);
    scroll.SetVertical(false);
    placement.m_SliderScrollRect = &scroll;

    auto& slider = panel.AddComponent<UIStorePlacableTurretSlider>();
    slider.m_Content = &content;
    slider.m_ItemTemplate = [](engine::SceneObject& parent) -> UIStoreItemBase& {
        engine::SceneObject& frame =
            widgets::StoreItemFrame(parent, widgets::NextChildName(parent, "BoughtTurret"), BOUGHT_ITEM_SIZE,
                                    widgets::StoreItemLayout::Tile);
        auto& item = frame.AddComponent<UIStorePlacableTurretItem>();
        item.m_Background = frame.GetComponent<engine::Image>();
        item.m_ItemIcon = frame.Find("Icon")->GetComponent<engine::Image>();
        item.m_InfoText = frame.Find("Name")->GetComponent<engine::Text>();
        item.m_Animator = frame.GetComponent<engine::UiAnimator>();
        return item;
    };
    placement.m_TurretSlider = &slider;
}

void BuildActions(engine::SceneObject& window, UITurretPlacementWindow& placement) {
    // Upgrade reads as chosen or not through its ring and caption (the UI manager's colours).
    engine::Button& upgrade =
        widgets::TextButton(window, "TurretUpgradeButton", "placement.upgrade", BOTTOM_RIGHT,
                            {-(EDGE + ACTION_WIDTH + UITheme::SPACING), EDGE},
                            {ACTION_WIDTH, UITheme::BUTTON_HEIGHT}, widgets::ButtonStyle::Secondary);
    placement.m_UpgradeButton = &upgrade;
    placement.m_UpgradeImage = &widgets::Sliced(widgets::Stretched(upgrade.GetSceneObject(), "Ring"),
                                                "PanelBorder", UITheme::TAB_INACTIVE);
    engine::Button& sell =
        widgets::TextButton(window, "TurretSellButton", "placement.sell", BOTTOM_RIGHT, {-EDGE, EDGE},
                            {ACTION_WIDTH, UITheme::BUTTON_HEIGHT}, widgets::ButtonStyle::Danger);
    placement.m_SellButton = &sell;
}

// The selected slot's own small menu of the two actions; the window opens it beside the slot.
void BuildSlotOptions(engine::SceneObject& window, UITurretPlacementWindow& placement) {
    constexpr engine::Vec2 optionSize{128.0f, UITheme::BUTTON_HEIGHT * 0.8f};
    const engine::Vec2 menuSize{optionSize.x * 2.0f + UITheme::SPACING * 3.0f, optionSize.y + UITheme::SPACING * 2.0f};
    engine::SceneObject& menu = widgets::Panel(window, "SlotOptions", CENTER, {0.0f, 0.0f}, menuSize);
    auto& options = menu.AddComponent<UIObjectActionOptions>();
    options.m_Animator = &menu.AddComponent<engine::UiAnimator>();
    const struct {
        const char* name;
        const char* key;
        widgets::ButtonStyle style;
    } actions[] = {{"SlotUpgradeOption", "placement.upgrade", widgets::ButtonStyle::Primary},
                   {"SlotSellOption", "placement.sell", widgets::ButtonStyle::Danger}};
    for (std::size_t i = 0; i < std::size(actions); ++i) {
        const float left = UITheme::SPACING + static_cast<float>(i) * (optionSize.x + UITheme::SPACING);
        engine::Button& option = widgets::TextButton(menu, actions[i].name, actions[i].key, LEFT,
                                                     {left, 0.0f}, optionSize, actions[i].style);
        options.m_Options.emplace_back(&option);
        options.m_OptionTexts.emplace_back(option.GetSceneObject().GetComponentInChildren<engine::Text>());
    }
    menu.SetActive(false);
    placement.m_SlotOptions = &options;
}

// The picture on the left of an option button (a coin to start with); the window keeps the caption
// to its right while it shows.
engine::Image& OptionIcon(engine::Button& button, std::string_view name) {
    return widgets::Icon(button.GetSceneObject(), name, "Coin", LEFT, {UITheme::SPACING, 0.0f},
                         {OPTION_ICON, OPTION_ICON});
}

// A window over a blocker in the middle: the entry's picture and name, its card, and a main button
// and a cancel button at the bottom.
template <typename Display>
Display& BuildDisplay(engine::SceneObject& root, std::string_view name, std::string titleKey) {
    engine::SceneObject& object = widgets::Stretched(root, name);
    auto& display = object.AddComponent<Display>();
    display.m_Canvas = &object.AddComponent<engine::Canvas>();
    widgets::ScreenBlocker(object, "Blocker");
    engine::SceneObject& panel =
        widgets::Panel(object, std::string(name) + "Panel", CENTER, {0.0f, 0.0f}, DISPLAY_SIZE);
    const float inner = DISPLAY_SIZE.x - UITheme::PADDING * 2.0f;

    engine::Image& icon =
        widgets::Fill(widgets::Element(panel, "Icon", TOP_LEFT, {UITheme::PADDING, -UITheme::PADDING},
                                       {DISPLAY_ICON_SIZE, DISPLAY_ICON_SIZE}),
                      UITheme::PICTURE_TINT);
    display.m_InfoImage = &icon;
    const float textLeft = UITheme::PADDING + DISPLAY_ICON_SIZE + UITheme::SPACING;
    const float textWidth = DISPLAY_SIZE.x - textLeft - UITheme::PADDING;
    widgets::LocalizedLabel(widgets::Element(panel, "Title", TOP_LEFT, {textLeft, -UITheme::PADDING},
                                             {textWidth, DISPLAY_ICON_SIZE * 0.4f}),
                            std::move(titleKey), UITheme::SMALL_SIZE, engine::TextAnchor::MiddleLeft,
                            UITheme::TEXT_MUTED);
    display.m_NameText = &widgets::Label(
        widgets::Element(panel, "Name", TOP_LEFT, {textLeft, -(UITheme::PADDING + DISPLAY_ICON_SIZE * 0.4f)},
                         {textWidth, DISPLAY_ICON_SIZE * 0.6f}),
        UITheme::HEADING_SIZE, engine::TextAnchor::MiddleLeft, UITheme::ACCENT);

    auto& card = panel.AddComponent<UICardInfoBase>();
    display.m_CardInfo = &card;
    const float cardTop = UITheme::PADDING + DISPLAY_ICON_SIZE + UITheme::SPACING;
    for (int i = 0; i < CARD_ROWS; ++i) {
        const float top = cardTop + static_cast<float>(i) * (CARD_ROW_HEIGHT + UITheme::SPACING * 0.5f);
        engine::SceneObject& row = widgets::Element(panel, "Row" + std::to_string(i), TOP_CENTER,
                                                    {0.0f, -top}, {inner, CARD_ROW_HEIGHT});
        auto& info = row.AddComponent<UIInfoRowBase>();
        info.m_InfoText = &widgets::Label(
            widgets::Element(row, "Label", LEFT, {0.0f, 0.0f}, {CARD_LABEL_WIDTH, CARD_ROW_HEIGHT}),
            UITheme::BODY_SIZE, engine::TextAnchor::MiddleLeft);
        info.m_FillBar = &widgets::ProjectionFillBar(row, "Bar", LEFT, {CARD_LABEL_WIDTH, 0.0f},
                                                     {inner - CARD_LABEL_WIDTH, CARD_ROW_HEIGHT});
        card.m_RowInfos.emplace_back(info);
    }

    // The cancel button on the right; the purchase window has room for two options beside it (a
    // price and an advert count), the upgrade window for its accept button.
    constexpr bool purchase = std::is_same_v<Display, UIPurchaseDisplay>;
    constexpr int buttons = purchase ? 3 : 2;
    const float buttonWidth = (inner - UITheme::SPACING * (buttons - 1)) / buttons;
    const auto left = [&](int column) {
        return UITheme::PADDING + static_cast<float>(column) * (buttonWidth + UITheme::SPACING);
    };
    display.m_CancelButton = &widgets::TextButton(
        panel, std::string(name) + "CancelButton", "popup.cancel", BOTTOM_LEFT, {left(buttons - 1), UITheme::PADDING},
        {buttonWidth, UITheme::BUTTON_HEIGHT}, widgets::ButtonStyle::Secondary);
    engine::Button& main = widgets::CaptionButton(panel, std::string(name) + "AcceptButton", BOTTOM_LEFT,
                                                  {left(0), UITheme::PADDING}, {buttonWidth, UITheme::BUTTON_HEIGHT},
                                                  widgets::ButtonStyle::Coin);
    engine::Image& coin = OptionIcon(main, "Coin");
    if constexpr (purchase) {
        display.m_FirstOptionButton = &main;
        display.m_FirstOptionButtonText = &widgets::CaptionOf(main);
        display.m_FirstOptionIcon = &coin;
        engine::Button& second = widgets::CaptionButton(panel, std::string(name) + "AdButton", BOTTOM_LEFT,
                                                        {left(1), UITheme::PADDING},
                                                        {buttonWidth, UITheme::BUTTON_HEIGHT});
        display.m_SecondOptionButton = &second;
        display.m_SecondOptionButtonText = &widgets::CaptionOf(second);
        display.m_SecondOptionIcon = &OptionIcon(second, "Icon");
    } else {
        display.m_AcceptButton = &main;
        display.m_AcceptButtonText = &widgets::CaptionOf(main);
    }
    return display;
}

} // namespace

void BuildTurretPlacementCanvas(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("TurretPlacementCanvas");
    // Hidden until the pause's or the HUD's turret button opens it; one layout for every device.
    engine::Canvas& drawing = widgets::RootCanvas(root, PLACEMENT_SORTING_ORDER);
    drawing.SetEnabled(false);
    auto& canvas = root.AddComponent<UITurretPlacementCanvas>();
    canvas.m_CanvasSignature = std::string(CanvasSignatures::INVENTORY_CANVAS);
    canvas.m_DefaultWindowSignature = std::string(WindowSignatures::TURRET_PLACEMENT_WINDOW);

    // No backdrop: the battlefield shows through, and taps between the panels reach its slots.
    engine::SceneObject& window = widgets::Stretched(root, "TurretPlacementWindow");
    auto& placement = window.AddComponent<UITurretPlacementWindow>();
    placement.m_WindowSignature = std::string(WindowSignatures::TURRET_PLACEMENT_WINDOW);

    // Back goes to the pause it came from.
    engine::Button& back =
        widgets::TextButton(window, "TurretPlacementBackButton", "placement.back", TOP_LEFT, {EDGE, -EDGE},
                            BACK_BUTTON_SIZE, widgets::ButtonStyle::Secondary);
    auto& backButton = back.GetSceneObject().AddComponent<UIBackButton>();
    backButton.m_AdditionalAction.AddListener(
        [screen = engine::Handle<UITurretPlacementCanvas>(canvas)] {
            if (UITurretPlacementCanvas* target = screen.Get()) {
                target->CloseTurretPlacement();
            }
        },
        "UIDefaultCanvas.CloseTurretPlacement");

    // Beside the back button: the store holds the top right, and must end above the base's right slot.
    engine::SceneObject& money = widgets::MoneyCounter(window, "TurretPlacementMoney", TOP_LEFT,
                                                       {EDGE + BACK_BUTTON_SIZE.x + UITheme::SPACING, -EDGE});
    // One layout for both device classes: a placement for each, the other device's stays idle.
    for (const bool tablet : {false, true}) {
        UIMoneyCounter::AddTo<UIInventoryMoneyCounter>(money, drawing).m_IsForTablet = tablet;
    }
    canvas.m_WalletTransform = money.Find("Coin");

    for (const StoreLayout& layout : {PHONE_STORE, TABLET_STORE}) {
        placement.m_UIStores.emplace_back(&BuildStore(window, layout));
    }
    BuildBoughtTurrets(window, placement);
    BuildActions(window, placement);
    BuildSlotOptions(window, placement);

    // Over the bought turrets, centred on them.
    engine::SceneObject& hint = widgets::Element(
        window, "DragAndDeployHint", {0.25f, 0.0f},
        {(EDGE - SLIDER_CENTRE_GAP) * 0.5f, EDGE + SLIDER_HEIGHT + UITheme::SPACING}, HINT_SIZE);
    engine::RectTransform::Of(hint).SetPivot({0.5f, 0.0f});
    widgets::TextShadow(hint);
    widgets::LocalizedLabel(hint, "placement.dragHint", UITheme::HEADING_SIZE,
                            engine::TextAnchor::MiddleCenter, UITheme::ACCENT);
    canvas.dragAndDeployText = &hint.AddComponent<UIBouncingButton>();

    auto& controller = root.AddComponent<UIDisplayWindowController>();
    controller.m_PurchaseDisplay =
        &BuildDisplay<UIPurchaseDisplay>(root, "PurchaseDisplay", "placement.buyTitle");
    controller.m_UpgradeDisplay =
        &BuildDisplay<UIUpgradeDisplay>(root, "UpgradeDisplay", "placement.upgradeTitle");
}

} // namespace bulwark
