/*
 * Holds the table of playable scenes and swaps the current one through the engine. A caller asks
 * by name or by wave; the lookup yields a record, LoadScene starts the unload of the old scene and
 * the load of the new one, and Progress waits for both while raising events. The current record
 * and the loaded flag are shared state: the record changes as soon as a load begins, the flag only
 * once it has ended.
 */
#include "core/SceneController.h"

#include "core/EventManager.h"
#include "core/events/LoadingEvents.h"
#include "core/events/SceneEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneOperation.h"
#include "engine/platform/Log.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"

#include <algorithm>

namespace bulwark {

namespace {
constexpr const char* SCENE_TABLE_ASSET = "Scenes/SceneTable";
}

SceneController::SceneData SceneController::SceneData::FromJson(const engine::JsonReader& reader) {
    SceneData data;
    data.sceneName = reader.Required<std::string>("sceneName");
    data.characterLocation = reader.Optional<glm::vec3>("characterLocation", glm::vec3(0.0f));
    data.startWave = reader.Required<int>("startWave");
    data.endWave = reader.Required<int>("endWave");
    data.baseHealth = reader.Required<int>("baseHealth");
    data.musicClips = reader.Optional<std::vector<std::string>>("musicClips", {});
    // An endWave equal to startWave passes, but FindByWave can never pick such a record, as its
    // range is empty.
    if (data.endWave < data.startWave) {
        reader.Fail("endWave", "must not be below startWave");
    }
    return data;
}

SceneController::SceneTable SceneController::SceneTable::FromJson(const engine::JsonReader& reader) {
    return SceneTable{reader.Required<std::vector<SceneData>>("sceneDatas")};
}

void SceneController::OnCreate() {
    // A table already given through SetSceneDatas wins over the asset.
    if (!m_SceneDatas.empty()) {
        return;
    }
    try {
        m_SceneDatas = engine::Resources::Load<SceneTable>(SCENE_TABLE_ASSET).Value.sceneDatas;
    } catch (const engine::ResourceError& error) {
        // After a failed load the table stays empty, so both lookups answer an empty record.
        engine::Log::Error("Scene table not loaded: {}", error.what());
    }
}

engine::Routine SceneController::Init() {
    engine::Log::Info("Scene Manager Started");
    m_Status = ManagerStatus::LOADING;
    // The status stays LOADING for one frame before it becomes STARTED.
    co_await engine::NextFrame();
    m_Status = ManagerStatus::STARTED;
}

engine::Routine SceneController::UpdateData(std::any /*data*/) { co_return; }

SceneController::SceneData SceneController::FindByName(const std::string& sceneName) const {
    // Searching from the back makes the last of several records with the same name win.
    const auto found = std::find_if(m_SceneDatas.rbegin(), m_SceneDatas.rend(),
                                    [&](const SceneData& data) { return data.sceneName == sceneName; });
    return found != m_SceneDatas.rend() ? *found : SceneData{};
}

SceneController::SceneData SceneController::FindByWave(int wave) const {
    const auto found = std::find_if(m_SceneDatas.begin(), m_SceneDatas.end(), [&](const SceneData& data) {
        // The end is exclusive, so neighbouring ranges can share a number: with 0..5 and 5..9,
        // wave 4 finds the first record and wave 5 the second.
        return data.startWave <= wave && wave < data.endWave;
    });
    return found != m_SceneDatas.end() ? *found : SceneData{};
}

engine::Routine SceneController::FindAndLoadScene(std::string sceneName, bool responsibleForLoading) {
    co_await LoadScene(FindByName(sceneName), responsibleForLoading);
}

engine::Routine SceneController::FindAndLoadScene(int wave, bool responsibleForLoading) {
    co_await LoadScene(FindByWave(wave), responsibleForLoading);
}

// Takes the record by value, because a coroutine outlives the call that made it and must own what
// it uses after a wait.
engine::Routine SceneController::LoadScene(SceneData record, bool responsible) {
    engine::Engine& engine = engine::Engine::Get();
    const bool hadScene = m_IsSceneLoaded;
    // The old name is copied before the record is overwritten, since the unload below still needs
    // it.
    const std::string previous = m_CurrentScene.sceneName;
    m_CurrentScene = std::move(record);

    std::vector<engine::SceneOperation> operations;
    if (hadScene) {
        operations.push_back(engine.UnloadScene(previous));
    }
    operations.push_back(engine.LoadSceneAdditive(m_CurrentScene.sceneName));
    co_await Progress(std::move(operations), responsible);
    m_IsSceneLoaded = true;
}

engine::Routine SceneController::Progress(std::vector<engine::SceneOperation> operations, bool responsible) {
    EventManager::NotifyEvent(SceneEvents::SCENE_LOAD_STARTED);
    if (responsible) {
        EventManager::NotifyEvent(LoadingEvents::LOADING_STARTED);
    }
    // Each operation counts for 100 points. With an unload at 0.5 and a load at 0.25, the event
    // carries 50 + 25 = 75 of 200.
    const int maximum = static_cast<int>(operations.size()) * 100;
    while (true) {
        int sum = 0;
        std::size_t finished = 0;
        for (const auto& operation : operations) {
            sum += static_cast<int>(operation.Progress() * 100.0f);
            finished += operation.IsDone() ? 1 : 0;
        }
        // Raised before the check for the end, so listeners also get the values of the last round.
        if (responsible) {
            EventManager::NotifyEvent<int, int>(LoadingEvents::LOADING_PROGRESS, sum, maximum);
        }
        if (finished == operations.size()) {
            break;
        }
        co_await engine::NextFrame();
    }
    if (responsible) {
        EventManager::NotifyEvent(LoadingEvents::LOADING_FINISHED);
    }
    EventManager::NotifyEvent(SceneEvents::SCENE_LOAD_FINISHED);
}

void SceneController::UnloadCurrentScene(bool isResponsibleForLoading) {
    if (isResponsibleForLoading) {
        EventManager::NotifyEvent(LoadingEvents::LOADING_STARTED);
    }
    (void)engine::Engine::Get().UnloadScene(m_CurrentScene.sceneName);
    if (isResponsibleForLoading) {
        EventManager::NotifyEvent(LoadingEvents::LOADING_FINISHED);
    }
    // Both fields are reset together; with the flag cleared, the next LoadScene does not try to
    // unload a scene that is gone.
    m_CurrentScene = SceneData{};
    m_IsSceneLoaded = false;
}

} // namespace bulwark
