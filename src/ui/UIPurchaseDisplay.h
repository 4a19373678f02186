#pragma once

#include "store/PurchaseMethod.h"
#include "ui/UIDisplayWindowBase.h"
#include "ui/UIDisplayWindowController.h"

#include <array>
#include <cstddef>
#include <utility>

namespace bulwark {

class WeaponInfo;

/// The purchase window: an entry with its catalogue-wide statistics and its option buttons. A
/// turret gets one purchase button (the request's caption, pressable when the request allows it,
/// clicking its callback). A weapon's buttons follow the weapon: an owned one is equipped through
/// one button, a locked one offers none, any other is offered as its purchase method lays it out
/// (coins behind a confirmation, adverts through the advert service); a completed purchase runs
/// the request's callback and closes the window, and every advert that counts updates the
/// captions (the price falls, fewer adverts are left).
class UIPurchaseDisplay final : public UIDisplayWindowBase {
public:
    /// Beside each option's caption: the coin of a price or the advert of a count.
    engine::Handle<engine::Image> m_FirstOptionIcon;
    engine::Handle<engine::Image> m_SecondOptionIcon;

    /// Shows the record's entry and card and assigns the option buttons for it.
    void Refresh(const UIDisplayWindowController::DisplayWindowData& data);
    /// The option buttons' captions and states follow `info`'s purchase method again; nothing
    /// while the window shows another entry.
    void UpdateVisual(const WeaponInfo& info);

    /// The entry shown last, or nullptr.
    [[nodiscard]] const StoreInfo* ShownInfo() const noexcept { return m_ShownInfo; }

private:
    using OptionButtonList = std::array<std::pair<engine::Handle<engine::Button>, engine::Handle<engine::Text>>, 2>;

    /// The two option buttons with their captions, first option first.
    [[nodiscard]] OptionButtonList OptionButtons() const;
    /// The weapon's buttons: equip for an owned weapon, the purchase method's options when the
    /// weapon's features are unlocked, none otherwise.
    void AssignButtons(WeaponInfo& info, const std::function<void()>& callback);
    /// The purchase method's options, each bound to its action.
    void Fill(WeaponInfo& info, const std::function<void()>& callback);
    /// What pressing an option of `action` does; `completion` runs once the weapon is bought.
    [[nodiscard]] std::function<void()> ActionOf(PurchaseMethod::Action action, WeaponInfo& info,
                                                 std::function<void()> completion);
    /// `callback`, then the window closes.
    [[nodiscard]] std::function<void()> ThenClose(std::function<void()> callback);
    /// Shows the picture of `action` beside option `index` (none for NONE).
    void ShowIcon(std::size_t index, PurchaseMethod::Action action);

    /// A catalogue entry, which lives as long as the program; compared, never followed, after the
    /// window moved on.
    const StoreInfo* m_ShownInfo = nullptr;
};

} // namespace bulwark
