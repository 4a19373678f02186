#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine {
class Text;
}

namespace bulwark {

enum class TextGroups : int;

/// Shows the localized text of one key on a text element and follows language changes. A
/// stateful key ("word.equip") is looked up with its state number appended ("word.equip1").
/// A key the table lacks shows the key itself, so a screen never goes blank.
class UILocalizedText final : public engine::Component {
public:
    /// The text element; none takes the Text on the same object when enabled.
    engine::Handle<engine::Text> m_Text;
    /// Designer aid for choosing the key.
    TextGroups m_GroupType{};
    std::string m_TextKey;
    int m_SelectedIndex = 0;
    int state = 0;
    bool isStateful = false;

    [[nodiscard]] TextGroups GroupType() const noexcept { return m_GroupType; }
    [[nodiscard]] engine::Text* GetText() const noexcept { return m_Text.Get(); }

    /// Shows the text of another key at once (screens that reuse one label).
    void SetKey(std::string key);
    void SetKeyState(int newState);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Refresh();

    EventSubscription m_LanguageSubscription;
};

} // namespace bulwark
