#pragma once

#include "core/WeaponEnums.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace bulwark {

class PurchaseMethodDescription;
class StoreInfo;
class TurretInfo;
class UICardInfoBase;
class UILocalizedText;
class WeaponInfo;

/// The armory's item panel: the selected entry's picture, name and statistics card, its purchase
/// rows, and for a weapon the equip button, the error text of a locked weapon and the attachment
/// rows. What it shows comes from the entry's view models (`WeaponInfo::DescribeItem`, the
/// purchase method's `ItemInfoRows`, `DescribeAttachmentRow`); the panel only binds them.
class UIItemDescription final : public engine::Component {
public:
    /// One attachment row: the attachment's picture, its price or state, and the button.
    struct AttachmentRow {
        engine::Handle<engine::Image> attachmentIcon;
        engine::Handle<engine::Text> attachmentText;
        engine::Handle<engine::Button> attachmentButton;
    };

    static constexpr int PURCHASE_ROW_COUNT = 2;

    engine::Handle<engine::Image> m_ItemIcon;
    engine::Handle<engine::Text> m_ItemName;
    engine::Handle<UICardInfoBase> m_CardInfo;
    std::array<engine::Handle<PurchaseMethodDescription>, PURCHASE_ROW_COUNT> m_PurchaseMethodDescriptions;
    std::array<AttachmentRow, ATTACHMENT_SLOT_COUNT> m_Attachments;
    engine::Handle<engine::Button> m_EquipButton;
    engine::Handle<engine::Image> m_EquipButtonBackground;
    /// Stateful: state 0 "equip", state 1 "equipped".
    engine::Handle<UILocalizedText> m_EquipText;
    engine::Handle<engine::Text> m_ErrorText;

    /// Run after a purchase, an equip or an attachment change (the weapon tab's refresh).
    std::vector<std::function<void()>> Repaint;

    /// Shows `info` (picture, name) and refreshes the rest.
    void Show(StoreInfo& info);
    /// Fills the card, the purchase rows, the equip button, the error text and the attachment rows
    /// from the shown entry.
    void Refresh();
    /// The shown entry, or nullptr.
    [[nodiscard]] StoreInfo* CurrentSelectedInfo() const noexcept { return m_CurrentSelectedInfo; }

    /// After the shown entry was bought: the repaints run, then the panel refreshes.
    void OnItemPurchased();
    /// A watched advert changed the price: the panel refreshes.
    void OnAdWatchedForItem();
    /// An attachment was bought, mounted or taken off: the repaints run, then the panel refreshes.
    void OnAttachmentEquipped();
    /// The equip button: equips the shown weapon, then the repaints run.
    void OnItemEquipped();

private:
    void FillCard(StoreInfo& info);
    void FillWeapon(WeaponInfo& weapon);
    void FillTurret(TurretInfo& turret);
    void FillAttachments(WeaponInfo& weapon);
    void OnAttachmentClicked(int slot);
    void RepaintEquipButton();
    void HidePurchaseRows();
    void HideAttachments();
    void SetErrorText(const std::string& text);
    /// The completion of `entry`'s purchase: the entry announces it, then the panel follows.
    [[nodiscard]] std::function<void()> OnPurchaseCompleted(StoreInfo& entry);
    void RunRepaint();
    [[nodiscard]] WeaponInfo* SelectedWeapon() const;

    StoreInfo* m_CurrentSelectedInfo = nullptr;
};

} // namespace bulwark
