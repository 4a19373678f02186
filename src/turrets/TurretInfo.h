#pragma once

#include "store/IUpgradeableInfo.h"
#include "store/StoreInfo.h"
#include "turrets/TurretEnums.h"

#include "engine/resources/JsonReader.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark {

class FireModel;
class TraceWriter;

/// One level of one turret: every level is its own catalogue entry, chained to the next by
/// `upgradeTargetInfo`. Loaded from "Turrets/" on first use and kept for the program's life; the
/// store sells only the level-ONE entries.
class TurretInfo final : public StoreInfo, public IUpgradeableInfo {
public:
    /// Catalogue maxima of the four shown statistics; accuracy is in hundredths.
    struct MaxValues {
        std::int32_t damage = 0;
        std::int32_t speed = 0;
        std::int32_t accuracy = 0;
        std::int32_t range = 0;
        bool operator==(const MaxValues&) const = default;
    };

    /// Folder of the turret assets under the resources.
    static constexpr std::string_view FOLDER = "Turrets/";

    // ---- catalogue ------------------------------------------------------------------------

    /// Every entry keyed by `turretID` (loads on first use). Bad data, a repeated id or a broken
    /// upgrade chain throws an `engine::ResourceError` naming the file and field.
    [[nodiscard]] static const std::map<int, TurretInfo*>& dict();
    /// The entry with `id`, or nullptr.
    [[nodiscard]] static TurretInfo* Find(int id);
    /// Computes the catalogue-wide maxima (start-up).
    static void FillMaxOfAll();
    /// The catalogue-wide maxima, computed first if still empty.
    [[nodiscard]] static MaxValues MaxOfAll();
    /// The maxima over the entries of one type, computed first if still empty.
    [[nodiscard]] static MaxValues MaximumTypeDatas(TurretType type);
    /// Start-up preparation: the maxima, then `InitDisplayDatas` of every entry.
    static void PrepareCatalogue();
    /// Forgets the catalogue so the next use reads it again (tests; entries handed out die).
    static void ClearCacheForTesting();

    static TurretInfo FromJson(engine::JsonReader& reader);

    // ---- StoreInfo ------------------------------------------------------------------------

    /// ("Damage", "Speed", "Accuracy", "Range") against the type's maxima (`local`) or the
    /// catalogue's; the global form is built once, the local one on every call.
    [[nodiscard]] const std::vector<DisplayData>& DisplayDatas(bool local) override;
    /// The level-ONE entries, cheapest first (equal prices keep catalogue order).
    [[nodiscard]] const std::vector<StoreInfo*>& StoreInfos() const override;
    [[nodiscard]] int ID() const override { return turretID; }
    [[nodiscard]] int BaseCost() const override { return cost; }
    [[nodiscard]] int Cost() const override { return cost; }
    [[nodiscard]] const std::string& Name() const override { return turretName; }
    [[nodiscard]] const std::string& Icon() const override { return icon; }
    void Init() override {}
    /// Raises "TURRET_PURCHASED" (this), "UI_TRIGGER_PURCHASE_COMPLETE", then
    /// "UI_CANVAS_TRANSITION" with "INVENTORY_CANVAS".
    void OnItemPurchased() override;

    // ---- IUpgradeableInfo -----------------------------------------------------------------

    [[nodiscard]] StoreInfo* UpgradeableForm() const override { return upgradeTargetInfo; }

    /// The store's purchase request: asks "UI_TRIGGER_PURCHASE_CONFIRMATION"; on confirmation
    /// raises "TURRET_PURCHASED", "UI_TRIGGER_PURCHASE_COMPLETE" and "UI_WINDOW_TRANSITION" with
    /// "TURRET_PLACEMENT_WINDOW".
    void TurretPurchaseCallback();

    // ---- designer data --------------------------------------------------------------------

    std::string turretName;
    std::int32_t turretID = 0;
    TurretType turretType = TurretType::AUTOMATIC_GUN;
    TurretLevel turretLevel = TurretLevel::ONE;
    FireType fireType = FireType::CONTINUOUS;
    std::int32_t damage = 0;
    std::int32_t bulletPerFire = 1;
    float attackSpeed = 1.0f; ///< shots (or bursts) per second
    float attackRange = 0.0f;
    float accuracy = 1.0f; ///< a fraction; the store shows hundredths
    std::int32_t cost = 0;
    std::int32_t sellPrice = 0;
    bool isUpgradeable = false;
    /// The next level, or nullptr at the last (resolved from the data's `upgradeTargetInfo` id).
    TurretInfo* upgradeTargetInfo = nullptr;
    /// Name of the fire model asset ("FireModels/"); the fire-model catalogue resolves it into
    /// `fireModel` at start-up.
    std::string fireModelName;
    const FireModel* fireModel = nullptr;
    std::string mesh;     ///< turret model ("Models/")
    std::string material; ///< palette of the model
    std::string icon;     ///< store picture (UI sprite name)
    std::vector<std::string> fireClips;
    glm::vec3 muzzlePosition{0.0f};
    std::string platformMesh;
    std::string platformMaterial;
    glm::vec3 turretPosition{0.0f};
    glm::vec3 turretRotationAngles{0.0f};
    glm::vec3 turretScale{1.0f};
    glm::vec3 platformPosition{0.0f};
    glm::vec3 platformRotationAngles{0.0f};
    glm::vec3 platformScale{1.0f};

private:
    /// Id of the next level as the data names it (-1: none); resolved when the catalogue loads.
    std::int32_t upgradeTargetID = -1;

    friend struct TurretCatalogue;
};

/// Trace form: {"TurretInfo": id}.
void WriteTraceValue(TraceWriter& writer, const TurretInfo& info);

} // namespace bulwark
