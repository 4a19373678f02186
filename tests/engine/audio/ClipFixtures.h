#pragma once

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

/// A clip of `count` samples all equal to `value`.
inline AudioClipPtr ConstantClip(float value, int count, int rate) {
    return std::make_shared<const AudioClip>("constant", std::vector<float>(static_cast<std::size_t>(count), value),
                                             rate);
}

/// A clip whose sample i is i / count: its value tells where a cursor is.
inline AudioClipPtr RampClip(int count, int rate) {
    std::vector<float> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        samples[static_cast<std::size_t>(i)] = static_cast<float>(i) / static_cast<float>(count);
    }
    return std::make_shared<const AudioClip>("ramp", std::move(samples), rate);
}

/// A path `name` in a scratch folder of the audio tests (the folder exists, the file may not).
inline std::filesystem::path ScratchPath(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / "bulwark_engine_audio_tests";
    std::filesystem::create_directories(folder);
    return folder / name;
}

} // namespace engine::testing
