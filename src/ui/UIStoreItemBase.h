#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Image;
class Text;
class UiAnimator;
} // namespace engine

namespace bulwark {

class StoreInfo;

/// One item of a store list: the entry's picture and name on a background. Pressing and releasing
/// it play the animator triggers "Pressed" and "PressedUp"; what it does is its subclass's.
class UIStoreItemBase : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    engine::Handle<engine::Image> m_Background;
    engine::Handle<engine::Image> m_ItemIcon;
    /// The entry's name; optional.
    engine::Handle<engine::Text> m_InfoText;
    engine::Handle<engine::UiAnimator> m_Animator;

    /// Shows `info` (its picture and name) and keeps what the subclass needs of it.
    virtual void Init(StoreInfo& info);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

protected:
    UIStoreItemBase() = default;
};

} // namespace bulwark
