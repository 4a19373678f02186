#include "ui/UIArmoryCanvas.h"

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "core/PlayState.h"
#include "core/events/MissionEvents.h"
#include "core/events/PopupData.h"
#include "core/events/UIEvents.h"
#include "ui/CanvasSignatures.h"
#include "ui/UIClickBinding.h"
#include "ui/UIClickSoundPlayer.h"
#include "ui/UILocalizedText.h"
#include "ui/UIManager.h"
#include "ui/UITheme.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace bulwark {

namespace {

bool StageIsPlayed() {
    const PlayState* play = Managers::PlayState.Get();
    return play != nullptr && play->InGame();
}

} // namespace

engine::Routine UIArmoryCanvas::Init() {
    co_await UICanvasBase::Init();
    for (const engine::Handle<UICanvasBase>& handle : m_Canvases) {
        if (UICanvasBase* tab = handle.Get()) {
            co_await tab->Init();
            tab->Close();
        }
    }
    m_CurrentSelectedID = -1;
}

void UIArmoryCanvas::Open() {
    CloseOpenTab();
    SelectTab(WEAPON_TAB);
    const bool played = StageIsPlayed();
    if (engine::SceneObject* placement = m_TurretPlacementWindowTransition.Get()) {
        placement->SetActive(played);
    }
    if (engine::SceneObject* leave = m_LeaveStageButton.Get()) {
        leave->SetActive(played);
    }
    if (UILocalizedText* back = m_BackText.Get()) {
        back->SetKey(played ? "pause.resume" : "armory.back");
    }
    UICanvasBase::Open();
}

void UIArmoryCanvas::Close() {
    UICanvasBase::Close();
    CloseOpenTab();
}

void UIArmoryCanvas::OnTabSelected(int id) {
    UIClickSoundPlayer::Play(m_OptionTabSoundType);
    SelectTab(id);
}

void UIArmoryCanvas::SelectTab(int id) {
    UICanvasBase* chosen = Tab(id);
    if (id == m_CurrentSelectedID || chosen == nullptr) {
        return;
    }
    ColourTabs(id);
    CloseOpenTab();
    chosen->Open();
    m_CurrentSelectedID = id;
}

void UIArmoryCanvas::OnBack() {
    if (StageIsPlayed()) {
        EventManager::NotifyEvent(UIEvents::UI_INVENTORY_CLOSE);
    }
}

void UIArmoryCanvas::BackToMainMenu() {
    if (!StageIsPlayed()) {
        EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION,
                                               std::string(CanvasSignatures::MENU_CANVAS));
        return;
    }
    PopupData popup;
    popup.text = LocalizationManager::GetValue("short_dialogue.exitStage");
    popup.type = PopupType::CONFIRMATION;
    popup.callback = [] { EventManager::NotifyEvent(MissionEvents::ABORT_GAME); };
    EventManager::NotifyEvent<PopupData>(UIEvents::UI_TRIGGER_POPUP, popup);
}

void UIArmoryCanvas::OpenTurretPlacement() { EventManager::NotifyEvent(UIEvents::UI_TURRET_PLACEMENT_OPEN); }

void UIArmoryCanvas::CloseTurretPlacement() { EventManager::NotifyEvent(UIEvents::UI_TURRET_PLACEMENT_CLOSED); }

void UIArmoryCanvas::BindBackToMainMenu(engine::Button& button) {
    BindClick(button, *this, &UIArmoryCanvas::BackToMainMenu, "UIArmoryCanvas.BackToMainMenu");
}

void UIArmoryCanvas::BindTabButton(engine::Button& button, int id) {
    button.OnClick().AddListener(
        [armory = engine::Handle<UIArmoryCanvas>(*this), id] {
            if (UIArmoryCanvas* target = armory.Get()) {
                target->OnTabSelected(id);
            }
        },
        "UIArmoryCanvas.OnTabSelected " + std::to_string(id));
}

void UIArmoryCanvas::OnCreate() {
    m_PauseGame = EventManager::Subscribe(MissionEvents::PAUSE_GAME, this, &UIArmoryCanvas::OnPauseGame);
}

void UIArmoryCanvas::OnDestroy() {
    m_PauseGame.Reset();
}

void UIArmoryCanvas::OnPauseGame() {
    const UIManager* manager = Managers::UIManager.Get();
    if (manager == nullptr || manager->IsCanvasActive(m_CanvasSignature)) {
        return;
    }
    EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, m_CanvasSignature);
}

UICanvasBase* UIArmoryCanvas::Tab(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= m_Canvases.size()) {
        return nullptr;
    }
    return m_Canvases[static_cast<std::size_t>(id)].Get();
}

void UIArmoryCanvas::CloseOpenTab() {
    if (UICanvasBase* open = Tab(m_CurrentSelectedID)) {
        open->Close();
    }
    m_CurrentSelectedID = -1;
}

void UIArmoryCanvas::ColourTabs(int selected) {
    const UIManager* manager = Managers::UIManager.Get();
    const engine::Vec4 on = manager != nullptr ? manager->SelectedBorderColor() : UITheme::SELECTED_BORDER;
    const engine::Vec4 off = manager != nullptr ? manager->UnselectedBorderColor() : UITheme::UNSELECTED_BORDER;
    const auto paint = [](auto* graphic, const engine::Vec4& colour) {
        if (graphic != nullptr) {
            graphic->SetColor(colour);
        }
    };
    paint(m_WeaponTabText.Get(), selected == WEAPON_TAB ? on : off);
    paint(m_WeaponTabUnderline.Get(), selected == WEAPON_TAB ? on : off);
    paint(m_TurretTabText.Get(), selected == TURRET_TAB ? on : off);
    paint(m_TurretTabUnderline.Get(), selected == TURRET_TAB ? on : off);
}

} // namespace bulwark
