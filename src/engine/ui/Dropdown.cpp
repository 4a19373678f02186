/*
 * Runs a selection control whose list exists only while it is open: opening builds a separate
 * canvas with a blocker, a panel and one button per option, and closing destroys it. SetValue and
 * clicks on rows share one path, which stores the index, then updates the caption and the row
 * marks, and calls the listeners last. Row i stands for option i, so replacing the options closes
 * the list first and builds it anew. The list, its rows and the caption are held through handles,
 * because they can be destroyed independently of the control.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Width of the bar marking the selected row, and how far it stays off the row's top and bottom.
constexpr float MARK_WIDTH = 6.0f;
constexpr float MARK_MARGIN = 10.0f;

// A child of `parent` with a point anchor at the parent's bottom-left corner.
RectTransform& Placed(SceneObject& parent, std::string name, const Vec2& pivot, const Vec2& position,
                      const Vec2& size) {
    RectTransform& transform = RectTransform::Of(parent.CreateChild(std::move(name)));
    transform.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    transform.SetPivot(pivot);
    transform.SetAnchoredPosition(position);
    transform.SetSizeDelta(size);
    return transform;
}

Image& Background(SceneObject& object, const Vec4& color, const Sprite& sprite) {
    Image& image = object.AddComponent<Image>();
    image.SetColor(color);
    image.SetSprite(sprite);
    return image;
}

} // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
    const bool wasOpen = IsOpen();
    // Closed before the options change, because the rows and their click listeners carry indices
    // into the old options.
    Close();
    m_Options = std::move(options);
    const int count = static_cast<int>(m_Options.size());
    // With value 4 and three new options the value becomes 2; coming from -1 it becomes 0, so the
    // first option is selected as soon as there is one.
    const int value = count == 0 ? -1 : std::clamp(m_Value, 0, count - 1);
    if (value != m_Value) {
        m_Value = value;
        m_OnValueChanged.Invoke(value);
    }
    // Refreshed even when the index stayed the same, since the text behind it may be different
    // now.
    ShowCaption();
    if (wasOpen) {
        Open();
    }
}

void Dropdown::SetValue(int index) {
    Set(Clamped(index), true);
}

void Dropdown::SetValueWithoutNotify(int index) {
    Set(Clamped(index), false);
}

int Dropdown::Clamped(int index) const {
    const int count = static_cast<int>(m_Options.size());
    if (count == 0) {
        Log::Warning("Dropdown '{}': option {} does not exist (there are no options)",
                     GetSceneObject().Name(), index);
        return -1;
    }
    if (index < 0 || index >= count) {
        const int clamped = std::clamp(index, 0, count - 1);
        Log::Warning("Dropdown '{}': option {} does not exist ({} options); {} is used",
                     GetSceneObject().Name(), index, count, clamped);
        return clamped;
    }
    return index;
}

void Dropdown::Set(int index, bool notify) {
    // Choosing the current option again calls no listener; Pick still closes the list afterwards.
    if (index == m_Value) {
        return;
    }
    m_Value = index;
    ShowCaption();
    MarkRows();
    if (notify) {
        m_OnValueChanged.Invoke(index);
    }
}

void Dropdown::SetCaptionText(Text* text) {
    m_CaptionText = text;
    ShowCaption();
}

void Dropdown::ShowCaption() const {
    if (Text* caption = m_CaptionText.Get()) {
        // m_Value is either -1 or a valid index, which SetOptions and Clamped ensure, so the
        // lookup needs no range test.
        caption->SetText(m_Value < 0 ? std::string() : m_Options[static_cast<std::size_t>(m_Value)]);
    }
}

void Dropdown::SetStyle(const DropdownStyle& style) {
    m_Style = style;
    const std::string& name = GetSceneObject().Name();
    // The negated comparison also catches NaN, for which a plain `< MIN_ROW_HEIGHT` would be
    // false.
    if (!(m_Style.RowHeight >= MIN_ROW_HEIGHT)) {
        Log::Warning("Dropdown '{}': row height {} is below {}; {} is used", name, m_Style.RowHeight,
                     MIN_ROW_HEIGHT, MIN_ROW_HEIGHT);
        m_Style.RowHeight = MIN_ROW_HEIGHT;
    }
    if (m_Style.MaxVisibleRows < 1) {
        Log::Warning("Dropdown '{}': max visible rows {} is below 1; 1 is used", name,
                     m_Style.MaxVisibleRows);
        m_Style.MaxVisibleRows = 1;
    }
    if (!(m_Style.ListGap >= 0.0f) || !std::isfinite(m_Style.ListGap)) {
        Log::Warning("Dropdown '{}': list gap {} is not a size >= 0; 0 is used", name, m_Style.ListGap);
        m_Style.ListGap = 0.0f;
    }
    if (!(m_Style.FontSize > 0.0f) || !std::isfinite(m_Style.FontSize)) {
        const float fallback = DropdownStyle{}.FontSize;
        Log::Warning("Dropdown '{}': font size {} is not a size > 0; {} is used", name, m_Style.FontSize,
                     fallback);
        m_Style.FontSize = fallback;
    }
}

bool Dropdown::IsOpen() const {
    const SceneObject* list = m_List.Get();
    // A list marked for destruction counts as closed, even while its handle still resolves.
    return list && !list->IsPendingDestroy();
}

void Dropdown::Open() {
    if (IsOpen() || m_Options.empty()) {
        return;
    }
    BuildList();
}

void Dropdown::Close() {
    if (SceneObject* list = m_List.Get()) {
        Engine::Get().Destroy(*list);
    }
    // Forgotten at once, so Open can build a new list right after Close without regard to the one
    // being destroyed.
    m_List = nullptr;
    m_Rows.clear();
}

std::vector<Button*> Dropdown::Rows() const {
    std::vector<Button*> rows;
    if (IsOpen()) {
        for (const Row& row : m_Rows) {
            if (Button* button = row.Control.Get()) {
                rows.push_back(button);
            }
        }
    }
    return rows;
}

bool Dropdown::Press() {
    if (!IsInteractable()) {
        return false;
    }
    // The result says that the press was accepted, not that a list is showing: without options
    // Open does nothing and the result is still true.
    if (IsOpen()) {
        Close();
    } else {
        Open();
    }
    return true;
}

void Dropdown::OnPointerClick(PointerEventData&) {
    (void)Press();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Close();
}

void Dropdown::OnDestroy() {
    // The list is a root object of the scene, not a child of the control, so it would stay behind
    // if it were not closed here.
    Close();
}

void Dropdown::OnLateFrame() {
    Selectable::OnLateFrame();
    // Canvas groups and canvases change without telling anyone: a list whose control can no
    // longer be used, or is no longer shown, goes.
    if (IsOpen()) {
        const Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
        if (!IsInteractable() || !canvas || !canvas->IsShown()) {
            Close();
        }
    }
}

void Dropdown::Pick(int index) {
    // The listeners run while the list is still open. Closing comes last, so it also removes a
    // list that a listener caused to be rebuilt through SetOptions.
    SetValue(index);
    Close();
}

void Dropdown::MarkRows() const {
    // Does nothing after Close, which empties m_Rows. Relies on the rows being stored in option
    // order.
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        const bool selected = static_cast<int>(i) == m_Value;
        if (Image* background = m_Rows[i].Background.Get()) {
            background->SetColor(selected ? m_Style.SelectedRowColor : m_Style.RowColor);
        }
        if (Image* mark = m_Rows[i].Mark.Get()) {
            mark->SetEnabled(selected);
        }
    }
}

void Dropdown::BuildList() {
    Canvas* own = GetSceneObject().GetComponentInParent<Canvas>();
    const RectTransform* control = GetSceneObject().GetComponent<RectTransform>();
    // Checked before anything is created, so a refused opening leaves no objects behind and IsOpen
    // stays false.
    if (!own || !control) {
        Log::Warning("Dropdown '{}': not on a RectTransform under a Canvas; the list does not open",
                     GetSceneObject().Name());
        return;
    }
    // The list's canvas has the control's root canvas's units, so its sizes read the same.
    const float scale = own->RootCanvas().ScaleFactor();
    SceneObject& root = GetSceneObject().GetScene().CreateObject("Dropdown List");
    m_List = &root;
    RectTransform::Of(root);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    canvas.SetConstantScaleFactor(scale);
    canvas.SetSortingOrder(LIST_SORTING_ORDER);
    const Rect area = canvas.CanvasRect();

    // Created before the panel, which therefore lies over it: clicks on rows reach the rows, and
    // clicks elsewhere end here.
    SceneObject& blocker = root.CreateChild("Blocker");
    RectTransform::Of(blocker).StretchToParent();
    (void)Background(blocker, Vec4(0.0f), Sprite{});
    Button& closer = blocker.AddComponent<Button>();
    closer.SetTransition(SelectableTransition::None);
    (void)closer.OnClick().AddListener(
        [self = Handle<Dropdown>(this)] {
            // The listener holds a handle, so a click that arrives after the control is gone does
            // nothing.
            if (Dropdown* dropdown = self.Get()) {
                dropdown->Close();
            }
        },
        "Dropdown.Close");

    // Below the control when the whole list fits there or there is more room below than above;
    // a list taller than its side's room is shortened (it scrolls).
    const Rect screen = control->ScreenRect();
    // Converts pixels to canvas units: at scale 2 a control 400 pixels wide gets a list 200 units
    // wide.
    const Rect at{screen.X / scale, screen.Y / scale, screen.Width / scale, screen.Height / scale};
    const int count = static_cast<int>(m_Options.size());
    const int visible = std::min(count, m_Style.MaxVisibleRows);
    // Y grows upwards, so the room below runs from the canvas's bottom edge to the control's
    // bottom edge, less the gap.
    const float roomBelow = at.Y - area.Y - m_Style.ListGap;
    const float roomAbove = area.YMax() - at.YMax() - m_Style.ListGap;
    const float wanted = static_cast<float>(visible) * m_Style.RowHeight;
    const bool below = wanted <= roomBelow || roomBelow >= roomAbove;
    // Eight options with five visible rows of 56 want 280 units. With 200 free below and 150
    // above, the list goes below and is 200 high. One row is the least height, even where there is
    // less room.
    const float height = std::max(m_Style.RowHeight, std::min(wanted, below ? roomBelow : roomAbove));
    // Compared with the height of all options, so a panel shortened for lack of room scrolls too,
    // not just one with more than MaxVisibleRows options.
    const bool scrolls = height < static_cast<float>(count) * m_Style.RowHeight;

    // The pivot sits on the edge facing the control, so the panel extends away from it whatever
    // its height.
    RectTransform& panel =
        below ? Placed(root, "List", {0.0f, 1.0f}, {at.X, at.Y - m_Style.ListGap}, {at.Width, height})
              : Placed(root, "List", {0.0f, 0.0f}, {at.X, at.YMax() + m_Style.ListGap}, {at.Width, height});
    SceneObject& list = panel.GetSceneObject();
    (void)Background(list, m_Style.ListColor, m_Style.Background);

    SceneObject& content = list.CreateChild("Content");
    RectTransform& contentRect = RectTransform::Of(content);
    // Tied to the panel's top edge across its full width, so a positive vertical offset moves
    // later rows into view.
    contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect.SetPivot({0.5f, 1.0f});
    contentRect.SetSizeDelta({0.0f, static_cast<float>(count) * m_Style.RowHeight});
    VerticalLayoutGroup& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.SetStretchCross(true);
    if (scrolls) {
        list.AddComponent<RectMask>();
        ScrollRect& scroll = list.AddComponent<ScrollRect>();
        scroll.SetContent(&contentRect);
        scroll.SetHorizontal(false);
        scroll.SetMovement(ScrollMovement::Clamped);
        // The selected row shows, at the top where the list goes on far enough.
        const float shown = std::floor(height / m_Style.RowHeight);
        const float lastTop = static_cast<float>(count) - shown;
        // Eight rows of 56 in a panel 200 high show 3 whole rows, so the last top row is 5. Value
        // 6 is held to 5, an offset of 280, which the limit below cuts to 448 - 200 = 248, where
        // the content's end meets the panel's.
        const float top = std::clamp(static_cast<float>(m_Value), 0.0f, std::max(0.0f, lastTop));
        contentRect.SetAnchoredPosition(
            {0.0f,
             std::min(top * m_Style.RowHeight, static_cast<float>(count) * m_Style.RowHeight - height)});
    }

    for (int i = 0; i < count; ++i) {
        SceneObject& row = BuildRow(content, i);
        // Pushed in option order, which MarkRows and Rows depend on. The lookup needs the child
        // that BuildRow names "Mark".
        m_Rows.push_back(
            {row.GetComponent<Button>(), row.GetComponent<Image>(), row.Find("Mark")->GetComponent<Image>()});
    }
    MarkRows();
}

SceneObject& Dropdown::BuildRow(SceneObject& content, int index) {
    const std::string& option = m_Options[static_cast<std::size_t>(index)];
    SceneObject& row = content.CreateChild(fmt::format("Item {}: {}", index, option));
    RectTransform::Of(row);
    LayoutElement& element = row.AddComponent<LayoutElement>();
    // Minimum and preferred height are equal, to match the row height from which BuildList
    // computes the content's size and the scroll offset.
    element.SetMinSize(RectTransform::Axis::Vertical, m_Style.RowHeight);
    element.SetPreferredSize(RectTransform::Axis::Vertical, m_Style.RowHeight);
    (void)Background(row, m_Style.RowColor, m_Style.Background);
    Button& button = row.AddComponent<Button>();
    (void)button.OnClick().AddListener(
        [self = Handle<Dropdown>(this), index] {
            // The captured index stays right for the life of the row, because SetOptions closes
            // the list before it replaces the options.
            if (Dropdown* dropdown = self.Get()) {
                dropdown->Pick(index);
            }
        },
        fmt::format("Dropdown.Select {}", index));

    SceneObject& mark = row.CreateChild("Mark");
    RectTransform& markRect = RectTransform::Of(mark);
    markRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    markRect.SetPivot({0.0f, 0.5f});
    // The height is relative to the row: a row of 56 gives a bar of 56 - 20 = 36.
    markRect.SetSizeDelta({MARK_WIDTH, -2.0f * MARK_MARGIN});
    Image& markImage = Background(mark, m_Style.MarkColor, Sprite{});
    // The mark and the label take no hits, so a click on either goes to the row's own image and
    // button.
    markImage.SetRaycastTarget(false);

    SceneObject& label = row.CreateChild("Label");
    RectTransform& labelRect = RectTransform::Of(label);
    labelRect.StretchToParent();
    labelRect.SetSizeDelta({-2.0f * m_Style.TextInset, 0.0f});
    Text& text = label.AddComponent<Text>();
    text.SetText(option);
    text.SetFontSize(m_Style.FontSize);
    text.SetColor(m_Style.TextColor);
    text.SetAlignment(TextAnchor::MiddleLeft);
    text.SetFont(m_Style.Font);
    text.SetRaycastTarget(false);
    return row;
}

} // namespace engine
