#pragma once

#include "core/ManagerBase.h"

#include "engine/routine/Routine.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
class JsonReader;
class SceneOperation;
} // namespace engine

namespace bulwark {

/// Loads the playing field (one scene at a time) beside the root scene, reporting progress on the
/// bus, and answers the values of the current scene. A manager of the loading protocol.
class SceneController final : public ManagerBase {
public:
    /// One loadable scene (designer data: assets/Resources/Scenes/SceneTable.json).
    struct SceneData {
        std::string sceneName;
        glm::vec3 characterLocation{0.0f};
        int startWave = 0; ///< first global wave index played here
        int endWave = 0;   ///< wave index after the last one played here (exclusive)
        int baseHealth = 0;
        std::vector<std::string> musicClips;

        static SceneData FromJson(const engine::JsonReader& reader);
    };

    /// The scene table: { "sceneDatas": [ SceneData... ] }.
    struct SceneTable {
        std::vector<SceneData> sceneDatas;
        static SceneTable FromJson(const engine::JsonReader& reader);
    };

    /// Replaces the designer's scene table (tests and scene builders).
    void SetSceneDatas(std::vector<SceneData> sceneDatas) { m_SceneDatas = std::move(sceneDatas); }
    [[nodiscard]] const std::vector<SceneData>& SceneDatas() const noexcept { return m_SceneDatas; }

    /// Finds the record named `sceneName` and loads it; ends when the scene is loaded.
    /// `responsibleForLoading` raises the loading-screen events too.
    engine::Routine FindAndLoadScene(std::string sceneName, bool responsibleForLoading);
    /// The same with the scene whose wave range holds `wave`.
    engine::Routine FindAndLoadScene(int wave, bool responsibleForLoading);
    /// Unloads the current scene at once.
    void UnloadCurrentScene(bool isResponsibleForLoading);
    [[nodiscard]] const SceneData& CurrentSceneData() const noexcept { return m_CurrentScene; }

    /// The last record named `sceneName`, or an empty record.
    [[nodiscard]] SceneData FindByName(const std::string& sceneName) const;
    /// The first record with startWave <= wave < endWave, or an empty record.
    [[nodiscard]] SceneData FindByWave(int wave) const;

    engine::Routine Init() override;
    [[nodiscard]] std::any GetData() override { return {}; }
    engine::Routine UpdateData(std::any data) override;

protected:
    void OnCreate() override;

private:
    engine::Routine LoadScene(SceneData record, bool responsible);
    engine::Routine Progress(std::vector<engine::SceneOperation> operations, bool responsible);

    std::vector<SceneData> m_SceneDatas;
    bool m_IsSceneLoaded = false;
    SceneData m_CurrentScene;
};

} // namespace bulwark
