#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;

/// Canvas units kept free inside a layout group's rectangle.
struct LayoutPadding {
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
};

/// Places the children of its object (those that take part in layout, in child order) inside its
/// rectangle. A group is dirty when a setter ran or when what it reads changed since it last laid
/// out: its own size, which children take part, their sizes, or where they sit. The UI tree
/// resolves a canvas's layouts each time it lays the canvas out for drawing or pointer hits; only
/// dirty groups write. Children are given top-left point anchors; their pivots are kept.
class LayoutGroup : public Component {
public:
    [[nodiscard]] const LayoutPadding& Padding() const noexcept { return m_Padding; }
    void SetPadding(const LayoutPadding& padding) noexcept;
    /// Where the children's block sits when it is smaller than the padded rectangle.
    [[nodiscard]] TextAnchor ChildAlignment() const noexcept { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor alignment) noexcept;

    /// The group's own sizes: what its children need, padding included.
    [[nodiscard]] virtual LayoutSizes SizesAlong(RectTransform::Axis axis) const = 0;
    /// Forces the next resolve to lay the children out again.
    void SetDirty() noexcept { m_Dirty = true; }

    /// Under the active objects of `rootCanvas`: fits content-sized elements (deepest first, so
    /// outer ones see their children's new sizes), then lays out the dirty groups (outermost
    /// first, so inner ones see the size they were given). Returns how many groups laid out.
    static int ResolveLayouts(Canvas& rootCanvas);

protected:
    /// The children that take part in layout, in order.
    [[nodiscard]] std::vector<SceneObject*> LayoutChildren() const;
    /// Lays one child at (x, y) from the group's top-left corner, size (w, h), canvas units.
    static void Place(SceneObject& child, float x, float y, float w, float h);
    /// Fraction 0..1 of the free space before the block, per axis (x from the left, y from the top).
    [[nodiscard]] Vec2 AlignmentFraction() const noexcept;
    /// Places the children inside `inner` (the size of the padded rectangle).
    virtual void Arrange(const std::vector<SceneObject*>& children, const Vec2& inner) = 0;

    void OnEnable() override { m_Dirty = true; }

private:
    // Lays out when dirty or when what it reads changed; true when it laid out.
    bool Resolve();
    // Its own size, then per child the min, preferred and flexible sizes of each axis and its
    // anchors, position and size delta.
    [[nodiscard]] std::vector<float> ReadInputs(const std::vector<SceneObject*>& children) const;

    LayoutPadding m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    bool m_Dirty = true;
    std::vector<const SceneObject*> m_LastChildren;
    std::vector<float> m_LastSizes;
};

/// Children in a row (horizontal) or a column (vertical), `Spacing` apart. Along the axis each
/// child gets its preferred size, plus a share of the leftover space by its flexible size, or,
/// when the row does not fit, shrinks toward its min size. Across the axis each child takes its
/// preferred size, or the whole padded size when StretchCross is on.
class LinearLayoutGroup : public LayoutGroup {
public:
    [[nodiscard]] float Spacing() const noexcept { return m_Spacing; }
    void SetSpacing(float spacing) noexcept;
    [[nodiscard]] bool StretchCross() const noexcept { return m_StretchCross; }
    void SetStretchCross(bool stretch) noexcept;

    [[nodiscard]] LayoutSizes SizesAlong(RectTransform::Axis axis) const override;

protected:
    explicit LinearLayoutGroup(RectTransform::Axis axis) noexcept : m_Axis(axis) {}
    void Arrange(const std::vector<SceneObject*>& children, const Vec2& inner) override;

private:
    RectTransform::Axis m_Axis;
    float m_Spacing = 0.0f;
    bool m_StretchCross = false;
};

/// Children left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() noexcept : LinearLayoutGroup(RectTransform::Axis::Horizontal) {}
};

/// Children top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() noexcept : LinearLayoutGroup(RectTransform::Axis::Vertical) {}
};

/// Children in equal cells, filled from a start corner along a start axis and wrapping to the
/// next row (or column). The column count comes from the width (Flexible), or is fixed, or
/// follows from a fixed row count.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner : std::uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Constraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

    [[nodiscard]] const Vec2& CellSize() const noexcept { return m_CellSize; }
    void SetCellSize(const Vec2& size) noexcept;
    [[nodiscard]] const Vec2& Spacing() const noexcept { return m_Spacing; }
    void SetSpacing(const Vec2& spacing) noexcept;
    [[nodiscard]] Corner StartCorner() const noexcept { return m_StartCorner; }
    void SetStartCorner(Corner corner) noexcept;
    /// Horizontal fills a row before the next; Vertical a column.
    [[nodiscard]] RectTransform::Axis StartAxis() const noexcept { return m_StartAxis; }
    void SetStartAxis(RectTransform::Axis axis) noexcept;
    [[nodiscard]] Constraint GetConstraint() const noexcept { return m_Constraint; }
    [[nodiscard]] int ConstraintCount() const noexcept { return m_ConstraintCount; }
    /// `count` columns or rows for the fixed constraints [Limit: >= 1; smaller counts are 1].
    void SetConstraint(Constraint constraint, int count = 1) noexcept;

    [[nodiscard]] LayoutSizes SizesAlong(RectTransform::Axis axis) const override;

protected:
    void Arrange(const std::vector<SceneObject*>& children, const Vec2& inner) override;

private:
    // Columns for `count` children in a padded width of `innerWidth`.
    [[nodiscard]] int Columns(int count, float innerWidth) const noexcept;

    Vec2 m_CellSize{100.0f, 100.0f};
    Vec2 m_Spacing{0.0f, 0.0f};
    Corner m_StartCorner = Corner::UpperLeft;
    RectTransform::Axis m_StartAxis = RectTransform::Axis::Horizontal;
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 1;
};

} // namespace engine
