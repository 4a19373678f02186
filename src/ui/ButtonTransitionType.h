#pragma once

namespace bulwark {

/// What a transition button switches: a scene, a canvas or a window; NONE raises nothing.
enum class ButtonTransitionType : int { SCENE = 0, CANVAS = 1, WINDOW = 2, COUNT = 3, NONE = 4 };

} // namespace bulwark
