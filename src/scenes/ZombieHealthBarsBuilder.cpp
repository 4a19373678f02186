#include "scenes/ZombieHealthBarsBuilder.h"

#include "ui/UIDynamicGradualFillBar.h"
#include "ui/UITheme.h"
#include "ui/UIWidgets.h"
#include "ui/UIZombieHealthBar.h"
#include "ui/ZombieHealthBarController.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <fmt/format.h>

namespace bulwark {
namespace {

using engine::Vec2;

// Enough for a wave's front rank; the controller hands the idlest bar to the next hurt enemy.
constexpr int HEALTH_BAR_COUNT = 10;
// A slim bar over a head, canvas units of the 1280 x 720 reference; its border frames the fill.
constexpr Vec2 BAR_SIZE{72.0f, 10.0f};
constexpr float BAR_BORDER = 2.0f;
// Under the play HUD (sorting order 5): crosshairs and buttons stay on top of the bars.
constexpr int SORTING_ORDER = 4;

engine::Image& FilledBar(engine::SceneObject& parent, std::string_view name, const engine::Vec4& colour) {
    engine::SceneObject& object = widgets::Stretched(parent, name, BAR_BORDER);
    engine::Image& image = widgets::Fill(object, colour);
    image.SetType(engine::ImageType::Filled);
    image.SetFillMethod(engine::FillMethod::Horizontal);
    return image;
}

} // namespace

void BuildZombieHealthBars(engine::Scene& scene, engine::Camera& playerCamera) {
    engine::SceneObject& root = scene.CreateObject(ZOMBIE_HEALTH_BARS_OBJECT);
    engine::Canvas& canvas = widgets::RootCanvas(root, SORTING_ORDER);
    auto& controller = root.AddComponent<ZombieHealthBarController>();
    for (int i = 0; i < HEALTH_BAR_COUNT; ++i) {
        engine::SceneObject& element = widgets::Element(root, fmt::format("ZombieHealthBar{}", i), Vec2(0.5f),
                                                        UIZombieHealthBar::defaultPosition, BAR_SIZE);
        engine::SceneObject& barObject = widgets::Stretched(element, "Bar");
        auto& fillbar = barObject.AddComponent<UIDynamicGradualFillBar>();
        fillbar.m_Background = &widgets::Fill(barObject, UITheme::BAR_BACKGROUND);
        // The loss shows light behind the fill and shrinks to it.
        fillbar.m_NegativeProjectionFillBar = &FilledBar(barObject, "Loss", UITheme::TEXT);
        fillbar.m_FillBar = &FilledBar(barObject, "Fill", UITheme::HEALTH_BAR_GREEN);

        auto& bar = element.AddComponent<UIZombieHealthBar>();
        bar.fillbar = &fillbar;
        bar.FPSCamera = &playerCamera;
        bar.healthBarCanvas = &canvas;
        controller.zombieHealthbars.emplace_back(&bar);
    }
}

} // namespace bulwark
