#pragma once

#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace bulwark {

class Boss;
class Zombie;

/// The enemies' scene objects: the skeleton with its colliders, built here, dressed in the models of
/// `Resources/Models/Zombies/` and `Resources/Models/Bosses/` (see `EnemyModel`), read on first use.
class EnemyModels {
public:
    /// Number of visual models every zombie carries (m_AvailableZombieModels), the files
    /// Zombie00..Zombie11: civilians 0-3, a worker 4, helmets 5-6, armour 7-8, a runner 9, a hooded
    /// wanderer 10, a scavenger 11.
    static constexpr int ZOMBIE_MODEL_COUNT = 12;
    /// The boss templates by name.
    static constexpr std::string_view BRUTE = "Brute";
    static constexpr std::string_view BUTCHER = "Butcher";

    /// Reads every zombie and boss model and animation clip now (at start-up, so bad data stops the
    /// start); later builds find them read.
    static void Load();

    /// Builds one zombie under `container` (nullptr: a root object of the root scene): the skeleton
    /// with its hit colliders (layer "Zombie", each with its ZombiePart), the body collider (layer
    /// "ZombieCharacter"), the aim, convergence and upper-body transforms, the visual models, the
    /// animator, navigation agent and audio source. It is returned inactive. The zombie pool's template.
    static Zombie& BuildZombie(engine::SceneObject* container);

    /// Builds the boss of template `templateName` (BRUTE or BUTCHER, the model file and its skeleton's
    /// scale; an unknown name builds the brute with a warning) under `parent` (nullptr: a root of the root scene). Returned active, with its
    /// navigation agent disabled until the entrance lets it walk.
    static Boss& BuildBoss(std::string_view templateName, engine::SceneObject* parent);

    /// Builds a figure that only walks, named `name`, under `parent`: the skeleton without colliders,
    /// dressed in the model `modelPath` below `Resources/Models/` ("Zombies/Zombie03", "Bosses/Brute";
    /// a ResourceError when it cannot be read), with an animator playing the heavy walk, whose steps
    /// call "PlayFootstepSound". The map's wandering zombies.
    static engine::SceneObject& BuildMapFigure(engine::SceneObject& parent, std::string name, std::string_view modelPath);
};

} // namespace bulwark
