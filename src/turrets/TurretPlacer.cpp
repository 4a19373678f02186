#include "turrets/TurretPlacer.h"

#include "turrets/TurretInfo.h"
#include "turrets/TurretSlot.h"

#include "engine/platform/Log.h"

namespace bulwark {

TurretSlot* TurretPlacer::Slot(int slotId) const noexcept {
    if (slotId < 0 || static_cast<std::size_t>(slotId) >= m_TurretSlots.size()) {
        return nullptr;
    }
    return m_TurretSlots[static_cast<std::size_t>(slotId)].Get();
}

void TurretPlacer::FillSlot(int slotId, const TurretInfo& turretToPlace) {
    TurretSlot* slot = Slot(slotId);
    if (!slot) {
        engine::Log::Error("TurretPlacer.FillSlot: no turret slot {} (the base has {}); '{}' is not placed",
                           slotId, m_TurretSlots.size(), turretToPlace.turretName);
        return;
    }
    slot->PlaceTurret(turretToPlace);
}

void TurretPlacer::SellSlot(int slotId) {
    TurretSlot* slot = Slot(slotId);
    if (!slot) {
        engine::Log::Error("TurretPlacer.SellSlot: no turret slot {} (the base has {})", slotId,
                           m_TurretSlots.size());
        return;
    }
    slot->SellTurret();
}

void TurretPlacer::RestoreTurrets(std::span<const TurretSaveData> saveDatas) {
    for (const TurretSaveData& saved : saveDatas) {
        const TurretInfo* info = TurretInfo::Find(saved.turretID);
        if (!info) {
            engine::Log::Error(
                "TurretPlacer.RestoreTurrets: saved turret id {} (slot {}) is not in the turret "
                "catalogue; skipped",
                saved.turretID, saved.locationIndex);
            continue;
        }
        FillSlot(saved.locationIndex, *info);
    }
}

} // namespace bulwark
