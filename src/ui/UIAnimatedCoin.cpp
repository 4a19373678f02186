/*
 * Moves a coin toward a target and switches it off on arrival. Place sets the start and halts the
 * coin, Init sets the target and starts it, so Place has to come first. The position is kept in
 * screen pixels and converted at each move.
 */
#include "ui/UIAnimatedCoin.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace bulwark {

void UIAnimatedCoin::Init(const engine::Vec3& target, std::int32_t addAmount) {
    m_TargetPosition = target;
    m_AddAmount = addAmount;
    m_ShouldMove = true;
}

void UIAnimatedCoin::Place(const engine::Vec3& position) {
    m_Position = position;
    m_ShouldMove = false;
    ApplyPosition();
}

void UIAnimatedCoin::OnFrame() {
    if (!m_ShouldMove) {
        return;
    }
    // Covers a share of the remaining way, so the coin slows as it nears: at speed 5, a 0.02
    // second frame covers a tenth. The upper limit keeps a long frame from overshooting.
    const float share = std::clamp(engine::Time::UnscaledDeltaTime() * m_Speed, 0.0f, 1.0f);
    m_Position += (m_TargetPosition - m_Position) * share;
    ApplyPosition();
    if (glm::length(m_TargetPosition - m_Position) < ARRIVAL_DISTANCE) {
        m_ShouldMove = false;
        for (const auto& arrived : ArrivedToTarget) {
            arrived();
        }
        GetSceneObject().SetActive(false);
    }
}

void UIAnimatedCoin::ApplyPosition() {
    // Screen pixels to the parent's canvas units, from the parent's bottom-left corner.
    engine::SceneObject* parent = GetSceneObject().Parent();
    engine::RectTransform& rect = engine::RectTransform::Of(GetSceneObject());
    if (parent == nullptr) {
        rect.SetAnchoredPosition({m_Position.x, m_Position.y});
        return;
    }
    engine::RectTransform& layer = engine::RectTransform::Of(*parent);
    const engine::Rect screen = layer.ScreenRect();
    const engine::Rect local = layer.GetRect();
    // A parent 1920 pixels and 960 units wide gives 0.5, so 200 pixels from its left edge become
    // 100 units.
    const float scale = screen.Width > 0.0f ? local.Width / screen.Width : 1.0f;
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetAnchoredPosition({(m_Position.x - screen.X) * scale, (m_Position.y - screen.Y) * scale});
}

} // namespace bulwark
