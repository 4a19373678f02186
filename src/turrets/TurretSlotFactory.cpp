#include "turrets/TurretSlotFactory.h"

#include "audio/GameSounds.h"
#include "core/LayerIDs.h"
#include "core/ObjectTags.h"
#include "effects/ParticleEffectLibrary.h"
#include "turrets/CompoundFiringTurret.h"
#include "turrets/ContinuousFiringTurret.h"
#include "turrets/DiscreteFiringTurret.h"
#include "turrets/TargetDetector.h"
#include "turrets/TurretPlacer.h"
#include "turrets/TurretSelectionColours.h"
#include "turrets/TurretSelector.h"
#include "turrets/TurretSlot.h"
#include "turrets/TurretStyle.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/resources/EnumNames.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bulwark {
namespace {

// The slot's look and reach, in world units: the catalogue's platforms are 1.2 wide.
constexpr engine::Vec3 TAP_BOX_SIZE{2.4f, 2.4f, 2.4f};
constexpr float MARKER_RADIUS = 1.1f;
constexpr float MARKER_THICKNESS = 0.02f;
constexpr float MARKER_HEIGHT = 0.01f;
// Just above the ground, under the marker disc.
constexpr float RANGE_HEIGHT = 0.015f;
constexpr engine::Vec4 RANGE_FILL_COLOUR{0.35f, 0.95f, 0.45f, 0.16f};
constexpr engine::Vec4 RANGE_EDGE_COLOUR{0.35f, 0.95f, 0.45f, 0.7f};
constexpr engine::Vec3 TOP_POSITION{0.0f, 2.5f, 0.0f};
/// The look of a free slot's platform until a placement restyles it for its entry.
constexpr std::string_view FREE_PLATFORM_MESH = "Turrets/Platform";
constexpr std::string_view FREE_PLATFORM_MATERIAL = "Turrets/Level1";

/// Flashes per second of the muzzle flash while a burst sequence lasts.
constexpr float MUZZLE_FLASH_RATE = 120.0f;

/// The turrets' flash, emitting from the first burst until the sequence stops.
engine::ParticleEmitterSettings TurretMuzzleFlash() {
    engine::ParticleEmitterSettings settings = ParticleEffectLibrary::TurretMuzzleFlash();
    settings.EmissionRate = MUZZLE_FLASH_RATE;
    settings.EmissionDuration = 0.0f;
    return settings;
}

TurretBase& AddTurret(engine::SceneObject& object, FireType fireType) {
    switch (fireType) {
    case FireType::CONTINUOUS: {
        auto& turret = object.AddComponent<ContinuousFiringTurret>();
        turret.m_FireTail = GameSounds::Library().Get(GameSounds::TURRET_GUN_TAIL);
        return turret;
    }
    case FireType::DISCRETE: return object.AddComponent<DiscreteFiringTurret>();
    case FireType::COMPOUND:
    case FireType::COUNT: break;
    }
    return object.AddComponent<CompoundFiringTurret>();
}

TurretBase& BuildTurret(engine::SceneObject& slot, FireType fireType, const TurretSlotSettings& settings) {
    engine::SceneObject& object = slot.CreateChild("Turret_" + std::string(engine::EnumName(fireType)));
    object.SetActive(false); // until a placement configures it
    object.CreateChild("Model");
    engine::SceneObject& muzzle = object.CreateChild("Muzzle");
    engine::SceneObject& flash = object.CreateChild("MuzzleFlash");
    auto& emitter = flash.AddComponent<engine::ParticleEmitter>(TurretMuzzleFlash());
    engine::SceneObject& detectorObject = object.CreateChild("Detector");
    auto& detector = detectorObject.AddComponent<TargetDetector>();
    // Targets are found by a range query; the sphere holds the range for whoever shows it, and a
    // live trigger of that size would only cost pair tests every physics step.
    auto& sphere = detectorObject.AddComponent<engine::SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetEnabled(false);

    auto& audio = object.AddComponent<engine::AudioSource>();
    TurretBase& turret = AddTurret(object, fireType);
    audio.SetVolume(turret.m_DefaultVolume);
    turret.m_Detector = detector;
    turret.m_MuzzleTransform = muzzle;
    turret.m_MuzzleFlash = emitter;
    turret.m_RotationSpeed = settings.rotationSpeed;
    turret.m_SweepingAreaAngle = settings.sweepingAreaAngle;
    return turret;
}

} // namespace

