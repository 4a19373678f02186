#pragma once

#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiEvent.h"

#include <string_view>

namespace engine {
class Button;
class Image;
} // namespace engine

namespace bulwark {

/// One star of the rating prompt. A tap raises `ButtonTapped` with the star; the prompt then lights
/// the stars up to it: a lit star shows the filled picture in the selected colour, an unlit one
/// the empty slot in the slot colour.
class RateStarButtonController final : public engine::Component {
public:
    /// Label of the listener the star puts on its button.
    static constexpr std::string_view TAP_LABEL = "RateStarButtonController.ButtonTapped";

    /// Raised with the star that was tapped.
    static inline engine::UiEvent<RateStarButtonController&> ButtonTapped;

    engine::Handle<engine::Button> button;
    engine::Handle<engine::Image> buttonImage;
    engine::Vec4 m_SlotColor{1.0f};
    engine::Vec4 m_SelectedColor{1.0f};
    engine::Sprite starSprite;
    engine::Sprite starSlotSprite;

    /// Shows the star lit (selected) or as an empty slot.
    void SetLit(bool lit);
    [[nodiscard]] bool IsLit() const noexcept { return m_Lit; }

protected:
    void OnCreate() override;

private:
    bool m_Lit = false;
};

} // namespace bulwark
