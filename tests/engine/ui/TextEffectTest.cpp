/*
 * Checks the extra quads that shadow and outline effects add to a text. The fixture builds a label
 * with a single glyph, so each effect copy is one quad and its offset can be measured against the
 * text's own quad, which is drawn last. Expected distances are doubled because the canvas has a
 * scale factor of 2.
 */
#include "UiFixture.h"

#include "engine/render/Font.h"
#include "engine/render/Overlay.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

namespace engine::test {
namespace {

/// One glyph of text on a canvas at two pixels per unit.
class TextEffectTest : public UiFixture {
protected:
    void SetUp() override {
        font = Font::Default();
        // Skipping in SetUp keeps the test body from running, so the tests may use `text` and
        // `label` unchecked.
        if (!font) {
            GTEST_SKIP() << "no TrueType font installed";
        }
        SceneObject& canvas = MakeCanvas("Canvas");
        canvas.GetComponent<Canvas>()->SetConstantScaleFactor(2.0f);
        label = &MakeElement(canvas, "Label", {100, 100, 200, 50}, false);
        text = &label->AddComponent<Text>();
        text->SetFont(font);
        text->SetFontSize(20.0f);
        text->SetText("x");
        text->SetColor({1, 1, 1, 1});
    }
    const std::vector<OverlayVertex>& Draw() {
        overlay.Clear();
        UiRenderer(&overlay).Draw(overlay);
        return overlay.Vertices();
    }

    std::shared_ptr<Font> font;
    SceneObject* label = nullptr;
    Text* text = nullptr;
    Overlay overlay;
};

TEST_F(TextEffectTest, AShadowDrawsUnderTheTextMovedByItsDistanceInCanvasUnits) {
    Shadow& shadow = label->AddComponent<Shadow>();
    // The shadow's own alpha, the text's and the group's multiply: 0.5 * 1 * 0.5 = 0.25.
    shadow.SetEffectColor({0, 0, 0, 0.5f});
    shadow.SetEffectDistance({2, -3});
    label->Parent()->AddComponent<CanvasGroup>().SetAlpha(0.5f);
    const auto& v = Draw();
    ASSERT_EQ(overlay.QuadCount(), 2u);
    EXPECT_EQ(v[0].Position - v[4].Position, Vec2(4, -6)) << "the shadow first, two pixels per unit";
    EXPECT_EQ(v[0].Color, Overlay::PackColor({0, 0, 0, 0.25f})) << "its alpha follows the text's";
    EXPECT_EQ(v[4].Color, Overlay::PackColor({1, 1, 1, 0.5f}));

    text->SetAlpha(0.0f);
    Draw();
    EXPECT_EQ(overlay.QuadCount(), 0u) << "an invisible text casts no shadow";
    // The text is made visible again so that the one quad left below can be told apart from the
    // empty draw above.
    text->SetAlpha(1.0f);
    shadow.SetEnabled(false);
    Draw();
    EXPECT_EQ(overlay.QuadCount(), 1u) << "a disabled effect draws nothing";
}

TEST_F(TextEffectTest, AnOutlineSurroundsTheTextAndEffectsStackInTheOrderAdded) {
    label->AddComponent<Shadow>().SetEffectDistance({0, -4});
    Outline& outline = label->AddComponent<Outline>();
    outline.SetEffectColor({1, 0, 0, 1});
    outline.SetEffectDistance({1, 1});
    outline.SetEffectDistance({NAN, 1});
    EXPECT_EQ(outline.EffectDistance(), Vec2(1, 1)) << "a non-finite distance is ignored";
    const auto& v = Draw();
    // Effects do not copy each other: 1 + 8 + 1 quads, with no outline around the shadow. The text
    // is therefore quad 9, starting at vertex 36.
    ASSERT_EQ(overlay.QuadCount(), 10u) << "shadow, eight outline copies, the text";
    const Vec2 glyph = v[36].Position;
    EXPECT_EQ(v[0].Position - glyph, Vec2(0, -8));
    Vec2 sum(0.0f);
    for (std::size_t quad = 1; quad <= 8; ++quad) {
        const Vec2 offset = v[quad * 4].Position - glyph;
        // A distance of (1, 1) is 2 pixels per axis, so straight copies lie 2 pixels away and
        // diagonal ones 2 * sqrt(2), about 2.83.
        EXPECT_LE(glm::length(offset), 2.0f * std::sqrt(2.0f) + 1e-3f);
        EXPECT_GE(glm::length(offset), 2.0f - 1e-3f);
        EXPECT_EQ(v[quad * 4].Color, Overlay::PackColor({1, 0, 0, 1}));
        sum += offset;
    }
    // Opposite copies cancel out; a missing or doubled side would leave a remainder.
    EXPECT_EQ(sum, Vec2(0.0f)) << "all around the glyph";
}

} // namespace
} // namespace engine::test
