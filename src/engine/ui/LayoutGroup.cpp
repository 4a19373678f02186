/*
 * Sizes and places the children of layout groups under a canvas, in a row, a column or a grid. One
 * pass gathers the active groups and size fitters, runs the fitters from the deepest up, then
 * resolves the groups from the outermost down. A group compares its children and their
 * measurements with those kept from its last arrangement, and rearranges only when something
 * differs or a setter marked it dirty. Positions are measured from the group's top-left corner, y
 * downward, until the last step turns them into anchored positions.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr RectTransform::Axis HORIZONTAL = RectTransform::Axis::Horizontal;
constexpr RectTransform::Axis VERTICAL = RectTransform::Axis::Vertical;

struct Found {
    std::vector<std::pair<int, LayoutGroup*>> Groups;
    std::vector<std::pair<int, ContentSizeFitter*>> Fitters;
};

// Walks the tree parent first, recording components with their depth. An inactive object or a
// disabled nested canvas ends the walk there, so nothing below it is laid out; the starting
// canvas, at depth 0, is exempt from the canvas test.
void FindLayouts(SceneObject& object, int depth, Found& found) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (const Canvas* nested = object.GetComponent<Canvas>();
        nested && depth > 0 && !nested->IsActiveAndEnabled()) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) {
            continue;
        }
        if (auto* group = dynamic_cast<LayoutGroup*>(component.get())) {
            found.Groups.emplace_back(depth, group);
        } else if (auto* fitter = dynamic_cast<ContentSizeFitter*>(component.get())) {
            found.Fitters.emplace_back(depth, fitter);
        }
    }
    for (const auto& child : object.Children()) {
        FindLayouts(*child, depth + 1, found);
    }
}

} // namespace

int LayoutGroup::ResolveLayouts(Canvas& rootCanvas) {
    Found found;
    FindLayouts(rootCanvas.GetSceneObject(), 0, found);
    const auto deeperFirst = [](const auto& a, const auto& b) { return a.first > b.first; };
    // Deepest first, so a fitter runs after those below it; the stable sort keeps walk order
    // within a depth.
    std::stable_sort(found.Fitters.begin(), found.Fitters.end(), deeperFirst);
    for (const auto& [depth, fitter] : found.Fitters) {
        fitter->Fit();
    }
    const auto outerFirst = [](const auto& a, const auto& b) { return a.first < b.first; };
    // Outermost first: a group sets its children's rectangles, and a nested group then reads its
    // own rectangle as the space to fill. The other order would arrange the inner group for an
    // outdated size.
    std::stable_sort(found.Groups.begin(), found.Groups.end(), outerFirst);
    int laidOut = 0;
    for (const auto& [depth, group] : found.Groups) {
        laidOut += group->Resolve() ? 1 : 0;
    }
    return laidOut;
}

// Only the flag makes the next Resolve rearrange: padding, like the other settings, is not among
// the values ReadInputs collects for comparison.
void LayoutGroup::SetPadding(const LayoutPadding& padding) noexcept {
    m_Padding = padding;
    m_Dirty = true;
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) noexcept {
    m_ChildAlignment = alignment;
    m_Dirty = true;
}

// Measuring and arranging both use this list, so they agree on who counts. A child waiting to be
// destroyed is left out, and the others close up without it.
std::vector<SceneObject*> LayoutGroup::LayoutChildren() const {
    std::vector<SceneObject*> children;
    for (const auto& child : GetSceneObject().Children()) {
        if (!child->IsPendingDestroy() && LayoutElement::TakesPartInLayout(*child)) {
            children.push_back(child.get());
        }
    }
    return children;
}

// Flattens everything the comparison covers into one list: the group's width and height, which
// Resolve reads back at indices 0 and 1, then 14 values per child (three sizes on each axis and
// eight of placement). Two children give 30 values.
std::vector<float> LayoutGroup::ReadInputs(const std::vector<SceneObject*>& children) const {
    const Rect own = RectTransform::Of(GetSceneObject()).GetRect();
    std::vector<float> sizes{own.Width, own.Height};
    for (SceneObject* child : children) {
        for (const RectTransform::Axis axis : {HORIZONTAL, VERTICAL}) {
            const LayoutSizes s = LayoutElement::SizesOf(*child, axis);
            sizes.insert(sizes.end(), {s.Min, s.Preferred, s.Flexible});
        }
        // Where the child is now: a child moved by other code, or a new one, is placed again.
        const RectTransform& rect = RectTransform::Of(*child);
        sizes.insert(sizes.end(), {rect.AnchorMin().x, rect.AnchorMin().y, rect.AnchorMax().x,
                                   rect.AnchorMax().y, rect.AnchoredPosition().x, rect.AnchoredPosition().y,
                                   rect.SizeDelta().x, rect.SizeDelta().y});
    }
    return sizes;
}

bool LayoutGroup::Resolve() {
    const std::vector<SceneObject*> children = LayoutChildren();
    const std::vector<const SceneObject*> seen(children.begin(), children.end());
    const std::vector<float> sizes = ReadInputs(children);
    // Children compare by pointer and order, so reordering them triggers a new arrangement even
    // when the sizes match.
    if (!m_Dirty && seen == m_LastChildren && sizes == m_LastSizes) {
        return false;
    }
    const Vec2 inner(sizes[0] - m_Padding.Left - m_Padding.Right,
                     sizes[1] - m_Padding.Top - m_Padding.Bottom);
    Arrange(children, inner);
    m_Dirty = false;
    m_LastChildren = seen;
    // Read again: the children now sit where they were placed, and a stretched child that keeps
    // its own size now has the group's.
    m_LastSizes = ReadInputs(children);
    return true;
}

// Pins both anchors to the parent's top-left corner, so the size delta is the size itself, and
// offsets by the pivot because the anchored position locates the pivot. With x 10, y 20, size 100
// by 40 and a centred pivot, the position is (60, -40); y is negated because anchored positions
// grow upward.
void LayoutGroup::Place(SceneObject& child, float x, float y, float w, float h) {
    RectTransform& rect = RectTransform::Of(child);
    const Vec2 pivot = rect.Pivot();
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetSizeDelta({w, h});
    rect.SetAnchoredPosition({x + pivot.x * w, -y - (1.0f - pivot.y) * h});
}

// Reads the enum value as an index into three rows of three, so its order matters: 5 is column 2,
// row 1, giving (1, 0.5), the share of free space put before the content.
Vec2 LayoutGroup::AlignmentFraction() const noexcept {
    const int column = static_cast<int>(m_ChildAlignment) % 3;
    const int row = static_cast<int>(m_ChildAlignment) / 3;
    return {0.5f * static_cast<float>(column), 0.5f * static_cast<float>(row)};
}

// ---- horizontal and vertical ----

void LinearLayoutGroup::SetSpacing(float spacing) noexcept {
    m_Spacing = spacing;
    SetDirty();
}

void LinearLayoutGroup::SetStretchCross(bool stretch) noexcept {
    m_StretchCross = stretch;
    SetDirty();
}

// Adds the children up along the group's own axis and takes the largest across it. Preferred sizes
// 30 and 50 with spacing 10 and padding 5 on each side make 100 along the axis, but 60 across it.
// Flexible shares get no padding or gaps.
LayoutSizes LinearLayoutGroup::SizesAlong(RectTransform::Axis axis) const {
    const LayoutPadding& pad = Padding();
    const float padding = axis == HORIZONTAL ? pad.Left + pad.Right : pad.Top + pad.Bottom;
    const std::vector<SceneObject*> children = LayoutChildren();
    LayoutSizes total;
    for (const SceneObject* child : children) {
        const LayoutSizes s = LayoutElement::SizesOf(*child, axis);
        if (axis == m_Axis) {
            total.Min += s.Min;
            total.Preferred += s.Preferred;
            total.Flexible += s.Flexible;
        } else {
            total.Min = std::max(total.Min, s.Min);
            total.Preferred = std::max(total.Preferred, s.Preferred);
            total.Flexible = std::max(total.Flexible, s.Flexible);
        }
    }
    // The empty check matters: size() is unsigned, so subtracting 1 from zero would wrap to a huge
    // count.
    const float gaps =
        axis == m_Axis && !children.empty() ? m_Spacing * static_cast<float>(children.size() - 1) : 0.0f;
    total.Min += padding + gaps;
    total.Preferred += padding + gaps;
    return total;
}

void LinearLayoutGroup::Arrange(const std::vector<SceneObject*>& children, const Vec2& inner) {
    const int main = m_Axis == HORIZONTAL ? 0 : 1;
    const int cross = 1 - main;
    const RectTransform::Axis crossAxis = m_Axis == HORIZONTAL ? VERTICAL : HORIZONTAL;
    std::vector<LayoutSizes> along;
    float preferred = m_Spacing * static_cast<float>(children.empty() ? 0 : children.size() - 1);
    float flexible = 0.0f;
    float shrinkable = 0.0f;
    for (const SceneObject* child : children) {
        along.push_back(LayoutElement::SizesOf(*child, m_Axis));
        preferred += along.back().Preferred;
        flexible += along.back().Flexible;
        shrinkable += along.back().Preferred - along.back().Min;
    }
    // With 200 to fill, two children of 50 and spacing 10, 90 is left over; flexible shares 1 and
    // 2 turn them into 80 and 110.
    const float leftover = inner[main] - preferred;
    // Grow by flexible shares, or shrink each toward its min by the same fraction of its room.
    const float grow = leftover > 0.0f && flexible > 0.0f ? leftover / flexible : 0.0f;
    // Preferred 80 and 60 with minimums 40 and 20 in a space of 100 give 40 / 80 = 0.5, so sizes
    // 60 and 40. The cap at 1 stops every child at its minimum, even if the row then overflows.
    const float shrink = leftover < 0.0f && shrinkable > 0.0f ? std::min(1.0f, -leftover / shrinkable) : 0.0f;
    float used = preferred;
    if (grow > 0.0f) {
        used = inner[main];
    } else if (shrink > 0.0f) {
        used = preferred - shrink * shrinkable;
    }
    const Vec2 fraction = AlignmentFraction();
    const Vec2 start(Padding().Left, Padding().Top);
    // After growing, used equals the inner size and alignment has no effect. When the content
    // overflows, the difference is negative: centring spills over both ends, end alignment over
    // the start.
    float position = start[main] + fraction[main] * (inner[main] - used);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const LayoutSizes& s = along[i];
        const float size = s.Preferred + grow * s.Flexible - shrink * (s.Preferred - s.Min);
        const float crossSize =
            m_StretchCross ? inner[cross] : LayoutElement::SizesOf(*children[i], crossAxis).Preferred;
        const float crossPosition = start[cross] + fraction[cross] * (inner[cross] - crossSize);
        Vec2 at, extent;
        at[main] = position;
        at[cross] = crossPosition;
        extent[main] = size;
        extent[cross] = crossSize;
        Place(*children[i], at.x, at.y, extent.x, extent.y);
        position += size + m_Spacing;
    }
}

// ---- grid ----

void GridLayoutGroup::SetCellSize(const Vec2& size) noexcept {
    m_CellSize = size;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(const Vec2& spacing) noexcept {
    m_Spacing = spacing;
    SetDirty();
}

void GridLayoutGroup::SetStartCorner(Corner corner) noexcept {
    m_StartCorner = corner;
    SetDirty();
}

void GridLayoutGroup::SetStartAxis(RectTransform::Axis axis) noexcept {
    m_StartAxis = axis;
    SetDirty();
}

void GridLayoutGroup::SetConstraint(Constraint constraint, int count) noexcept {
    m_Constraint = constraint;
    // Columns divides by this count, so it is kept at 1 or more.
    m_ConstraintCount = std::max(1, count);
    SetDirty();
}

int GridLayoutGroup::Columns(int count, float innerWidth) const noexcept {
    switch (m_Constraint) {
    case Constraint::FixedColumnCount:
        return m_ConstraintCount;
    case Constraint::FixedRowCount:
        // Rounds up: 10 children in 3 rows need 4 columns.
        return std::max(1, (count + m_ConstraintCount - 1) / m_ConstraintCount);
    case Constraint::Flexible:
        break;
    }
    // The last column needs no spacing after it, so one spacing is added before dividing: width
    // 320 with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra term keeps
    // rounding from losing a column that fits exactly.
    const float fit = std::floor((innerWidth + m_Spacing.x + 1e-3f) / (m_CellSize.x + m_Spacing.x));
    return std::max(1, static_cast<int>(fit));
}

LayoutSizes GridLayoutGroup::SizesAlong(RectTransform::Axis axis) const {
    const int count = static_cast<int>(LayoutChildren().size());
    const LayoutPadding& pad = Padding();
    int cells;
    if (axis == HORIZONTAL) {
        // A flexible grid prefers a square block; a fixed one its own column count.
        cells = m_Constraint == Constraint::Flexible
                    ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))))
                    : Columns(count, 0.0f);
        if (m_Constraint == Constraint::FixedColumnCount) {
            cells = std::min(cells, count);
        }
    } else {
        // Height depends on how many columns fit the current width, so a flexible grid's width
        // must be settled before its height is measured.
        const Rect own = RectTransform::Of(GetSceneObject()).GetRect();
        const int columns = Columns(count, own.Width - pad.Left - pad.Right);
        cells = m_Constraint == Constraint::FixedRowCount ? std::min(m_ConstraintCount, count)
                                                          : (count + columns - 1) / columns;
    }
    const int i = axis == HORIZONTAL ? 0 : 1;
    const float padding = axis == HORIZONTAL ? pad.Left + pad.Right : pad.Top + pad.Bottom;
    // Without the check, zero cells would come out as minus one spacing.
    const float block =
        cells > 0 ? static_cast<float>(cells) * m_CellSize[i] + static_cast<float>(cells - 1) * m_Spacing[i]
                  : 0.0f;
    LayoutSizes sizes;
    // Flexible stays 0 and min equals preferred, so a linear group neither grows nor shrinks a
    // grid along its axis unless a LayoutElement overrides these sizes.
    sizes.Min = sizes.Preferred = padding + block;
    return sizes;
}

void GridLayoutGroup::Arrange(const std::vector<SceneObject*>& children, const Vec2& inner) {
    const int count = static_cast<int>(children.size());
    if (count == 0) {
        return;
    }
    int columns = Columns(count, inner.x);
    int rows = (count + columns - 1) / columns;
    if (m_Constraint == Constraint::FixedRowCount) {
        // The count derived from columns can fall short: 5 children in 4 fixed rows take 2
        // columns, which would give back only 3 rows.
        rows = m_ConstraintCount;
    }
    // Unused columns and rows are dropped so that alignment moves only the occupied block. As
    // count is at least 1 here, neither divisor in the loop is zero.
    columns = std::min(columns, count);
    rows = std::min(rows, count);
    const Vec2 step = m_CellSize + m_Spacing;
    const Vec2 block(static_cast<float>(columns) * step.x - m_Spacing.x,
                     static_cast<float>(rows) * step.y - m_Spacing.y);
    const Vec2 fraction = AlignmentFraction();
    const Vec2 origin = Vec2(Padding().Left, Padding().Top) + fraction * (inner - block);
    const bool fromRight = m_StartCorner == Corner::UpperRight || m_StartCorner == Corner::LowerRight;
    const bool fromBottom = m_StartCorner == Corner::LowerLeft || m_StartCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // With 3 columns, child 4 filling horizontally lands in column 1, row 1; filling
        // vertically with 2 rows, it lands in column 2, row 0.
        int column = m_StartAxis == HORIZONTAL ? i % columns : i / rows;
        int row = m_StartAxis == HORIZONTAL ? i / columns : i % rows;
        // Mirrors within the block, so a partly filled last line stays on the start corner's side:
        // with 3 columns from the right, child 3 moves from column 0 to column 2.
        column = fromRight ? columns - 1 - column : column;
        row = fromBottom ? rows - 1 - row : row;
        Place(*children[static_cast<std::size_t>(i)], origin.x + static_cast<float>(column) * step.x,
              origin.y + static_cast<float>(row) * step.y, m_CellSize.x, m_CellSize.y);
    }
}

} // namespace engine
