#pragma once

#include "ui/UITheme.h"

#include "engine/math/Math.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Canvas;
class Image;
class Scene;
class SceneObject;
} // namespace engine

namespace bulwark {

class UIDropdown;
class UIDynamicFillBar;
class UIDynamicFillBarWithText;
class UIDynamicGradualFillBar;
class UILocalizedText;
class UIProgressBar;
class UISlider;
class UIToggleButton;

/// Builders of the themed pieces every screen is made of, so that screens share one look and
/// say only what is theirs (names, keys, places). Sizes and positions are canvas units.
namespace widgets {

/// How a button reads: the one main action of a window, any other action, a risky one, or a
/// payment (its caption is the price).
enum class ButtonStyle { Primary, Secondary, Danger, Coin };

/// A root overlay canvas scaled from the 1280 × 720 reference layout.
engine::Canvas& RootCanvas(engine::SceneObject& object, int sortingOrder);
/// A child element of fixed size at `position` from the anchor point (anchors and pivot there).
engine::SceneObject& Element(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size);
/// A child element stretched over its parent with `inset` kept free on every side.
engine::SceneObject& Stretched(engine::SceneObject& parent, std::string_view name, float inset = 0.0f);
/// A plain coloured image on `object`; `raycast` makes it take (and block) pointer hits.
engine::Image& Fill(engine::SceneObject& object, const engine::Vec4& color, bool raycast = false);
/// A 9-slice picture of the interface ("ButtonBackground", "PanelBackground") tinted `color`:
/// its corners keep their size however large the element is.
engine::Image& Sliced(engine::SceneObject& object, std::string_view picture, const engine::Vec4& color,
                      bool raycast = false);
/// A text on `object` that takes no hits and runs past its rectangle rather than wrapping.
engine::Text& Label(engine::SceneObject& object, float size, engine::TextAnchor alignment,
                    const engine::Vec4& color = UITheme::TEXT);
/// A label that stays readable over the 3D world (map markers): a dark outline around its glyphs.
engine::Text& OutlinedLabel(engine::SceneObject& object, float size, engine::TextAnchor alignment,
                            const engine::Vec4& color = UITheme::TEXT);
/// A text on `object` that wraps at spaces to its rectangle's width (messages, descriptions).
engine::Text& Paragraph(engine::SceneObject& object, float size, engine::TextAnchor alignment,
                        const engine::Vec4& color = UITheme::TEXT);
/// A label showing the localized text of `key`.
UILocalizedText& LocalizedLabel(engine::SceneObject& object, std::string key, float size,
                                engine::TextAnchor alignment, const engine::Vec4& color = UITheme::TEXT);
/// A paragraph showing the localized text of `key`.
UILocalizedText& LocalizedParagraph(engine::SceneObject& object, std::string key, float size,
                                    engine::TextAnchor alignment, const engine::Vec4& color = UITheme::TEXT);
/// A bordered window panel that takes the hits on it; its content goes under the returned object.
engine::SceneObject& Panel(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size);
/// A full-screen dim that takes every hit, so nothing under a popup or menu reacts.
engine::SceneObject& ScreenBlocker(engine::SceneObject& parent, std::string_view name);
/// A button with a localized caption ("Label" child) in the theme's states.
engine::Button& TextButton(engine::SceneObject& parent, std::string_view name, std::string key, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size = {UITheme::BUTTON_WIDTH, UITheme::BUTTON_HEIGHT},
                           ButtonStyle style = ButtonStyle::Primary);
/// A button whose caption ("Label" child) is set by code rather than a key (a price, a count);
/// returns the button, its caption is `CaptionOf(button)`.
engine::Button& CaptionButton(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size = {UITheme::BUTTON_WIDTH, UITheme::BUTTON_HEIGHT},
                              ButtonStyle style = ButtonStyle::Primary);
/// The caption text of a button made by TextButton or CaptionButton.
engine::Text& CaptionOf(engine::Button& button);
/// A picture of the interface (`UISprites`, e.g. "Coin") that takes no hits; `color` tints the
/// white pictures, white keeps a coloured one as it is.
engine::Image& Icon(engine::SceneObject& parent, std::string_view name, std::string_view picture, engine::Vec2 anchor,
                    engine::Vec2 position, engine::Vec2 size, const engine::Vec4& color = engine::Vec4(1.0f));
/// A button that is only a picture (`UISprites`) tinted `color`: the picture takes the hits and
/// shows the button's states.
engine::Button& IconButton(engine::SceneObject& parent, std::string_view name, std::string_view picture,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                           const engine::Vec4& color = engine::Vec4(1.0f));
/// The pill of a money counter: a coin (the "Coin" child, where flying coins land) beside the
/// amount (the "Amount" child's text). A `UIMoneyCounter` placement is added to it by its screen.
engine::SceneObject& MoneyCounter(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor,
                                  engine::Vec2 position);
/// `prefix` numbered after the children of `parent` already so named ("ChangeText0", "ChangeText1"):
/// the name of a pool member, unique among its siblings.
std::string NextChildName(const engine::SceneObject& parent, std::string_view prefix);
/// A drop shadow under the text on `object`, so that it reads over the 3D scene.
void TextShadow(engine::SceneObject& object);
/// A dark translucent backing for HUD readouts over the 3D scene; takes no hits.
engine::SceneObject& HudPanel(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size);

/// A horizontal bar on a dark track whose accent fill shows a fraction (loading, progress).
UIDynamicFillBar& FillBar(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor, engine::Vec2 position,
                          engine::Vec2 size);

/// A statistic's bar: the accent fill of the value with its number on it, and behind it the bars
/// that show a projected change (a gain in the success colour, a loss in the danger colour).
UIDynamicFillBarWithText& ProjectionFillBar(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor,
                                            engine::Vec2 position, engine::Vec2 size);

/// A thin progress bar on a dark track in a frame, its fill in the accent colour (an achievement's
/// or a task's progress).
UIProgressBar& ProgressBar(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size);

/// A bar that moves to each new value in real time (`UIDynamicGradualFillBar`), its fill in the
/// success colour and the part just lost in the light text colour.
UIDynamicGradualFillBar& GradualFillBar(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor,
                                        engine::Vec2 position, engine::Vec2 size);

/// A small counter pill at a corner of a button (things waiting for the player): `name` in the
/// danger colour with its count in the "<name>Text" child's text. Takes no hits.
engine::Text& Badge(engine::SceneObject& parent, std::string_view name, engine::Vec2 anchor, engine::Vec2 position);

/// Makes `viewport` a masked list that scrolls vertically (its ScrollRect), taking the drags over
/// its whole rectangle, and returns its "Content" child, where the items stack top down, `spacing`
/// apart and as wide as the viewport.
engine::SceneObject& VerticalScrollList(engine::SceneObject& viewport, float spacing);

/// How a store item lays out its picture and name: a list row, or a square-ish tile.
enum class StoreItemLayout { Row, Tile };
/// A store item's frame: a raised background that takes the hits (the object's Image), the entry's
/// picture ("Icon" child) and name ("Name" child), and the press animations ("Pressed",
/// "PressedUp") on a UiAnimator. The item component is added by its screen.
engine::SceneObject& StoreItemFrame(engine::SceneObject& parent, std::string_view name, engine::Vec2 size,
                                    StoreItemLayout layout);

/// Settings rows: `width` wide, a localized label on the left and the control, bound two ways to
/// the bus event `eventCode`, on the right. `position` places the row's top edge centre from the
/// top centre of `parent`.
UIToggleButton& ToggleRow(engine::SceneObject& parent, std::string_view name, std::string labelKey,
                          std::string eventCode, engine::Vec2 position, float width);
/// A slider over [minValue, maxValue].
UISlider& SliderRow(engine::SceneObject& parent, std::string_view name, std::string labelKey, std::string eventCode,
                    float minValue, float maxValue, engine::Vec2 position, float width);
/// A drop-down choice among `options` (texts shown as they are).
UIDropdown& DropdownRow(engine::SceneObject& parent, std::string_view name, std::string labelKey,
                        std::string eventCode, std::vector<std::string> options, engine::Vec2 position, float width);

} // namespace widgets

} // namespace bulwark
