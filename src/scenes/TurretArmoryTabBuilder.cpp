#include "scenes/TurretArmoryTabBuilder.h"

#include "ui/UISelectableTurretItemSlot.h"
#include "ui/UITheme.h"
#include "ui/UITurretArmoryEventMediator.h"
#include "ui/UIWidgets.h"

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

#include <string>

namespace bulwark {

namespace {

using engine::Vec2;

constexpr Vec2 TOP_LEFT{0.0f, 1.0f};
constexpr Vec2 TOP_CENTER{0.5f, 1.0f};
constexpr Vec2 RIGHT{1.0f, 0.5f};

// The tab area is at least ~447 units high (21:9): four rows and their gaps fit it.
constexpr float LIST_WIDTH = 400.0f;
constexpr float SLOT_HEIGHT = 96.0f;
constexpr float COIN_SIZE = 36.0f;

UISelectableTurretItemSlot& BuildSlot(engine::SceneObject& parent, int index) {
    engine::SceneObject& frame = widgets::StoreItemFrame(parent, "TurretArmorySlot" + std::to_string(index),
                                                         {LIST_WIDTH, SLOT_HEIGHT}, widgets::StoreItemLayout::Row);
    auto& button = frame.AddComponent<engine::Button>();
    button.SetTargetGraphic(frame.GetComponent<engine::Image>());
    button.SetColors(UITheme::BUTTON_COLORS);
    auto& slot = frame.AddComponent<UISelectableTurretItemSlot>();
    slot.m_TurretIcon = frame.Find("Icon")->GetComponent<engine::Image>();
    slot.m_TurretName = frame.Find("Name")->GetComponent<engine::Text>();
    slot.m_PurchaseMethodImages.emplace_back(&widgets::Icon(frame, "PriceIcon", "Coin", RIGHT,
                                                            {-UITheme::SPACING, 0.0f}, {COIN_SIZE, COIN_SIZE}));
    slot.m_BorderFrame = &widgets::Sliced(widgets::Stretched(frame, "SelectionFrame"), "PanelBorder", UITheme::ACCENT);
    return slot;
}

// The left column: the turrets, top down, in a list that scrolls should the tab be shorter.
void BuildTurretList(engine::SceneObject& tab, UITurretArmoryEventMediator& mediator) {
    engine::SceneObject& list = widgets::Element(tab, "TurretList", TOP_LEFT, {0.0f, 0.0f}, {LIST_WIDTH, 0.0f});
    engine::RectTransform& listRect = engine::RectTransform::Of(list);
    listRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    listRect.SetSizeDelta({LIST_WIDTH, 0.0f});
    widgets::Fill(list, {0.0f, 0.0f, 0.0f, 0.0f}, true);
    list.AddComponent<engine::RectMask>();
    engine::SceneObject& content = list.CreateChild("Content");
    engine::RectTransform& contentRect = engine::RectTransform::Of(content);
    contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect.SetPivot(TOP_CENTER);
    contentRect.SetSizeDelta({0.0f, 0.0f});
    auto& rows = content.AddComponent<engine::VerticalLayoutGroup>();
    rows.SetSpacing(UITheme::SPACING);
    rows.SetStretchCross(true);
    content.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = list.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&contentRect);
    scroll.SetHorizontal(false);

    mediator.turretList = &scroll;
    mediator.m_TurretSlotParent = &content;
    mediator.m_TurretSlotTemplate = &BuildSlot;
}

} // namespace

UITurretArmoryEventMediator& BuildTurretArmoryTab(engine::Scene& /*scene*/, engine::SceneObject& parent) {
    engine::SceneObject& tab = widgets::Stretched(parent, "TurretArmoryTab");
    tab.AddComponent<engine::Canvas>().SetEnabled(false);
    auto& mediator = tab.AddComponent<UITurretArmoryEventMediator>();
    BuildTurretList(tab, mediator);
    // The selected turret's description fills the rest of the tab.
    engine::SceneObject& description = widgets::Stretched(tab, "TurretItemDescriptionArea");
    engine::RectTransform& descriptionRect = engine::RectTransform::Of(description);
    descriptionRect.SetPivot({1.0f, 0.5f});
    descriptionRect.SetSizeDelta({-(LIST_WIDTH + UITheme::SPACING), 0.0f});
    return mediator;
}

} // namespace bulwark
