/*
 * Ties one placed turret to a shared TurretInfo entry and to a record of where it stands. The
 * entry is held by pointer, not copied, so turrets of the same kind and level read the same
 * numbers, and a change to the entry shows in the turrets that use it. The accessors that read
 * through the entry do so without checks, and the references they return live only as long as the
 * entry does.
 */
#pragma once

#include "turrets/TurretInfo.h"
#include "turrets/TurretSaveData.h"

#include <string>

namespace bulwark {

/// A placed turret: its catalogue entry and its save record (slot and entry id). Made anew at
/// each placement; the properties read through to the entry.
class TurretData {
public:
    // The save record keeps its default value until SetSaveData names a slot. The address of the
    // argument is stored, so never pass a temporary.
    explicit TurretData(const TurretInfo& info) : m_Data(&info) {}
    // The record is stored as given; the caller must pair it with the entry its id names.
    TurretData(const TurretInfo& info, TurretSaveData saveData) : m_Data(&info), m_SaveData(saveData) {}

    [[nodiscard]] const TurretInfo& Data() const noexcept { return *m_Data; }
    [[nodiscard]] const TurretSaveData& SaveData() const noexcept { return m_SaveData; }
    /// Records the slot the turret stands on, with the entry's id.
    void SetSaveData(int locationIndex) noexcept { m_SaveData = {locationIndex, m_Data->turretID}; }

    [[nodiscard]] const std::string& TurretName() const noexcept { return m_Data->turretName; }
    [[nodiscard]] TurretType GetTurretType() const noexcept { return m_Data->turretType; }
    [[nodiscard]] TurretLevel GetTurretLevel() const noexcept { return m_Data->turretLevel; }
    [[nodiscard]] FireType GetFireType() const noexcept { return m_Data->fireType; }
    [[nodiscard]] int Damage() const noexcept { return m_Data->damage; }
    [[nodiscard]] int BulletPerFire() const noexcept { return m_Data->bulletPerFire; }
    [[nodiscard]] float AttackSpeed() const noexcept { return m_Data->attackSpeed; }
    [[nodiscard]] float AttackRange() const noexcept { return m_Data->attackRange; }
    [[nodiscard]] float Accuracy() const noexcept { return m_Data->accuracy; }
    [[nodiscard]] int Cost() const noexcept { return m_Data->cost; }
    [[nodiscard]] int SellPrice() const noexcept { return m_Data->sellPrice; }
    [[nodiscard]] bool IsUpgradeable() const noexcept { return m_Data->isUpgradeable; }
    // Null at the last level. IsUpgradeable comes from a separate data field, so test this pointer
    // itself before following it.
    [[nodiscard]] TurretInfo* UpgradeTurretInfo() const noexcept { return m_Data->upgradeTargetInfo; }
    // Null until start-up has resolved the entry's fireModelName.
    [[nodiscard]] const FireModel* GetFireModel() const noexcept { return m_Data->fireModel; }
    [[nodiscard]] const std::string& TurretMesh() const noexcept { return m_Data->mesh; }
    [[nodiscard]] const std::string& TurretMaterial() const noexcept { return m_Data->material; }
    [[nodiscard]] const std::string& TurretIcon() const noexcept { return m_Data->icon; }
    [[nodiscard]] const glm::vec3& MuzzlePosition() const noexcept { return m_Data->muzzlePosition; }
    [[nodiscard]] const std::vector<std::string>& FireClips() const noexcept { return m_Data->fireClips; }
    [[nodiscard]] const glm::vec3& TurretPosition() const noexcept { return m_Data->turretPosition; }
    [[nodiscard]] const glm::vec3& TurretRotationAngles() const noexcept { return m_Data->turretRotationAngles; }
    [[nodiscard]] const glm::vec3& TurretScale() const noexcept { return m_Data->turretScale; }
    [[nodiscard]] const glm::vec3& PlatformPosition() const noexcept { return m_Data->platformPosition; }
    [[nodiscard]] const glm::vec3& PlatformRotationAngles() const noexcept { return m_Data->platformRotationAngles; }
    [[nodiscard]] const glm::vec3& PlatformScale() const noexcept { return m_Data->platformScale; }

private:
    // Never null, since both constructors take a reference; being a pointer, it leaves the object
    // assignable.
    const TurretInfo* m_Data;
    TurretSaveData m_SaveData;
};

} // namespace bulwark
