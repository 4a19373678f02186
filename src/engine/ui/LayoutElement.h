#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class SceneObject;

/// The sizes a layout group reads from one element along one axis, in canvas units.
struct LayoutSizes {
    float Min = 0.0f;
    float Preferred = 0.0f;
    /// Share of the space left over once every element has its preferred size (0 takes none).
    float Flexible = 0.0f;
};

/// Overrides the sizes a layout group reads from its object, or keeps the object out of layout.
/// Negative values leave a size to the object's own source (a layout group or a Text on it).
class LayoutElement : public Component {
public:
    [[nodiscard]] bool IgnoreLayout() const noexcept { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool ignore) noexcept { m_IgnoreLayout = ignore; }
    [[nodiscard]] float MinSize(RectTransform::Axis axis) const noexcept { return m_Min[Index(axis)]; }
    void SetMinSize(RectTransform::Axis axis, float size) noexcept { m_Min[Index(axis)] = size; }
    [[nodiscard]] float PreferredSize(RectTransform::Axis axis) const noexcept {
        return m_Preferred[Index(axis)];
    }
    void SetPreferredSize(RectTransform::Axis axis, float size) noexcept { m_Preferred[Index(axis)] = size; }
    [[nodiscard]] float FlexibleSize(RectTransform::Axis axis) const noexcept {
        return m_Flexible[Index(axis)];
    }
    void SetFlexibleSize(RectTransform::Axis axis, float size) noexcept { m_Flexible[Index(axis)] = size; }

    /// Whether a layout group places `object`: it is active and has no enabled LayoutElement
    /// that ignores layout.
    [[nodiscard]] static bool TakesPartInLayout(const SceneObject& object);
    /// What a layout group reads from `object` along `axis`. The object's own source is a layout
    /// group, else a Text (the size of its glyphs); an object with neither and no LayoutElement
    /// keeps its rectangle's size (min = preferred = current size, not flexible). An enabled
    /// LayoutElement's non-negative values replace the source's; preferred is at least min.
    [[nodiscard]] static LayoutSizes SizesOf(const SceneObject& object, RectTransform::Axis axis);

private:
    static constexpr int Index(RectTransform::Axis axis) noexcept {
        return axis == RectTransform::Axis::Horizontal ? 0 : 1;
    }

    bool m_IgnoreLayout = false;
    float m_Min[2] = {-1.0f, -1.0f};
    float m_Preferred[2] = {-1.0f, -1.0f};
    float m_Flexible[2] = {-1.0f, -1.0f};
};

} // namespace engine
