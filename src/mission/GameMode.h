#pragma once

#include "core/EventSubscription.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JsonReader;
}

namespace bulwark {

class Zombie;

/// The rules that run a wave: a designer data asset ("GameModes/<name>") named by the wave's data.
/// `Setup` starts the wave; the mode counts its zombies through the bus and decides when the wave is
/// over. One asset may serve many waves, so every counter is reset at each `Setup`.
class GameMode {
public:
    /// Callbacks run when the mode ends, each under the key it was added with.
    class CallbackList {
    public:
        void Add(const void* key, std::function<void()> callback);
        /// Removes the most recently added callback of `key`.
        void Remove(const void* key);
        void Invoke() const;
        [[nodiscard]] std::size_t Count() const noexcept { return m_Entries.size(); }

    private:
        struct Entry {
            const void* key;
            std::function<void()> callback;
        };
        std::vector<Entry> m_Entries;
    };

    GameMode() = default;
    GameMode(const GameMode&) = delete;
    GameMode& operator=(const GameMode&) = delete;
    virtual ~GameMode();

    /// The mode asset at `path` under the resources ("GameModes/DefaultGameMode"), read once and
    /// shared by every wave that names it. Throws a ResourceError on bad data.
    [[nodiscard]] static std::shared_ptr<GameMode> Load(std::string_view path);
    /// Builds a mode from its JSON object ("type" names the kind).
    [[nodiscard]] static std::shared_ptr<GameMode> Create(const engine::JsonReader& reader);

    /// Starts the wave: PreInitialize, Initialize, PostInitialize.
    void Setup();
    /// Every zombie of the mission's current wave has been killed.
    [[nodiscard]] bool AreAllZombiesDead() const;
    /// Most zombies alive at once (handed to bonus spawners).
    [[nodiscard]] int MaxVisibleZombieCount() const noexcept { return maxVisibleZombieCount; }
    [[nodiscard]] int CurrentZombieCount() const noexcept { return m_CurrentZombieCount; }
    [[nodiscard]] int ZombiesKilled() const noexcept { return m_ZombiesKilled; }
    /// Whether the mode listens: from its PreInitialize until it ends or is aborted.
    [[nodiscard]] bool HasListeners() const noexcept { return static_cast<bool>(m_Subscriptions); }
    /// The asset's name (its file name).
    [[nodiscard]] const std::string& Name() const noexcept { return m_Name; }

    CallbackList OnGameModeComplete;

    /// The zombie counting, also reachable without the bus (the handlers call these).
    virtual void OnZombieSpawned(Zombie* zombie);
    virtual void OnZombieKilled(Zombie* zombie);

protected:
    virtual void ReadFields(const engine::JsonReader& reader);
    virtual void PreInitialize();
    virtual void AddListeners();
    virtual void Initialize() {}
    virtual void PostInitialize() {}
    virtual void End();
    virtual void RemoveListeners();

    int maxVisibleZombieCount = 0;
    int m_CurrentZombieCount = 0;
    int m_ZombiesKilled = 0;

private:
    void HandleZombieSpawned(Zombie& zombie);
    void HandleZombieKilled(Zombie& zombie);

    EventSubscriptions<2> m_Subscriptions; ///< the counting; held while the mode listens
    std::string m_Name;
};

} // namespace bulwark
