#pragma once

#include "audio/AudioManager.h"
#include "core/EventManager.h"
#include "core/Managers.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark::test {

/// Every value raised with one event name while it lives.
template <typename T>
struct Raised {
    std::vector<T> values;
    EventSubscription subscription;
};

/// Starts recording the raises of `name` with a payload of type T.
template <typename T>
[[nodiscard]] std::unique_ptr<Raised<T>> Record(std::string_view name) {
    auto raised = std::make_unique<Raised<T>>();
    raised->subscription = EventManager::Subscribe<T>(
        name, [record = raised.get()](T value) { record->values.push_back(value); });
    return raised;
}

/// An engine with a canvas and an audio manager in the registry (its UI sounds count as voices).
/// Widgets are built through Build, as a scene builder builds them: their fields are set before
/// their OnCreate.
class WidgetFixture : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    WidgetFixture() {
        EventManager::ResetForTesting();
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        m_Engine.AddSystem(m_Audio);
        engine::SceneObject& speaker = m_Engine.CreateObject("AudioManager");
        Managers::AudioManager = &speaker.AddComponent<AudioManager>();
    }
    ~WidgetFixture() override {
        Managers::AudioManager = {};
        engine::Time::SetTimeScale(1.0f);
        engine::Log::SetMinimumLevel(engine::LogLevel::Info);
        EventManager::ResetForTesting();
    }

    /// Builds under a fresh canvas object "Canvas" of 1280 × 720 canvas units.
    void Build(const std::function<void(engine::SceneObject& canvas)>& build) {
        m_Engine.BuildRootScene([&](engine::Scene& scene) {
            engine::SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            build(canvas);
        });
    }
    void Steps(int count, float dt = DT) {
        for (int i = 0; i < count; ++i) {
            m_Engine.Step(dt);
        }
    }
    [[nodiscard]] std::size_t SoundsPlaying() const { return m_Audio.VoiceCount(); }

    engine::AudioSystem m_Audio; // outlives the engine, as every system must
    engine::Engine m_Engine;
};

} // namespace bulwark::test
