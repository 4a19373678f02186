#pragma once

#include "ui/UIStoreItemBase.h"

namespace bulwark {

class TurretInfo;

/// A bought turret of the placement screen's slider. A click does nothing; dragging it carries the
/// turret out over the battlefield: "UI_DRAG_BEGIN" with its entry when the drag starts, "UI_DRAG"
/// on every step and "UI_DRAG_END" when it is let go. The item takes the drag itself, so the
/// slider under it does not scroll.
class UIStorePlacableTurretItem final : public UIStoreItemBase,
                                        public engine::IBeginDragHandler,
                                        public engine::IDragHandler,
                                        public engine::IEndDragHandler {
public:
    /// Keeps the turret entry; any other entry is logged and leaves the item empty.
    void Init(StoreInfo& info) override;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    [[nodiscard]] TurretInfo* Info() const noexcept { return m_Info; }

protected:
    /// An item put away mid-drag (the screen closed under the finger) ends its drag, so that the
    /// dragged turret does not hang over the battlefield.
    void OnDisable() override;

private:
    void EndDrag();

    /// A catalogue entry, which lives as long as the program.
    TurretInfo* m_Info = nullptr;
    /// A drag of this item began and has not ended: only such a drag ends with "UI_DRAG_END".
    bool m_Dragging = false;
};

} // namespace bulwark
