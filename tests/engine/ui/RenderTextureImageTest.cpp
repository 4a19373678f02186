/*
 * Checks that an image showing a render target resizes that target to the element's size in pixels
 * and draws its texture over the element's rectangle.
 */
#include "UiFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/RenderTextureImage.h"
#include "engine/ui/UiRenderer.h"

namespace engine::test {
namespace {

/// A picture of a render target on a canvas at two pixels per unit.
class RenderTextureImageTest : public UiFixture {
protected:
    // The element is made without a picture of its own, so the RenderTextureImage accounts for the
    // single quad expected later. The target can be handed over here because member initialisers
    // run before the constructor's body.
    RenderTextureImageTest() {
        SceneObject& canvas = MakeCanvas("Canvas");
        canvas.GetComponent<Canvas>()->SetConstantScaleFactor(2.0f);
        picture = &MakeElement(canvas, "Picture", {10, 20, 150, 80}, false);
        image = &picture->AddComponent<RenderTextureImage>();
        image->SetTarget(target);
    }

    // Created at 1×1, so a size of 300×160 after a step can only come from the image: 150×80 units
    // at scale 2.
    std::shared_ptr<RenderTarget> target = RenderTarget::Create(1, 1);
    SceneObject* picture = nullptr;
    RenderTextureImage* image = nullptr;
};

TEST_F(RenderTextureImageTest, TheTargetFollowsTheElementsSizeInPixels) {
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(target->Width(), 300);
    EXPECT_EQ(target->Height(), 160);
    // A camera drawing into it gets the element's shape.
    Camera& camera = engine.CreateObject("PreviewCamera").AddComponent<Camera>();
    camera.SetTargetTexture(target);
    EXPECT_FLOAT_EQ(camera.Aspect(), 300.0f / 160.0f);

    // 60.5 × 2 is exactly 121, while 40.2 × 2 is 80.4 and must come out as the whole number 80.
    RectTransform::Of(*picture).SetSizeDelta({60.5f, 40.2f});
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(target->Width(), 121);
    EXPECT_EQ(target->Height(), 80);
}

TEST_F(RenderTextureImageTest, ItDrawsTheTargetsPictureOverItsRectangle) {
    image->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    Overlay overlay;
    UiRenderer(&overlay).Draw(overlay);
    ASSERT_EQ(overlay.QuadCount(), 1u);
    ASSERT_EQ(overlay.Batches().size(), 1u);
    EXPECT_EQ(overlay.Batches()[0].Texture, target->ColorTexture());
    // Positions are in pixels: the corner (10, 20) doubles to (20, 40), and the opposite corner
    // (160, 100) to (320, 200).
    EXPECT_EQ(overlay.Vertices()[0].Position, Vec2(20.0f, 40.0f));
    EXPECT_EQ(overlay.Vertices()[2].Position, Vec2(320.0f, 200.0f));
    EXPECT_EQ(overlay.Vertices()[0].Color, Overlay::PackColor({1.0f, 1.0f, 1.0f, 0.5f}));

    // Without a target there is nothing to show.
    image->SetTarget(nullptr);
    overlay.Clear();
    UiRenderer(&overlay).Draw(overlay);
    EXPECT_EQ(overlay.QuadCount(), 0u);
}

} // namespace
} // namespace engine::test
