#include "scenes/LoadingScreenBuilder.h"

#include "ui/UIDynamicFillBar.h"
#include "ui/UISceneLoader.h"
#include "ui/UIScreenFader.h"
#include "ui/UITheme.h"
#include "ui/UIWidgets.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace bulwark {

namespace {

constexpr engine::Vec2 CENTER{0.5f, 0.5f};
constexpr engine::Vec2 LOADING_BAR_SIZE{640.0f, UITheme::BAR_HEIGHT};
// The window colour without its see-through: nothing of the scene shows before it is set up.
constexpr engine::Vec4 BACKGROUND{UITheme::PANEL.x, UITheme::PANEL.y, UITheme::PANEL.z, 1.0f};

void BuildLoadingScreen(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("LoadingCanvas");
    widgets::RootCanvas(root, LOADING_SCREEN_SORTING_ORDER);
    auto& loader = root.AddComponent<UISceneLoader>();

    // The background takes every hit: nothing under the loading screen reacts.
    engine::SceneObject& background = widgets::Stretched(root, "Background");
    loader.m_Background = &widgets::Fill(background, BACKGROUND, true);

    engine::SceneObject& title = widgets::Element(background, "Title", CENTER, {0.0f, 90.0f}, {1000.0f, 120.0f});
    widgets::LocalizedLabel(title, "menu.title", UITheme::DISPLAY_SIZE, engine::TextAnchor::MiddleCenter,
                            UITheme::ACCENT);
    engine::SceneObject& tagline = widgets::Element(background, "Tagline", CENTER, {0.0f, 10.0f}, {1000.0f, 40.0f});
    widgets::LocalizedLabel(tagline, "menu.subtitle", UITheme::BODY_SIZE, engine::TextAnchor::MiddleCenter,
                            UITheme::TEXT_MUTED);
    engine::SceneObject& hint = widgets::Element(background, "Hint", CENTER, {0.0f, -110.0f}, {1000.0f, 36.0f});
    widgets::LocalizedLabel(hint, "loading.hint", UITheme::SMALL_SIZE, engine::TextAnchor::MiddleCenter,
                            UITheme::TEXT_MUTED);
    loader.m_LoadingBar = &widgets::FillBar(background, "LoadingBar", CENTER, {0.0f, -150.0f}, LOADING_BAR_SIZE);
}

void BuildScreenFader(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("ScreenFaderCanvas");
    widgets::RootCanvas(root, SCREEN_FADER_SORTING_ORDER);
    auto& fader = root.AddComponent<UIScreenFader>();
    // Shown only while a fade runs or the screen is dark; then it holds back every click.
    engine::Image& fade = widgets::Fill(widgets::Stretched(root, "Fade"), {0.0f, 0.0f, 0.0f, 0.0f}, true);
    fade.SetEnabled(false);
    fader.m_Background = &fade;
}

} // namespace

void BuildLoadingScreens(engine::Scene& scene) {
    BuildScreenFader(scene);
    BuildLoadingScreen(scene);
}

} // namespace bulwark
