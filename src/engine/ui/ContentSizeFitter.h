#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Sizes its object's rectangle to its content, per axis: a Text to its glyphs, a layout group to
/// its children (LayoutElement::SizesOf). Applied by LayoutGroup::ResolveLayouts.
class ContentSizeFitter : public Component {
public:
    enum class FitMode : std::uint8_t { Unconstrained, PreferredSize };

    [[nodiscard]] FitMode HorizontalFit() const noexcept { return m_Fit[0]; }
    void SetHorizontalFit(FitMode mode) noexcept { m_Fit[0] = mode; }
    [[nodiscard]] FitMode VerticalFit() const noexcept { return m_Fit[1]; }
    void SetVerticalFit(FitMode mode) noexcept { m_Fit[1] = mode; }

    /// Sets the size of each fitted axis to the preferred size, when it differs.
    void Fit();

private:
    FitMode m_Fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

} // namespace engine
