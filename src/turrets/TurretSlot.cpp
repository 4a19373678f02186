#include "turrets/TurretSlot.h"

#include "core/EventManager.h"
#include "core/EventTracer.h"
#include "core/Managers.h"
#include "core/ObjectManager.h"
#include "core/PlayState.h"
#include "core/events/TurretEvents.h"
#include "core/events/UIEvents.h"
#include "effects/HitEffectOptimized.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretInfo.h"
#include "turrets/TurretSelectionColours.h"
#include "turrets/TurretStyle.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/EnumNames.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cstddef>

namespace bulwark {

void TurretSlot::OnStart() { Prepare(); }

void TurretSlot::Prepare() {
    if (m_Prepared) {
        return;
    }
    m_Prepared = true;
    for (const engine::Handle<TurretBase>& turret : m_AvailableTurrets) {
        if (turret) {
            turret->Init();
            turret->GetSceneObject().SetActive(false);
        }
    }
    m_InventoryClose =
        EventManager::Subscribe(UIEvents::UI_INVENTORY_CLOSE, this, &TurretSlot::RevokeSelection);
    if (initialTurret) {
        PlaceTurret(*initialTurret);
    }
}

void TurretSlot::PlaceTurret(const TurretInfo& turretToPlace) {
    Prepare();
    if (!IsAvailable()) {
        return;
    }
    engine::Log::Debug("Available turrets count: {}", m_AvailableTurrets.size());
    for (const engine::Handle<TurretBase>& turret : m_AvailableTurrets) {
        engine::Log::Debug("{}", turret ? turret->GetSceneObject().Name() : std::string("(none)"));
    }
    engine::Log::Debug("Fire Type: {}", engine::EnumName(turretToPlace.fireType));

    const auto index = static_cast<std::size_t>(turretToPlace.fireType);
    if (index >= m_AvailableTurrets.size() || !m_AvailableTurrets[index]) {
        engine::Log::Error("TurretSlot {}: no turret object for fire type {} of '{}'; not placed", m_SlotId,
                           engine::EnumName(turretToPlace.fireType), turretToPlace.turretName);
        return;
    }
    m_PlacedTurret = m_AvailableTurrets[index];
    Configure(turretToPlace);
    EventManager::NotifyEvent<TurretBase&>(TurretEvents::TURRET_PLACED, *m_PlacedTurret.Get());
    PlayPlacementEffect();
    ShowRange();
    if (Managers::GameInit() && audioSource && audioClip) {
        audioSource->PlayOneShot(audioClip);
    }
}

void TurretSlot::Configure(const TurretInfo& turretToPlace) {
    TurretData data(turretToPlace, TurretSaveData{m_SlotId, turretToPlace.turretID});
    engine::Log::Debug("turret data saved as :{}", turretToPlace.turretName);

    if (m_Platform) {
        engine::Transform& platform = m_Platform->GetTransform();
        platform.SetLocalPosition(turretToPlace.platformPosition);
        platform.SetLocalEulerAngles(turretToPlace.platformRotationAngles);
        platform.SetLocalScale(turretToPlace.platformScale);
        StyleTurretObject(*m_Platform.Get(), turretToPlace.platformMesh, turretToPlace.platformMaterial,
                          turretToPlace.turretName);
    }

    TurretBase& turret = *m_PlacedTurret.Get();
    engine::Log::Debug("Placed turret in set turretData : {}", turret.GetSceneObject().Name());
    turret.Init(std::move(data));
    turret.GetSceneObject().SetActive(true);
}

void TurretSlot::PlayPlacementEffect() const {
    ObjectManager* objects = Managers::ObjectManager.Get();
    if (!objects || !top) {
        return;
    }
    HitEffectOptimized& effect = objects->Available<HitEffectOptimized>();
    effect.GetTransform().SetPosition(top->GetTransform().Position());
    effect.SetParameters(nullptr, PLACEMENT_EFFECT_INDEX);
}

void TurretSlot::SellTurret() {
    if (IsAvailable()) {
        return;
    }
    engine::Log::DebugWithStack("Stack trace for sell: ");
    TurretBase& turret = *m_PlacedTurret.Get();
    EventManager::NotifyEvent<TurretBase&>(TurretEvents::TURRET_SOLD, turret);
    turret.GetSceneObject().SetActive(false);
    m_PlacedTurret.Reset();
    SetMarker(TurretSelectionColours::GREEN);
    ShowRange();
}

void TurretSlot::UpgradeTurret() {
    if (!IsUpgradeable()) {
        return;
    }
    TurretBase& turret = *m_PlacedTurret.Get();
    const TurretInfo& next = *turret.Data().UpgradeTurretInfo();
    turret.GetSceneObject().SetActive(false);
    EventManager::NotifyEvent<TurretBase&>(TurretEvents::TURRET_UPGRADED, turret);
    PlaceTurret(next);
}

void TurretSlot::PerformSelection() {
    SetMarker(TurretSelectionColours::GREEN);
    m_IsSelected = true;
    ShowRange();
}

void TurretSlot::RevokeSelection() {
    SetMarker(TurretSelectionColours::WHITE);
    m_IsSelected = false;
    ShowRange();
}

void TurretSlot::SelectTurret() {
    const PlayState* play = Managers::PlayState.Get();
    if (play && play->IsPaused()) {
        EventManager::NotifyEvent<TurretSlot&>(TurretEvents::TURRET_SELECTED, *this);
    }
}

void TurretSlot::UpdateVisual() {
    SetMarker(IsAvailable() ? TurretSelectionColours::GREEN : TurretSelectionColours::YELLOW);
}

void TurretSlot::ResetVisual() { SetMarker(TurretSelectionColours::WHITE); }

TurretBase* TurretSlot::PlacedTurret() const noexcept { return m_PlacedTurret.Get(); }

bool TurretSlot::IsAvailable() const noexcept {
    const TurretBase* turret = PlacedTurret();
    return !turret || !turret->GetSceneObject().ActiveSelf();
}

bool TurretSlot::IsUpgradeable() const noexcept {
    return !IsAvailable() && m_PlacedTurret->HasData() &&
           m_PlacedTurret->Data().UpgradeTurretInfo() != nullptr;
}

bool TurretSlot::IsSellable() const noexcept { return !IsAvailable(); }

void TurretSlot::SetMarker(int colour) {
    m_MarkerColour = colour;
    if (m_SelectionIndicator) {
        m_SelectionIndicator->GetMaterial().Color =
            TurretSelectionColours::Colours[static_cast<std::size_t>(colour)];
    }
}

void TurretSlot::ShowRange() {
    if (!m_RangeIndicator || !m_RangeEdge) {
        return;
    }
    const TurretBase* turret = PlacedTurret();
    const bool shown = m_IsSelected && !IsAvailable() && turret->HasData();
    m_RangeIndicator->GetSceneObject().SetActive(shown);
    if (!shown) {
        return;
    }
    // The slot's own frame faces the middle of the firing sector.
    const float range = turret->Data().AttackRange();
    const float width = std::clamp(turret->m_SweepingAreaAngle, 1.0f, 360.0f);
    m_RangeIndicator->SetMesh(engine::Mesh::Ring(std::min(RANGE_EDGE_WIDTH, range * 0.5f), range, width));
    m_RangeEdge->SetMesh(engine::Mesh::Ring(std::max(0.0f, range - RANGE_EDGE_WIDTH), range, width));
}

void WriteTraceValue(TraceWriter& writer, const TurretSlot& slot) {
    writer.Entity("TurretSlot", slot.SlotId());
}

} // namespace bulwark