TurretSlot& TurretSlotFactory::BuildSlot(engine::SceneObject& parent, const TurretSlotSettings& settings) {
    engine::SceneObject& root = parent.CreateChild("TurretSlot_" + std::to_string(settings.slotId));
    root.SetLayer(LayerIDs::TURRET_SLOT_LAYER);
    root.SetTag(std::string(ObjectTags::TURRET_SLOT_TAG));
    root.GetTransform().SetPosition(settings.position);
    root.GetTransform().SetEulerAngles(engine::Vec3(0.0f, settings.heading, 0.0f));

    auto& tapBox = root.AddComponent<engine::BoxCollider>();
    tapBox.SetSize(TAP_BOX_SIZE);
    tapBox.SetCenter(engine::Vec3(0.0f, TAP_BOX_SIZE.y * 0.5f, 0.0f));
    tapBox.SetTrigger(true);
    root.AddComponent<TurretSelector>();
    auto& placeAudio = root.AddComponent<engine::AudioSource>();

    auto& slot = root.AddComponent<TurretSlot>();
    slot.m_SlotId = settings.slotId;
    slot.initialTurret = settings.initialTurret;
    slot.audioSource = placeAudio;
    slot.audioClip = GameSounds::Library().Get(GameSounds::TURRET_PLACE);
    engine::SceneObject& platform = root.CreateChild("Platform");
    StyleTurretObject(platform, FREE_PLATFORM_MESH, FREE_PLATFORM_MATERIAL, root.Name());
    slot.m_Platform = platform;

    // The marker and the reach are the placement's signs, on the slots' layer, which only the pause
    // view draws.
    engine::SceneObject& marker = root.CreateChild("SelectionMarker");
    marker.SetLayer(LayerIDs::TURRET_SLOT_LAYER);
    marker.GetTransform().SetLocalPosition(engine::Vec3(0.0f, MARKER_HEIGHT, 0.0f));
    engine::Material markerMaterial;
    markerMaterial.Color = TurretSelectionColours::Colours[TurretSelectionColours::WHITE];
    markerMaterial.Unlit = true;
    slot.m_SelectionIndicator = marker.AddComponent<engine::MeshRenderer>(
        engine::Mesh::Cylinder(MARKER_RADIUS, MARKER_THICKNESS, 48), markerMaterial);

    // The range shows only while the slot is selected; its meshes follow the placed turret.
    engine::SceneObject& range = root.CreateChild("RangeIndicator");
    range.SetLayer(LayerIDs::TURRET_SLOT_LAYER);
    range.GetTransform().SetLocalPosition(engine::Vec3(0.0f, RANGE_HEIGHT, 0.0f));
    engine::Material rangeMaterial;
    rangeMaterial.Color = RANGE_FILL_COLOUR;
    rangeMaterial.Unlit = true;
    slot.m_RangeIndicator = range.AddComponent<engine::MeshRenderer>(engine::Mesh::Ring(0.5f, 1.0f), rangeMaterial);
    rangeMaterial.Color = RANGE_EDGE_COLOUR;
    engine::SceneObject& rangeEdge = range.CreateChild("RangeEdge");
    rangeEdge.SetLayer(LayerIDs::TURRET_SLOT_LAYER);
    slot.m_RangeEdge = rangeEdge.AddComponent<engine::MeshRenderer>(engine::Mesh::Ring(0.5f, 1.0f), rangeMaterial);
    range.SetActive(false);

    engine::SceneObject& top = root.CreateChild("Top");
    top.GetTransform().SetLocalPosition(TOP_POSITION);
    slot.top = top;

    for (int index = 0; index < FIRE_TYPE_COUNT; ++index) {
        slot.m_AvailableTurrets[static_cast<std::size_t>(index)] =
            BuildTurret(root, static_cast<FireType>(index), settings);
    }
    return slot;
}

TurretPlacer& TurretSlotFactory::BuildPlacer(engine::SceneObject& parent,
                                             std::span<const TurretSlotSettings> slots) {
    engine::SceneObject& object = parent.CreateChild("TurretPlacer");
    auto& placer = object.AddComponent<TurretPlacer>();
    placer.m_TurretSlots.resize(slots.size());
    for (const TurretSlotSettings& settings : slots) {
        if (settings.slotId < 0 || static_cast<std::size_t>(settings.slotId) >= slots.size() ||
            placer.m_TurretSlots[static_cast<std::size_t>(settings.slotId)]) {
            throw std::invalid_argument("TurretSlotFactory::BuildPlacer: slot id " +
                                        std::to_string(settings.slotId) + " is repeated or outside 0.." +
                                        std::to_string(slots.size() - 1));
        }
        placer.m_TurretSlots[static_cast<std::size_t>(settings.slotId)] = BuildSlot(object, settings);
    }
    return placer;
}

} // namespace bulwark
