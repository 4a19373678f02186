#pragma once

#include <array>
#include <string_view>

namespace bulwark {

/// Event names of this area; the constant name is the vocabulary, the string is what goes on the bus.
class SceneEvents {
public:
    static constexpr std::string_view SCENE_LOAD_STARTED       = "SCENE_LOAD_STARTED";
    static constexpr std::string_view MAIN_SCENE_LOAD_FINISHED = "MAIN_SCENE_LOAD_FINISHED";
    static constexpr std::string_view SCENE_LOAD_FINISHED      = "SCENE_LOAD_FINISHED";

    /// Every name this class declares, in declaration order.
    static constexpr std::array<std::string_view, 3> VALUES = {
        SCENE_LOAD_STARTED,
        MAIN_SCENE_LOAD_FINISHED,
        SCENE_LOAD_FINISHED,
    };
};

} // namespace bulwark
