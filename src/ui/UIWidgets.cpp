#include "ui/UIWidgets.h"

#include "ui/UILocalizedText.h"
#include "ui/UIPlainMoneyCounter.h"

#include "engine/render/Texture.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace bulwark::widgets {

namespace {

engine::Vec4 ButtonColor(ButtonStyle style) {
    switch (style) {
    case ButtonStyle::Primary:
        return UITheme::ACCENT;
    case ButtonStyle::Danger:
        return UITheme::DANGER;
    case ButtonStyle::Secondary:
        break;
    }
    return UITheme::SECONDARY;
}

// The coin picture: a bright face inside a darker embossed ring, with a soft edge.
constexpr int COIN_TEXELS = 64;
constexpr float COIN_RING_RADIUS = 0.74f; ///< of the coin's radius
constexpr float COIN_RING_WIDTH = 0.08f;
constexpr float COIN_RIM_SHADE = 0.80f;
constexpr float COIN_RING_SHADE = 0.60f;

std::shared_ptr<const engine::Texture> MakeCoinTexture() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(COIN_TEXELS * COIN_TEXELS * 4));
    const float radius = COIN_TEXELS * 0.5f;
    for (int y = 0; y < COIN_TEXELS; ++y) {
        for (int x = 0; x < COIN_TEXELS; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - radius) / radius;
            const float dy = (static_cast<float>(y) + 0.5f - radius) / radius;
            const float distance = std::sqrt(dx * dx + dy * dy);
            const float coverage = std::clamp((1.0f - distance) * radius, 0.0f, 1.0f);
            float shade = distance > COIN_RING_RADIUS + COIN_RING_WIDTH ? COIN_RIM_SHADE : 1.0f;
            if (std::abs(distance - COIN_RING_RADIUS) < COIN_RING_WIDTH * 0.5f) {
                shade = COIN_RING_SHADE;
            }
            const auto value = static_cast<std::uint8_t>(std::lround(shade * 255.0f));
            const std::size_t at = static_cast<std::size_t>((y * COIN_TEXELS + x) * 4);
            rgba[at] = value;
            rgba[at + 1] = value;
            rgba[at + 2] = value;
            rgba[at + 3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return engine::Texture::Create(COIN_TEXELS, COIN_TEXELS, rgba);
}

} // namespace

engine::Canvas& RootCanvas(engine::SceneObject& object, int sortingOrder) {
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution(engine::Canvas::DEFAULT_REFERENCE_RESOLUTION);
    return canvas;
}

engine::SceneObject& Element(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size) {
    engine::SceneObject& object = parent.CreateChild(std::string(name));
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

engine::SceneObject& Stretched(engine::SceneObject& parent, std::string_view name, float inset) {
    engine::SceneObject& object = parent.CreateChild(std::string(name));
    engine::RectTransform::Of(object).StretchToParent(inset);
    return object;
}

engine::Image& Fill(engine::SceneObject& object, const engine::Vec4& color, bool raycast) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return image;
}

engine::Text& Label(engine::SceneObject& object, float size, engine::TextAnchor alignment, const engine::Vec4& color) {
    auto& text = object.AddComponent<engine::Text>();
    text.SetFontSize(size);
    text.SetAlignment(alignment);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    text.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    return text;
}

UILocalizedText& LocalizedLabel(engine::SceneObject& object, std::string key, float size,
                                engine::TextAnchor alignment, const engine::Vec4& color) {
    engine::Text& text = Label(object, size, alignment, color);
    auto& localized = object.AddComponent<UILocalizedText>();
    localized.m_Text = &text;
    localized.SetKey(std::move(key));
    return localized;
}

engine::SceneObject& Panel(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size) {
    engine::SceneObject& panel = Element(parent, name, anchor, position, size);
    Fill(panel, UITheme::PANEL_BORDER, true);
    engine::SceneObject& inside = Stretched(panel, "Inside", UITheme::BORDER);
    Fill(inside, UITheme::PANEL);
    return panel;
}

engine::SceneObject& ScreenBlocker(engine::SceneObject& parent, std::string_view name) {
    engine::SceneObject& blocker = Stretched(parent, name);
    Fill(blocker, UITheme::SCREEN_DIM, true);
    return blocker;
}

engine::Button& TextButton(engine::SceneObject& parent, std::string_view name, std::string key, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, ButtonStyle style) {
    engine::SceneObject& object = Element(parent, name, anchor, position, size);
    engine::Image& background = Fill(object, ButtonColor(style), true);
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&background);
    button.SetColors(UITheme::BUTTON_COLORS);
    engine::SceneObject& caption = Stretched(object, "Label", UITheme::SPACING * 0.5f);
    const engine::Vec4 textColor = style == ButtonStyle::Primary ? UITheme::ACCENT_TEXT : UITheme::TEXT;
    LocalizedLabel(caption, std::move(key), UITheme::BUTTON_TEXT_SIZE, engine::TextAnchor::MiddleCenter, textColor);
    return button;
}

engine::Sprite CoinSprite() {
    static const std::shared_ptr<const engine::Texture> texture = MakeCoinTexture();
    return engine::Sprite::FromTexture(texture);
}

engine::SceneObject& MoneyCounter(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor,
                                  engine::Vec2 position) {
    constexpr engine::Vec2 SIZE{230.0f, 64.0f};
    constexpr float COIN_SIZE = 44.0f;
    engine::SceneObject& counter = Element(parent, name, anchor, position, SIZE);
    Fill(counter, UITheme::BAR_BACKGROUND);

    engine::SceneObject& coin = Element(counter, "Coin", {0.0f, 0.5f}, {UITheme::SPACING, 0.0f}, {COIN_SIZE, COIN_SIZE});
    Fill(coin, UITheme::COIN).SetSprite(CoinSprite());

    // Stretched between the coin and the right edge.
    constexpr float LEFT = UITheme::SPACING * 2.0f + COIN_SIZE;
    constexpr float RIGHT = UITheme::SPACING;
    engine::SceneObject& amount = Stretched(counter, "Amount");
    engine::RectTransform& amountRect = engine::RectTransform::Of(amount);
    amountRect.SetSizeDelta({-(LEFT + RIGHT), 0.0f});
    amountRect.SetAnchoredPosition({(LEFT - RIGHT) * 0.5f, 0.0f});
    engine::Text& text = Label(amount, UITheme::HEADING_SIZE, engine::TextAnchor::MiddleLeft, UITheme::COIN);
    auto& money = counter.AddComponent<UIPlainMoneyCounter>();
    money.m_CoinText = &text;
    money.m_Prefix.clear();
    return counter;
}

} // namespace bulwark::widgets
