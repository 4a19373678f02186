#pragma once

#include "engine/resources/EnumNames.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class JsonReader;
class SceneObject;
class Transform;
} // namespace engine

namespace bulwark {

struct ProjectileModel;

/// The four kinds of fire model, as data files name them in "kind".
enum class FireModelKind { Ray, Particle, Projectile, Swarm };

/// Turns one shot of a turret into something in the world: a data asset of
/// `Resources/FireModels/<name>.json` whose "kind" picks the subclass. Turret entries name theirs in
/// `TurretInfo::fireModelName`; `LoadCatalogue` reads every fire model and resolves those names.
/// Fire models hold only designer data: one instance serves every turret that names it.
class FireModel {
public:
    virtual ~FireModel() = default;
    FireModel(const FireModel&) = delete;
    FireModel& operator=(const FireModel&) = delete;

    /// One shot from `muzzleTransform` at `targetAgent` (the target's scene object; projectiles look
    /// up its `Mob`). `collisionMask` is what a ray may strike (turrets pass the bullet mask),
    /// `accuracy` 1 is dead on [Limit: 0..1], `numberOfBullets` is the entry's bulletPerFire (used by
    /// swarms only). Called by turrets once per shot, on the main thread.
    virtual void InitiateFire(const engine::Transform& muzzleTransform, std::uint32_t collisionMask, float accuracy,
                              int numberOfBullets, std::int32_t damage, engine::SceneObject& targetAgent) const;

    /// The asset name (the file name).
    [[nodiscard]] const std::string& Name() const noexcept { return m_Name; }
    [[nodiscard]] FireModelKind Kind() const noexcept { return m_Kind; }

    /// Reads `ProjectileModels/` and `FireModels/`, then points every turret catalogue entry's
    /// `fireModel` at the model its `fireModelName` names. Bad data or an unknown name throws a
    /// `ResourceError` naming the file and the field. Run at start-up before any turret fires (the
    /// root scene builder does, with the other authored content); later calls change nothing.
    static void LoadCatalogue();
    /// The fire model of that name (read on first use), or nullptr.
    [[nodiscard]] static const FireModel* Find(std::string_view name);
    /// Builds one fire model from its data file (the kind's own fields; the loader's entry point).
    [[nodiscard]] static std::unique_ptr<FireModel> Read(engine::JsonReader& reader);

protected:
    FireModel(std::string name, FireModelKind kind) : m_Name(std::move(name)), m_Kind(kind) {}

    /// The projectile model named by the field `key` of `reader`; an unknown name fails naming it.
    [[nodiscard]] static const ProjectileModel& ReadProjectileModel(const engine::JsonReader& reader,
                                                                   std::string_view key);

    /// One projectile or ray of the shot.
    virtual void Fire(const engine::Transform& muzzleTransform, std::uint32_t collisionMask, float accuracy,
                      std::int32_t damage, engine::SceneObject& targetAgent) const = 0;

private:
    std::string m_Name;
    FireModelKind m_Kind;
};

} // namespace bulwark

template <>
struct engine::EnumNames<bulwark::FireModelKind> {
    using E = bulwark::FireModelKind;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"Ray", E::Ray}, {"Particle", E::Particle}, {"Projectile", E::Projectile}, {"Swarm", E::Swarm}};
};
