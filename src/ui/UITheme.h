#pragma once

#include "engine/math/Math.h"
#include "engine/ui/Selectable.h"

namespace bulwark {

/// The one look of every screen: colours, type sizes and spacing in canvas units of the
/// 1280 × 720 reference layout. Screens take their values from here, never their own literals.
struct UITheme {
    // Colours (RGBA 0..1).
    static constexpr engine::Vec4 SCREEN_DIM{0.0f, 0.0f, 0.0f, 0.62f};     ///< behind popups and menus
    static constexpr engine::Vec4 PANEL{0.085f, 0.10f, 0.115f, 1.0f};      ///< window backgrounds (opaque: the map behind them is busy)
    static constexpr engine::Vec4 PANEL_RAISED{0.15f, 0.17f, 0.18f, 1.0f}; ///< rows and cards on a panel
    static constexpr engine::Vec4 PANEL_BORDER{0.42f, 0.45f, 0.36f, 1.0f};
    static constexpr engine::Vec4 ACCENT{0.95f, 0.63f, 0.15f, 1.0f};       ///< primary buttons, highlights
    static constexpr engine::Vec4 ACCENT_TEXT{0.10f, 0.07f, 0.02f, 1.0f};  ///< text on the accent colour
    static constexpr engine::Vec4 SECONDARY{0.27f, 0.31f, 0.30f, 1.0f};    ///< secondary buttons
    static constexpr engine::Vec4 WARNING{0.98f, 0.84f, 0.22f, 1.0f};      ///< cautions: brighter, yellower than the accent
    static constexpr engine::Vec4 DANGER{0.78f, 0.20f, 0.16f, 1.0f};
    static constexpr engine::Vec4 SUCCESS{0.35f, 0.68f, 0.30f, 1.0f};
    static constexpr engine::Vec4 COIN{1.0f, 0.84f, 0.28f, 1.0f};
    static constexpr engine::Vec4 TEXT{0.95f, 0.94f, 0.90f, 1.0f};
    static constexpr engine::Vec4 TEXT_MUTED{0.66f, 0.69f, 0.66f, 1.0f};
    static constexpr engine::Vec4 TEXT_OUTLINE{0.0f, 0.0f, 0.0f, 0.85f}; ///< around texts over the 3D world
    static constexpr engine::Vec4 PICTURE_TINT{1.0f, 1.0f, 1.0f, 1.0f}; ///< pictures in their own colours
    static constexpr engine::Vec4 BAR_BACKGROUND{0.05f, 0.06f, 0.06f, 0.9f};
    static constexpr engine::Vec4 PREVIEW_BACKGROUND{0.23f, 0.26f, 0.28f, 1.0f}; ///< behind a 3D preview: dark guns stand out
    static constexpr engine::Vec4 SELECTED_BORDER{0.95f, 0.63f, 0.15f, 1.0f};   ///< the chosen item of a list
    static constexpr engine::Vec4 UNSELECTED_BORDER{0.42f, 0.45f, 0.36f, 1.0f};
    static constexpr engine::Vec4 TAB_ACTIVE{0.95f, 0.63f, 0.15f, 1.0f};         ///< background of the open tab
    static constexpr engine::Vec4 TAB_INACTIVE{0.27f, 0.31f, 0.30f, 1.0f};
    /// A store's weapon row: green for the equipped weapon, the lightest for one owned, grey for
    /// one still to buy (all dark enough for the light text on them).
    static constexpr engine::Vec4 STORE_ITEM_EQUIPPED{0.20f, 0.42f, 0.20f, 1.0f};
    static constexpr engine::Vec4 STORE_ITEM_OWNED{0.36f, 0.39f, 0.38f, 1.0f};
    static constexpr engine::Vec4 STORE_ITEM_NOT_OWNED{0.15f, 0.17f, 0.18f, 1.0f};
    static constexpr engine::Vec4 HUD_PANEL{0.03f, 0.04f, 0.04f, 0.62f};  ///< behind HUD readouts over the scene
    static constexpr engine::Vec4 TEXT_SHADOW{0.0f, 0.0f, 0.0f, 0.8f};
    static constexpr engine::Vec4 INPUT_BUTTON{1.0f, 1.0f, 1.0f, 0.3f};   ///< the round fire / aim / reload buttons
    static constexpr engine::Vec4 HEALTH_BAR_GREEN{0.35f, 0.75f, 0.30f, 1.0f};   ///< enemy health bars by class
    static constexpr engine::Vec4 HEALTH_BAR_YELLOW{0.95f, 0.80f, 0.20f, 1.0f};
    static constexpr engine::Vec4 HEALTH_BAR_RED{0.85f, 0.20f, 0.15f, 1.0f};
    static constexpr engine::Vec4 HEALTH_BAR_DARK{0.36f, 0.28f, 0.42f, 1.0f};

    // Type sizes (em, canvas units).
    static constexpr float DISPLAY_SIZE = 64.0f; ///< the game's name
    static constexpr float TITLE_SIZE = 46.0f;
    static constexpr float HEADING_SIZE = 34.0f;
    static constexpr float BODY_SIZE = 27.0f;
    static constexpr float BUTTON_TEXT_SIZE = 28.0f;
    static constexpr float SMALL_SIZE = 21.0f;

    // Spacing (canvas units).
    static constexpr float PADDING = 28.0f;     ///< inside panels
    static constexpr float SPACING = 16.0f;     ///< between elements of a list or row
    static constexpr float BUTTON_HEIGHT = 72.0f; ///< touch targets stay above 48 px at 720p
    static constexpr float BUTTON_WIDTH = 300.0f;
    static constexpr float ICON_BUTTON_SIZE = 72.0f;
    static constexpr float BORDER = 3.0f;
    /// Slice-source pixels per canvas unit: the rounded corners' radius on screen.
    static constexpr float SLICE_PIXELS_PER_UNIT = 2.0f;
    static constexpr float ACCENT_STRIP = 8.0f; ///< the coloured edge that tells a popup's kind
    static constexpr float ICON_SIZE = 64.0f;   ///< a popup's kind icon
    static constexpr float ROW_HEIGHT = 64.0f;       ///< a settings row; its controls are touch targets
    static constexpr engine::Vec2 SWITCH_SIZE{96.0f, 48.0f}; ///< an on/off switch (its pictures are 2:1)
    static constexpr float SETTING_CONTROL_WIDTH = 340.0f; ///< a setting row's slider or drop-down
    static constexpr float SLIDER_TRACK_HEIGHT = 12.0f;
    static constexpr float SLIDER_HANDLE_WIDTH = 44.0f; ///< a round handle, as high as wide
    static constexpr float BAR_HEIGHT = 24.0f;       ///< progress and loading bars
    static constexpr engine::Vec2 TEXT_SHADOW_DISTANCE{2.0f, -2.0f};
    static constexpr float HUD_NUMBER_SIZE = 56.0f;  ///< the countdown and the rounds count
    static constexpr float PRESSED_SCALE = 0.94f;    ///< a store item held down
    static constexpr float PRESS_TIME = 0.08f;       ///< seconds of a store item's press and release

    /// Button tints by state: the normal tint is below 1 so that hover can brighten.
    static constexpr engine::ColorBlock BUTTON_COLORS{
        {0.88f, 0.88f, 0.88f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.68f, 0.68f, 0.68f, 1.0f}, {0.45f, 0.45f, 0.45f, 0.55f}, 1.0f};
};

} // namespace bulwark
