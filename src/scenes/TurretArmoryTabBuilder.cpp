/*
 * Assembles a tab of two side by side parts, a fixed-width list column and a description that
 * takes the remaining width, and hands back the mediator that ties them together. The mediator is
 * added to the tab first, because the list step and the description step then store pointers to
 * their objects in it. No list entries are made here: the mediator receives a function that builds
 * one slot for a given parent and index.
 */
#include "scenes/TurretArmoryTabBuilder.h"

#include "scenes/ItemDescriptionBuilder.h"
#include "ui/UIItemDescription.h"
#include "ui/UISelectableTurretItemSlot.h"
#include "ui/UITheme.h"
#include "ui/UITurretArmoryEventMediator.h"
#include "ui/UIWidgets.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <string>

namespace bulwark {

namespace {

using engine::Vec2;

constexpr Vec2 TOP_LEFT{0.0f, 1.0f};
constexpr Vec2 TOP_CENTER{0.5f, 1.0f};
constexpr Vec2 RIGHT{1.0f, 0.5f};

// As wide as the weapon tab's column, so that the panels of both tabs stand in one place. The tab
// area is at least ~447 units high (21:9): four rows, their gaps and the insets fit it.
constexpr float COLUMN_WIDTH = 440.0f;
constexpr float INSET = 12.0f;
constexpr float SLOT_WIDTH = COLUMN_WIDTH - INSET * 2.0f;
// Four rows need 4 * 88 + 3 * 12 + 2 * 12 = 412 units, which leaves about 35 spare in the shortest
// tab.
constexpr float SLOT_HEIGHT = 88.0f;
constexpr float SLOT_GAP = 12.0f;
constexpr float COIN_SIZE = 36.0f;

// The index goes into the object's name, so it should differ between slots of one list.
UISelectableTurretItemSlot& BuildSlot(engine::SceneObject& parent, int index) {
    engine::SceneObject& frame = widgets::StoreItemFrame(parent, "TurretArmorySlot" + std::to_string(index),
                                                         {SLOT_WIDTH, SLOT_HEIGHT}, widgets::StoreItemLayout::Row);
    auto& button = frame.AddComponent<engine::Button>();
    button.SetTargetGraphic(frame.GetComponent<engine::Image>());
    button.SetColors(UITheme::BUTTON_COLORS);
    auto& slot = frame.AddComponent<UISelectableTurretItemSlot>();
    // The lookups go by child name and are dereferenced unchecked, so the Row layout must provide
    // "Icon" and "Name".
    slot.m_TurretIcon = frame.Find("Icon")->GetComponent<engine::Image>();
    slot.m_TurretName = frame.Find("Name")->GetComponent<engine::Text>();
    slot.m_PurchaseMethodImages.emplace_back(&widgets::Icon(frame, "PriceIcon", "Coin", RIGHT,
                                                            {-UITheme::SPACING, 0.0f}, {COIN_SIZE, COIN_SIZE}));
    slot.m_BorderFrame = &widgets::Sliced(widgets::Stretched(frame, "SelectionFrame"), "PanelBorder", UITheme::ACCENT);
    return slot;
}

// The left column: the turrets, top down, in a list that scrolls should the tab be shorter.
void BuildTurretList(engine::SceneObject& tab, UITurretArmoryEventMediator& mediator) {
    engine::SceneObject& column = widgets::Panel(tab, "TurretColumn", TOP_LEFT, {0.0f, 0.0f}, {COLUMN_WIDTH, 0.0f});
    engine::RectTransform& columnRect = engine::RectTransform::Of(column);
    // Panel placed the column by a single point with no height; spreading the y anchors makes a
    // size delta of 0 mean the tab's full height, while x stays an absolute 440.
    columnRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    columnRect.SetSizeDelta({COLUMN_WIDTH, 0.0f});
    engine::SceneObject& list = widgets::Stretched(column, "TurretList", INSET);
    engine::SceneObject& content = widgets::VerticalScrollList(list, SLOT_GAP);
    mediator.turretList = list.GetComponent<engine::ScrollRect>();
    mediator.m_TurretSlotParent = &content;
    mediator.m_TurretSlotTemplate = &BuildSlot;
}

} // namespace

UITurretArmoryEventMediator& BuildTurretArmoryTab(engine::Scene& /*scene*/, engine::SceneObject& parent) {
    engine::SceneObject& tab = widgets::Stretched(parent, "TurretArmoryTab");
    // Only the canvas is switched off; the tab object itself is not deactivated.
    tab.AddComponent<engine::Canvas>().SetEnabled(false);
    auto& mediator = tab.AddComponent<UITurretArmoryEventMediator>();
    BuildTurretList(tab, mediator);
    // The selected turret's description fills the rest of the tab.
    UIItemDescription& description = BuildItemDescription(tab, "TurretItemDescription", {0.5f, 0.5f}, {0.0f, 0.0f},
                                                          {0.0f, 0.0f}, ItemDescriptionLayout::Turret);
    engine::RectTransform& descriptionRect = engine::RectTransform::Of(description.GetSceneObject());
    descriptionRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With the pivot on the right edge, the negative width below is taken wholly from the left,
    // where the column stands.
    descriptionRect.SetPivot({1.0f, 0.5f});
    descriptionRect.SetAnchoredPosition({0.0f, 0.0f});
    descriptionRect.SetSizeDelta({-(COLUMN_WIDTH + UITheme::SPACING), 0.0f});
    mediator.m_ItemDescription = &description;
    return mediator;
}

} // namespace bulwark
