/*
 * Gives the user interface its vocabulary on the event bus: transitions, dragging, purchases and
 * upgrades, popups, settings and tooltips. The constants are views of string literals, which live
 * as long as the program, so they can be stored or passed on without copying. They hold no state,
 * and the header fixes neither the payload of an event nor an order between events; both are
 * agreed between the code that raises an event and the code that handles it.
 */
#pragma once

#include <array>
#include <string_view>

namespace bulwark {

/// Event names of this area; the constant name is the vocabulary, the string is what goes on the bus.
class UIEvents {
public:
    static constexpr std::string_view UI_WINDOW_TRANSITION             = "UI_WINDOW_TRANSITION";
    static constexpr std::string_view UI_CANVAS_TRANSITION             = "UI_CANVAS_TRANSITION";
    static constexpr std::string_view UI_SCENE_TRANSITION              = "UI_SCENE_TRANSITION";
    static constexpr std::string_view UI_DRAG_BEGIN                    = "UI_DRAG_BEGIN";
    static constexpr std::string_view UI_DRAG_END                      = "UI_DRAG_END";
    // This name is also the beginning of "UI_DRAG_BEGIN" and "UI_DRAG_END", so names must be
    // compared whole; a prefix test for "UI_DRAG" would match all three.
    static constexpr std::string_view UI_DRAG                          = "UI_DRAG";
    // The request, its confirmation and its completion are three separate events. A subscriber to
    // this one is not thereby subscribed to the two longer names.
    static constexpr std::string_view UI_TRIGGER_PURCHASE              = "UI_TRIGGER_PURCHASE";
    static constexpr std::string_view UI_TRIGGER_PURCHASE_CONFIRMATION = "UI_TRIGGER_PURCHASE_CONFIRMATION";
    static constexpr std::string_view UI_TRIGGER_PURCHASE_COMPLETE     = "UI_TRIGGER_PURCHASE_COMPLETE";
    // Follows the same three-part pattern as the purchase events, under names of its own.
    static constexpr std::string_view UI_TRIGGER_UPGRADE               = "UI_TRIGGER_UPGRADE";
    static constexpr std::string_view UI_TRIGGER_UPGRADE_CONFIRMATION  = "UI_TRIGGER_UPGRADE_CONFIRMATION";
    static constexpr std::string_view UI_TRIGGER_UPGRADE_COMPLETE      = "UI_TRIGGER_UPGRADE_COMPLETE";
    // Its payload is the PopupData struct, which carries the text, the popup type and two
    // callbacks that may be empty.
    static constexpr std::string_view UI_TRIGGER_POPUP                 = "UI_TRIGGER_POPUP";
    static constexpr std::string_view UI_CLOSE_POPUP                   = "UI_CLOSE_POPUP";
    static constexpr std::string_view UI_INVENTORY_OPEN                = "UI_INVENTORY_OPEN";
    static constexpr std::string_view UI_INVENTORY_CLOSE               = "UI_INVENTORY_CLOSE";
    static constexpr std::string_view UI_TURRET_PLACEMENT_OPEN         = "UI_TURRET_PLACEMENT_OPEN";
    // Ends in CLOSED, while the inventory counterpart ends in CLOSE; the two pairs cannot be
    // derived from each other by swapping the middle of the name.
    static constexpr std::string_view UI_TURRET_PLACEMENT_CLOSED       = "UI_TURRET_PLACEMENT_CLOSED";
    static constexpr std::string_view UI_TOGGLE_MUSIC                  = "UI_TOGGLE_MUSIC";
    static constexpr std::string_view UI_TOGGLE_SOUND                  = "UI_TOGGLE_SOUND";
    static constexpr std::string_view UI_TOGGLE_AMBIANCE               = "UI_TOGGLE_AMBIANCE";
    static constexpr std::string_view UI_LANGUAGE_CHANGED              = "UI_LANGUAGE_CHANGED";
    static constexpr std::string_view UI_MOUSE_SENSITIVITY_CHANGED     = "UI_MOUSE_SENSITIVITY_CHANGED";
    // The one constant here whose string differs from its name: it travels as
    // "SPAWN_NOTIFICATION", without the UI_ prefix, so a filter on that prefix misses it.
    static constexpr std::string_view UI_SPAWN_NOTIFICATION_TEXT       = "SPAWN_NOTIFICATION";
    static constexpr std::string_view UI_SPAWN_COIN_ANIMATION          = "UI_SPAWN_COIN_ANIMATION";
    static constexpr std::string_view UI_STAGE_SELECTED                = "UI_STAGE_SELECTED";
    static constexpr std::string_view UI_TRANSITION_TO_PREVIOUS        = "UI_TRANSITION_TO_PREVIOUS";
    static constexpr std::string_view UI_BONUS_STAGE_SELECTED          = "UI_BONUS_STAGE_SELECTED";
    // Distinct from UI_TRIGGER_POPUP, although both ask for a popup.
    static constexpr std::string_view UI_TRIGGER_STAGE_STATS_POPUP     = "UI_TRIGGER_STAGE_STATS_POPUP";
    static constexpr std::string_view UI_GAME_START                    = "UI_GAME_START";
    static constexpr std::string_view UI_GAME_LOAD                     = "UI_GAME_LOAD";
    static constexpr std::string_view UI_SHOW_TOOLTIP                  = "UI_SHOW_TOOLTIP";
    static constexpr std::string_view UI_HIDE_TOOLTIP                  = "UI_HIDE_TOOLTIP";
    static constexpr std::string_view UI_DROP                          = "UI_DROP";
    static constexpr std::string_view UI_GRAPHIC_QUALITY_CHANGED       = "UI_GRAPHIC_QUALITY_CHANGED";
    // An ordinary non-empty name that also stands in VALUES, so code walking that list meets it
    // like the others. A constant added here needs its own entry in VALUES and a larger array
    // size: 37 entries in an array of 36 do not compile, while a size of 37 with 36 entries leaves
    // an empty name at the end.
    static constexpr std::string_view UI_NONE_EVENT                    = "UI_NONE_EVENT";

