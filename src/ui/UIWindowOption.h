#pragma once

#include "ui/UIStoreItemType.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Image;
}

namespace bulwark {

/// A tab of a store: a click selects it (its icon shows the selected picture) and tells the store
/// which kind of item to list. Its click listener on the engine Button is labelled "UIWindowOption.Click".
class UIWindowOption : public engine::Component {
public:
    engine::Sprite m_SelectedSprite;
    engine::Sprite m_UnselectedSprite;
    engine::Handle<engine::Image> m_Background;
    engine::Handle<engine::Image> m_IconImage;
    UIStoreItemType m_WindowType = UIStoreItemType::WEAPON;
    /// Called with m_WindowType on every click.
    engine::UiEvent<UIStoreItemType> m_OptionSelected;

    void Click();
    /// Shows the unselected picture (another tab was chosen).
    void Unclick();

protected:
    void OnCreate() override;
};

} // namespace bulwark
