#pragma once

#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A set of root objects loaded together and unloaded whole. Scenes are assembled by C++ builders
/// registered with the Engine under the scene's name.
class Scene {
public:
    explicit Scene(std::string name) : m_Name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    [[nodiscard]] const std::string& Name() const noexcept { return m_Name; }
    /// Creates a new active root object.
    SceneObject& CreateObject(std::string name);
    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& Roots() const noexcept { return m_Roots; }
    /// The first root named `name`, active or not.
    [[nodiscard]] SceneObject* FindRoot(std::string_view name) const;

private:
    friend class SceneObject;
    friend class Engine;

    std::string m_Name;
    std::vector<std::unique_ptr<SceneObject>> m_Roots;
};

} // namespace engine
