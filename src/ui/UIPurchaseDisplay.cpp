/*
 * Fills the purchase window for one store entry and binds its option buttons to what a press does.
 * Refresh clears the old options, then takes a weapon's buttons from the weapon's state and
 * purchase method, and gives other entries a single coin button. The press actions outlive the
 * call that builds them, so they hold the window by handle and look it up again when they run.
 * After an advert, UpdateVisual renews captions and states without rebinding the buttons.
 */
#include "ui/UIPurchaseDisplay.h"

#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "store/DefaultPurchaseMethod.h"
#include "store/PriceIcons.h"
#include "store/StoreInfo.h"
#include "ui/UIAdPurchase.h"
#include "ui/UICardInfoBase.h"
#include "ui/UISprites.h"
#include "ui/UITheme.h"
#include "weapons/WeaponInfo.h"

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>
#include <vector>

namespace bulwark {

namespace {

/// Caption key of an owned weapon's only button.
constexpr std::string_view EQUIP_KEY = "word.equip";
/// The picture beside a coin price.
constexpr std::string_view COIN_SPRITE = "Coin";
/// Canvas units between an option's picture and its caption.
constexpr float ICON_GAP = 4.0f;
/// The caption's margin on each side of a themed button (`widgets::CaptionButton`).
constexpr float CAPTION_INSET = UITheme::SPACING * 0.5f;

} // namespace

void UIPurchaseDisplay::Refresh(const UIDisplayWindowController::DisplayWindowData& data) {
    // The record must carry an entry, as it is dereferenced at once.
    StoreInfo& info = *data.info;
    m_ShownInfo = &info;
    ShowEntry(info);
    // Cleared before assigning, since the branches below set just the options they need: a locked
    // weapon sets none and an owned one the first, and the rest must not keep the previous entry's
    // buttons.
    ClearOptions();
    if (auto* weapon = dynamic_cast<WeaponInfo*>(&info)) {
        AssignButtons(*weapon, data.callback);
    } else {
        AssignButton(m_FirstOptionButton, m_FirstOptionButtonText, data.buttonText, data.enable, data.callback,
                     "UIPurchaseDisplay.Purchase");
        ShowIcon(0, PurchaseMethod::Action::COIN);
    }
    if (UICardInfoBase* card = m_CardInfo.Get()) {
        card->Fill(info.DisplayDatas(false));
    }
}

void UIPurchaseDisplay::AssignButtons(WeaponInfo& info, const std::function<void()>& callback) {
    switch (info.DescribePurchaseWindow()) {
    case WeaponInfo::PurchaseWindowAction::EQUIP: {
        // Closed first: equipping announces itself, and the window is out of the way by then.
        std::function<void()> equip = [display = engine::Handle<UIPurchaseDisplay>(this), callback] {
            if (UIPurchaseDisplay* self = display.Get()) {
                self->Close();
            }
            if (callback) {
                callback();
            }
        };
        AssignButton(m_FirstOptionButton, m_FirstOptionButtonText, LocalizationManager::GetValueOrKey(EQUIP_KEY),
                     true, std::move(equip), "UIPurchaseDisplay.Equip");
        ShowIcon(0, PurchaseMethod::Action::NONE);
        break;
    }
    case WeaponInfo::PurchaseWindowAction::PURCHASE:
        Fill(info, callback);
        break;
    case WeaponInfo::PurchaseWindowAction::UNTOUCHED:
        break; // locked: no option, the cancel button alone
    }
}

void UIPurchaseDisplay::Fill(WeaponInfo& info, const std::function<void()>& callback) {
    const PurchaseMethod* method = info.GetPurchaseMethod();
    if (method == nullptr) {
        engine::Log::Error("UI_TRIGGER_PURCHASE: {} (id {}) has no purchase method to offer", info.Name(), info.ID());
        return;
    }
    const std::vector<PurchaseMethod::OptionView> options = method->WindowOptions();
    const auto buttons = OptionButtons();
    // Stops at the shorter list: with one option the second button stays cleared, and a third
    // option would have no button.
    for (std::size_t i = 0; i < buttons.size() && i < options.size(); ++i) {
        const PurchaseMethod::OptionView& option = options[i];
        if (!option.shown) {
            continue; // cleared and hidden already
        }
        const char* label = option.action == PurchaseMethod::Action::AD ? "UIPurchaseDisplay.WatchAdForPurchase"
                                                                        : "UIPurchaseDisplay.RequestCoinPurchase";
        AssignButton(buttons[i].first, buttons[i].second, option.text, option.interactable,
                     ActionOf(option.action, info, ThenClose(callback)), label);
        ShowIcon(i, option.action);
    }
}

std::function<void()> UIPurchaseDisplay::ActionOf(PurchaseMethod::Action action, WeaponInfo& info,
                                                  std::function<void()> completion) {
    switch (action) {
    case PurchaseMethod::Action::COIN:
        // The purchase method is looked up at the press, not captured; if it is no
        // DefaultPurchaseMethod, the press does nothing. The weapon is kept by pointer, so it has
        // to outlive the button's listener.
        return [info = &info, completion = std::move(completion)] {
            if (auto* coins = dynamic_cast<DefaultPurchaseMethod*>(info->GetPurchaseMethod())) {
                coins->RequestCoinPurchase(completion);
            }
        };
    case PurchaseMethod::Action::AD:
        return [info = &info, completion = std::move(completion), display = engine::Handle<UIPurchaseDisplay>(this)] {
            // The captions are renewed whether or not the advert completed the purchase, so the
            // flag is ignored. UpdateVisual returns early if the window has moved to another entry
            // meanwhile.
            WatchAdForPurchase(*info, completion, [info, display](bool /*purchased*/) {
                if (UIPurchaseDisplay* self = display.Get()) {
                    self->UpdateVisual(*info);
                }
            });
        };
    case PurchaseMethod::Action::NONE:
        break;
    }
    return {};
}

// Runs the callback before closing, the reverse of the equip action. The handle is resolved after
// the callback, so a window destroyed by it is skipped.
std::function<void()> UIPurchaseDisplay::ThenClose(std::function<void()> callback) {
    return [display = engine::Handle<UIPurchaseDisplay>(this), callback = std::move(callback)] {
        if (callback) {
            callback();
        }
        if (UIPurchaseDisplay* self = display.Get()) {
            self->Close();
        }
    };
}

void UIPurchaseDisplay::UpdateVisual(const WeaponInfo& info) {
    const PurchaseMethod* method = info.GetPurchaseMethod();
    // Entries are told apart by address, so a late advert result for an earlier weapon leaves the
    // current buttons alone.
    if (m_ShownInfo != &info || method == nullptr) {
        return;
    }
    const std::vector<PurchaseMethod::OptionView> options = method->WindowOptions();
    const auto buttons = OptionButtons();
    for (std::size_t i = 0; i < buttons.size() && i < options.size(); ++i) {
        // Hidden options are passed on too, unlike in Fill, so a change in whether an option is
        // offered reaches its button.
        ShowButton(buttons[i].first, buttons[i].second, options[i].text, options[i].shown, options[i].interactable);
    }
}

UIPurchaseDisplay::OptionButtonList UIPurchaseDisplay::OptionButtons() const {
    return {std::pair{m_FirstOptionButton, m_FirstOptionButtonText},
            std::pair{m_SecondOptionButton, m_SecondOptionButtonText}};
}

void UIPurchaseDisplay::ShowIcon(std::size_t index, PurchaseMethod::Action action) {
    engine::Image* icon = (index == 0 ? m_FirstOptionIcon : m_SecondOptionIcon).Get();
    engine::Text* caption = (index == 0 ? m_FirstOptionButtonText : m_SecondOptionButtonText).Get();
    if (icon == nullptr || caption == nullptr) {
        return;
    }
    // Stays empty for NONE, and for AD when there are no price icons; an empty name disables the
    // icon below.
    std::string sprite;
    if (action == PurchaseMethod::Action::COIN) {
        sprite = COIN_SPRITE;
    } else if (const PriceIcons* icons = Managers::PriceIcons.Get(); icons != nullptr && action == PurchaseMethod::Action::AD) {
        sprite = icons->WatchAdSprite();
    }
    // A picture the atlas lacks (logged by it) is left out rather than drawn as a blank square.
    const engine::Sprite picture = sprite.empty() ? engine::Sprite{} : UISprites::Get(sprite);
    icon->SetSprite(picture);
    icon->SetEnabled(!picture.IsEmpty());
    // The caption (stretched over the button) keeps clear of a picture on its left, and is centred
    // on the button without one.
    const engine::RectTransform& iconRect = engine::RectTransform::Of(icon->GetSceneObject());
    // Reads the enabled state set just above, so the order matters. With the picture at x 6 and 20
    // wide, left is 6 + 20 + 4 = 30; with an inset of 4 the caption becomes 34 narrower than the
    // button and moves 13 to the right, leaving 30 on the left and 4 on the right. Without a
    // picture left equals the inset, and the shift is 0.
    const float left = icon->Enabled() ? iconRect.AnchoredPosition().x + iconRect.SizeDelta().x + ICON_GAP
                                       : CAPTION_INSET;
    engine::RectTransform& captionRect = engine::RectTransform::Of(caption->GetSceneObject());
    captionRect.SetSizeDelta({-(left + CAPTION_INSET), captionRect.SizeDelta().y});
    captionRect.SetAnchoredPosition({(left - CAPTION_INSET) * 0.5f, captionRect.AnchoredPosition().y});
}

} // namespace bulwark
