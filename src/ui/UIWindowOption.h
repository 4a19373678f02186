#pragma once

#include "ui/UIStoreItemType.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace bulwark {

/// A tab of a store: a click selects it (its icon shows the selected picture, its background and
/// caption take the open tab's colours) and tells the store which kind of item to list. Its click
/// listener on the engine Button is labelled "UIWindowOption.Click". Each picture is optional.
class UIWindowOption : public engine::Component {
public:
    engine::Sprite m_SelectedSprite;
    engine::Sprite m_UnselectedSprite;
    engine::Handle<engine::Image> m_Background;
    engine::Handle<engine::Image> m_IconImage;
    engine::Handle<engine::Text> m_Caption;
    UIStoreItemType m_WindowType = UIStoreItemType::WEAPON;
    /// Called with m_WindowType on every click.
    engine::UiEvent<UIStoreItemType> m_OptionSelected;

    void Click();
    /// Shows the unselected picture and colours (another tab was chosen).
    void Unclick();

private:
    void Paint(bool selected);

protected:
    void OnCreate() override;
};

} // namespace bulwark
