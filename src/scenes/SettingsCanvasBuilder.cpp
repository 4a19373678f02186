/*
 * Builds the settings screen out of widgets: a root canvas, a screen-wide blocker that acts as the
 * window, and a centred panel of setting rows over two buttons. BuildSettingsCanvas sets up the
 * canvas and the window, then has BuildSettingsWindowContent fill the window and hand back the
 * back button, to which it adds the going-back behaviour. Each row gets the name of a UI event, so
 * the code here holds no setting values itself. The language row takes its choices from
 * LanguageOptions, which reads the localization tables.
 */
#include "scenes/SettingsCanvasBuilder.h"

#include "audio/AudioManager.h"
#include "core/Language.h"
#include "core/Managers.h"
#include "core/LocalizationManager.h"
#include "core/events/UIEvents.h"
#include "ui/CanvasSignatures.h"
#include "ui/RatePopupController.h"
#include "ui/UIBackButton.h"
#include "ui/UIDefaultCanvas.h"
#include "ui/UISettingsWindow.h"
#include "ui/UITheme.h"
#include "ui/UIWidgets.h"
#include "ui/WindowSignatures.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace bulwark {

namespace {

// One screen shows at a time; the settings draw where the menu does.
constexpr int SETTINGS_SORTING_ORDER = 10;
constexpr engine::Vec2 CENTER{0.5f, 0.5f};
// Anchor points run from 0 to 1 with y upwards, so offsets from the top are negative to move down
// and offsets from the bottom are positive to move up.
constexpr engine::Vec2 TOP_CENTER{0.5f, 1.0f};
constexpr engine::Vec2 BOTTOM_CENTER{0.5f, 0.0f};
// Fits the shortest canvas the game is laid out for (a 21:9 screen, about 620 units high).
constexpr engine::Vec2 PANEL_SIZE{760.0f, 600.0f};
constexpr float TITLE_HEIGHT = 60.0f;
// The distance from one row's top to the next: a row and a gap of half a spacing.
constexpr float ROW_STEP = UITheme::ROW_HEIGHT + UITheme::SPACING * 0.5f;
// Measured down from the panel's top edge, past the padding, the title and one spacing. A taller
// title therefore pushes all the rows down with it.
constexpr float FIRST_ROW_TOP = UITheme::PADDING + TITLE_HEIGHT + UITheme::SPACING;
// The look sensitivity the character turns by, as a fraction of its slowest to fastest turn.
constexpr float MIN_SENSITIVITY = 0.0f;
constexpr float MAX_SENSITIVITY = 1.0f;
// The key whose text, in each language, is that language's own name.
constexpr std::string_view LANGUAGE_NAME_KEY = "settings.languageName";

} // namespace

// An option's position in the result is its Language value, so no entry may be skipped or sorted:
// a language without a name still gets an option.
std::vector<std::string> LanguageOptions() {
    const std::vector<TextMap>& maps = LocalizationManager::CachedMap();
    std::vector<std::string> options;
    for (int i = 0; i < static_cast<int>(Language::count); ++i) {
        const auto index = static_cast<std::size_t>(i);
        // The table list can be shorter than the Language enum, so the index is checked before the
        // lookup. A missing table and a table without the key both give null.
        const std::string* name = index < maps.size() ? maps[index].Find(LANGUAGE_NAME_KEY) : nullptr;
        // Without a translated name the option falls back to LanguageName.
        options.push_back(name != nullptr ? *name : std::string(LanguageName(static_cast<Language>(i))));
    }
    return options;
}

