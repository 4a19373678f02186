// Cost of laying out and drawing a canvas into the overlay: a grid of panels with a label each,
// upright or turned, so the turned path's cost shows next to the upright one it must not slow.
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

constexpr int COLUMNS = 20;
constexpr int ROWS = 20;

void BuildGrid(Engine& engine, float degrees) {
    SceneObject& root = engine.CreateObject("Canvas");
    RectTransform::Of(root);
    root.AddComponent<Canvas>();
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            SceneObject& panel = root.CreateChild("Panel");
            RectTransform& rect = RectTransform::Of(panel);
            rect.SetAnchors({0, 0}, {0, 0});
            rect.SetAnchoredPosition({32.0f + 60.0f * column, 20.0f + 34.0f * row});
            rect.SetSizeDelta({56, 30});
            panel.GetTransform().SetLocalEulerAngles({0, 0, degrees});
            panel.AddComponent<Image>();
            SceneObject& label = panel.CreateChild("Label");
            RectTransform::Of(label).StretchToParent(2.0f);
            Text& text = label.AddComponent<Text>();
            text.SetFontSize(14.0f);
            text.SetText(std::to_string(row * COLUMNS + column));
        }
    }
}

void BM_DrawCanvas(benchmark::State& state) {
    (void)Screen::SetSize(1280, 720);
    Engine engine;
    BuildGrid(engine, static_cast<float>(state.range(0)));
    Overlay overlay;
    UiRenderer renderer;
    renderer.Draw(overlay); // bakes the font's atlas outside the timing
    for (auto _ : state) {
        overlay.Clear();
        renderer.Draw(overlay);
        benchmark::DoNotOptimize(overlay.QuadCount());
    }
    state.SetItemsProcessed(state.iterations() * COLUMNS * ROWS);
    Screen::Reset();
}
BENCHMARK(BM_DrawCanvas)->Arg(0)->Arg(15)->ArgName("degrees");

} // namespace