    /// Every name this class declares, in declaration order.
    static constexpr std::array<std::string_view, 36> VALUES = {
        UI_WINDOW_TRANSITION,
        UI_CANVAS_TRANSITION,
        UI_SCENE_TRANSITION,
        UI_DRAG_BEGIN,
        UI_DRAG_END,
        UI_DRAG,
        UI_TRIGGER_PURCHASE,
        UI_TRIGGER_PURCHASE_CONFIRMATION,
        UI_TRIGGER_PURCHASE_COMPLETE,
        UI_TRIGGER_UPGRADE,
        UI_TRIGGER_UPGRADE_CONFIRMATION,
        UI_TRIGGER_UPGRADE_COMPLETE,
        UI_TRIGGER_POPUP,
        UI_CLOSE_POPUP,
        UI_INVENTORY_OPEN,
        UI_INVENTORY_CLOSE,
        UI_TURRET_PLACEMENT_OPEN,
        UI_TURRET_PLACEMENT_CLOSED,
        UI_TOGGLE_MUSIC,
        UI_TOGGLE_SOUND,
        UI_TOGGLE_AMBIANCE,
        UI_LANGUAGE_CHANGED,
        UI_MOUSE_SENSITIVITY_CHANGED,
        UI_SPAWN_NOTIFICATION_TEXT,
        UI_SPAWN_COIN_ANIMATION,
        UI_STAGE_SELECTED,
        UI_TRANSITION_TO_PREVIOUS,
        UI_BONUS_STAGE_SELECTED,
        UI_TRIGGER_STAGE_STATS_POPUP,
        UI_GAME_START,
        UI_GAME_LOAD,
        UI_SHOW_TOOLTIP,
        UI_HIDE_TOOLTIP,
        UI_DROP,
        UI_GRAPHIC_QUALITY_CHANGED,
        UI_NONE_EVENT,
    };
};

} // namespace bulwark
