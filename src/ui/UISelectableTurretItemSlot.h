#pragma once

#include "audio/SoundType.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace bulwark {

class TurretInfo;

/// One turret of the armory's turret tab: its picture in a frame that shows while it is the
/// selected one, its name, and the coin it is paid in. A click plays its sound and reports its turret.
class UISelectableTurretItemSlot final : public engine::Component {
public:
    using ClickCallback = std::function<void(TurretInfo&)>;

    engine::Handle<engine::Image> m_BorderFrame;
    engine::Handle<engine::Image> m_TurretIcon;
    /// The turret's name under its picture; optional.
    engine::Handle<engine::Text> m_TurretName;
    /// The price pictures; a turret is paid in coins, so the first shows the coin.
    std::vector<engine::Handle<engine::Image>> m_PurchaseMethodImages;
    SoundType m_ClickSoundType = SoundType::SHORT;

    /// Shows `info` and reports it to `onClicked` on every click.
    void Init(TurretInfo& info, ClickCallback onClicked);
    /// The frame shows when this slot's turret has `selectedTurretID`; the coin always.
    void Refresh(int selectedTurretID);
    /// Plays the click sound and reports the turret; nothing before Init.
    void OnClicked();

    /// A catalogue entry (lives as long as the program), or nullptr before Init.
    [[nodiscard]] TurretInfo* Info() const noexcept { return m_TurretInfo; }
    [[nodiscard]] bool IsFrameShown() const;

protected:
    /// Binds the click of the slot's Button (on its object), labelled
    /// "UISelectableTurretItemSlot.OnClicked".
    void OnCreate() override;

private:
    TurretInfo* m_TurretInfo = nullptr;
    ClickCallback m_OnClicked;
};

} // namespace bulwark
