#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Button;
class Font;
class Image;
class SceneObject;
class Text;

/// The look of a drop-down's list. Sizes are canvas units of the control's canvas.
struct DropdownStyle {
    /// Height of one row, a touch target. [Limit: >= Dropdown::MIN_ROW_HEIGHT]
    float RowHeight = 56.0f;
    /// Rows shown at most; a longer list scrolls. [Limit: >= 1]
    int MaxVisibleRows = 5;
    /// Space between the control and the list. [Limit: >= 0]
    float ListGap = 4.0f;
    /// Em size of the rows' texts. [Limit: > 0]
    float FontSize = 26.0f;
    /// Space left of a row's text (the selected row's mark sits in it).
    float TextInset = 20.0f;
    Vec4 ListColor{0.08f, 0.09f, 0.11f, 0.98f};
    Vec4 RowColor{0.15f, 0.16f, 0.19f, 1.0f};
    Vec4 SelectedRowColor{0.22f, 0.28f, 0.38f, 1.0f};
    Vec4 TextColor{0.93f, 0.93f, 0.93f, 1.0f};
    /// The bar at the left edge of the selected row.
    Vec4 MarkColor{0.96f, 0.66f, 0.16f, 1.0f};
    /// Drawn behind the list and each row, tinted by their colours; empty: plain rectangles.
    Sprite Background;
    /// The rows' font; nullptr uses the default font.
    std::shared_ptr<const engine::Font> Font;
};

/// A drop-down list: a control whose caption shows the selected option, and which a click opens
/// into a list of the options, one row (a Button named "Item <index>: <option>") each, the
/// selected one marked. The list opens below the control, or above it when there is no room
/// below, and scrolls when it has more than MaxVisibleRows rows. It draws over everything else
/// (a root canvas of its own, made on opening and destroyed on closing) above a transparent
/// full-screen blocker, so a click outside the list closes it and reaches nothing else. Picking
/// a row selects its option and closes the list. The list closes too when the control is
/// disabled, hidden, no longer interactable or destroyed. Indices are 0-based.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    using DropdownEvent = UiEvent<int>;

    /// Sorting order of the list's canvas: above every screen's canvas.
    static constexpr int LIST_SORTING_ORDER = 30000;
    /// The smallest row height a finger hits reliably, canvas units of the 720-unit-high layout.
    static constexpr float MIN_ROW_HEIGHT = 48.0f;

    [[nodiscard]] const std::vector<std::string>& Options() const noexcept { return m_Options; }
    /// Replaces the options. The value stays when it is still an option; otherwise it becomes the
    /// last option (the first when there were none, -1 when there are none now), and the
    /// listeners hear of the change. An open list is built again.
    void SetOptions(std::vector<std::string> options);

    /// The selected option's index, or -1 when there are no options.
    [[nodiscard]] int Value() const noexcept { return m_Value; }
    /// Selects an option and, when it changed, calls the listeners once. An index outside the
    /// options is reported and clamped to them.
    void SetValue(int index);
    /// Selects an option without calling the listeners (loading saved settings); same clamping.
    void SetValueWithoutNotify(int index);
    /// The listeners of a change, called with the new index.
    [[nodiscard]] DropdownEvent& OnValueChanged() noexcept { return m_OnValueChanged; }

    /// The text showing the selected option, or nullptr.
    [[nodiscard]] Text* CaptionText() const { return m_CaptionText.Get(); }
    void SetCaptionText(Text* text);

    [[nodiscard]] const DropdownStyle& Style() const noexcept { return m_Style; }
    /// Sets the look of lists opened from now on; bad sizes are reported and replaced by the limits.
    void SetStyle(const DropdownStyle& style);

    /// Opens the list (nothing when it is open, or there are no options).
    void Open();
    /// Closes the list (nothing when it is closed).
    void Close();
    [[nodiscard]] bool IsOpen() const;
    /// The rows of the open list in option order (empty when closed), for focus navigation.
    [[nodiscard]] std::vector<Button*> Rows() const;

    /// Clicks the control as the player would: opens or closes the list when interactable.
    /// Returns whether it did.
    bool Press();

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateFrame() override;

private:
    struct Row {
        Handle<Button> Control;
        Handle<Image> Background;
        Handle<Image> Mark;
    };

    void Set(int index, bool notify);
    // `index` within the options, with a warning naming the control when it was not.
    [[nodiscard]] int Clamped(int index) const;
    void ShowCaption() const;
    void MarkRows() const;
    void Pick(int index);
    // The list's canvas with the blocker, the list panel and its rows.
    void BuildList();
    SceneObject& BuildRow(SceneObject& content, int index);

    std::vector<std::string> m_Options;
    int m_Value = -1;
    DropdownEvent m_OnValueChanged;
    Handle<Text> m_CaptionText;
    DropdownStyle m_Style;
    Handle<SceneObject> m_List;
    std::vector<Row> m_Rows;
};

} // namespace engine