engine::Button& BuildSettingsWindowContent(engine::SceneObject& window) {
    engine::SceneObject& panel = widgets::Panel(window, "SettingsPanel", CENTER, {0.0f, 0.0f}, PANEL_SIZE);
    engine::SceneObject& title =
        widgets::Element(panel, "Title", TOP_CENTER, {0.0f, -UITheme::PADDING}, {PANEL_SIZE.x, TITLE_HEIGHT});
    widgets::LocalizedLabel(title, "settings.title", UITheme::TITLE_SIZE, engine::TextAnchor::MiddleCenter,
                            UITheme::ACCENT);

    // Leaves two paddings free on each side of the panel: 760 minus four times PADDING.
    const float rowWidth = PANEL_SIZE.x - 2.0f * UITheme::PADDING * 2.0f;
    // Turns a row number into its offset from the panel's top: row 0 sits at -FIRST_ROW_TOP, and
    // row 2 two ROW_STEPs further down. A new row needs the next free number and enough room above
    // the bottom buttons.
    const auto row = [](int index) {
        return engine::Vec2{0.0f, -(FIRST_ROW_TOP + ROW_STEP * static_cast<float>(index))};
    };
    widgets::ToggleRow(panel, "SoundRow", "settings.sound", std::string(UIEvents::UI_TOGGLE_SOUND), row(0), rowWidth);
    widgets::ToggleRow(panel, "MusicRow", "settings.music", std::string(UIEvents::UI_TOGGLE_MUSIC), row(1), rowWidth);
    widgets::ToggleRow(panel, "AmbianceRow", "settings.ambiance", std::string(UIEvents::UI_TOGGLE_AMBIANCE), row(2),
                       rowWidth);
    widgets::SliderRow(panel, "SensitivityRow", "settings.mouseSensitivity",
                       std::string(UIEvents::UI_MOUSE_SENSITIVITY_CHANGED), MIN_SENSITIVITY, MAX_SENSITIVITY, row(3),
                       rowWidth);
    widgets::DropdownRow(panel, "LanguageRow", "settings.language", std::string(UIEvents::UI_LANGUAGE_CHANGED),
                       LanguageOptions(), row(4), rowWidth);

    // The bottom pair: the rating prompt on the left, going back on the right.
    constexpr float PAIR_OFFSET = (UITheme::BUTTON_WIDTH + UITheme::SPACING) * 0.5f;
    // The two buttons sit PAIR_OFFSET to either side of the centre, so their centres are
    // BUTTON_WIDTH + SPACING apart and a gap of one SPACING stays between them.
    engine::Button& rate = widgets::TextButton(panel, "SettingsRateButton", "settings.rate", BOTTOM_CENTER,
                                               {-PAIR_OFFSET, UITheme::PADDING},
                                               {UITheme::BUTTON_WIDTH, UITheme::BUTTON_HEIGHT},
                                               widgets::ButtonStyle::Secondary);
    // The listener captures nothing and looks up the audio manager and the popup on each click, so
    // it holds no reference to either. If one is absent, its step is skipped and the other still
    // runs.
    rate.OnClick().AddListener([] {
        if (AudioManager* audio = Managers::AudioManager.Get()) {
            audio->PlayUIAudio(SoundType::METALLIC);
        }
        if (RatePopupController* prompt = RatePopupController::Instance()) {
            prompt->Show();
        }
    }, std::string(RatePopupController::SHOW_LABEL));
    // Returned with no click behaviour attached here; the caller decides what going back does.
    return widgets::TextButton(panel, "SettingsBackButton", "settings.back", BOTTOM_CENTER,
                               {PAIR_OFFSET, UITheme::PADDING}, {UITheme::BUTTON_WIDTH, UITheme::BUTTON_HEIGHT},
                               widgets::ButtonStyle::Secondary);
}

void BuildSettingsCanvas(engine::Scene& scene) {
    engine::SceneObject& object = scene.CreateObject("SettingsCanvas");
    widgets::RootCanvas(object, SETTINGS_SORTING_ORDER);
    auto& canvas = object.AddComponent<UIDefaultCanvas>();
    canvas.m_CanvasSignature = std::string(CanvasSignatures::SETTINGS_CANVAS);
    // The default window is named by signature, so this must be the same value that the
    // UISettingsWindow below gets.
    canvas.m_DefaultWindowSignature = std::string(WindowSignatures::SETTINGS_WINDOW);

    // The dim covers the map behind and takes the clicks that miss the panel.
    engine::SceneObject& window = widgets::ScreenBlocker(object, "SettingsWindow");
    window.AddComponent<UISettingsWindow>().m_WindowSignature = std::string(WindowSignatures::SETTINGS_WINDOW);
    engine::Button& back = BuildSettingsWindowContent(window);
    back.GetSceneObject().AddComponent<UIBackButton>();
}

} // namespace bulwark
