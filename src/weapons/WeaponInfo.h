#pragma once

#include "weapons/FeatureQuery.h"
#include "effects/ParticleSystem.h"
#include "weapons/RecoilData.h"
#include "weapons/ShootModeData.h"
#include "store/StoreInfo.h"
#include "core/EventSubscription.h"
#include "core/WeaponEnums.h"
#include "weapons/WeaponSaveData.h"
#include "store/PurchaseMethodType.h"

#include "engine/resources/JsonReader.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bulwark {

class PurchaseMethod;
class TraceWriter;

/// One weapon of the catalogue: identity, store and unlock rules, ballistics, recoil, presentation
/// and the first-person placement. Loaded from "Weapons/" on first use and kept for the program's
/// life; a few fields are live state that the weapon's save record carries.
class WeaponInfo final : public StoreInfo {
public:
    /// A bone placement: position and Euler angles in degrees.
    struct BodyTransformation {
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f};
        static BodyTransformation FromJson(engine::JsonReader& reader);
        bool operator==(const BodyTransformation&) const = default;
    };
    /// An extra mesh shown on the gun.
    struct WeaponPart {
        WeaponPartType weaponPart = WeaponPartType::RED_DOT;
        std::string weaponPartMesh;
        std::string weaponPartMeshMaterial;
        glm::vec3 weapontPartPosition{0.0f};
        glm::vec3 weaponPartRotation{0.0f};
        glm::vec3 weaponPartScale{1.0f};
        static WeaponPart FromJson(engine::JsonReader& reader);
    };
    /// Camera placement of the store's 3D viewer.
    struct View3DData {
        glm::vec3 cameraPosition{0.0f};
        float cameraSize = 1.0f;
        static View3DData FromJson(engine::JsonReader& reader);
    };
    /// The three catalogue maxima over the store classes.
    struct MaxValues {
        int maxDamage = 0;
        int maxSpeed = 0;
        int maxMagazine = 0;
        bool operator==(const MaxValues&) const = default;
    };

    /// Folder of the weapon assets under the resources.
    static constexpr std::string_view FOLDER = "Weapons/";
    /// Reticle colour when the data names none: opaque red.
    static constexpr glm::vec4 DEFAULT_SIGHT_COLOR{1.0f, 0.0f, 0.0f, 1.0f};

    // ---- catalogue ------------------------------------------------------------------------

    /// Every weapon keyed by id (loads on first use). Ids run densely from 0; bad data throws an
    /// `engine::ResourceError` naming the file.
    [[nodiscard]] static const std::map<int, WeaponInfo*>& dict();
    /// The weapon with `id`, or nullptr.
    [[nodiscard]] static WeaponInfo* Find(int id);
    /// The weapon read from "Weapons/<assetName>.json", or nullptr.
    [[nodiscard]] static WeaponInfo* FindByAssetName(std::string_view assetName);
    /// Lists per store class (HANDGUN..MG), cheapest first; `COUNT`-group weapons are in none.
    [[nodiscard]] static const std::map<WeaponClassGroup, std::vector<WeaponInfo*>>& GroupedDict();
    [[nodiscard]] static const std::vector<WeaponInfo*>& GetAllInfosInAGroup(WeaponClassGroup group);
    /// Walks the store-class weapons for the three maxima.
    static void FillMaxOfAll();
    /// The maxima, walking first if they were never filled.
    [[nodiscard]] static MaxValues MaxOfAll();
    /// Start-up preparation: the maxima, then `Init` and `InitDisplayDatas` of every entry.
    static void PrepareCatalogue();
    /// Where unlock conditions are answered; nullptr (the default) counts every feature unlocked.
    static void SetFeatureQuery(const FeatureQuery* query) noexcept;
    /// Forgets the catalogue so the next use reads it again (tests; entries handed out die).
    static void ClearCacheForTesting();

    static WeaponInfo FromJson(engine::JsonReader& reader);

    WeaponInfo();
    WeaponInfo(const WeaponInfo& other);
    WeaponInfo& operator=(const WeaponInfo&) = delete;
    ~WeaponInfo() override;

    // ---- StoreInfo ------------------------------------------------------------------------

    [[nodiscard]] const std::vector<DisplayData>& DisplayDatas(bool local) override;
    /// The weapons a store sells, in id order: every weapon but the bonus-stage ones (`COUNT` group).
    [[nodiscard]] const std::vector<StoreInfo*>& StoreInfos() const override;
    [[nodiscard]] int ID() const override { return id; }
    [[nodiscard]] int BaseCost() const override { return price; }
    [[nodiscard]] int Cost() const override;
    [[nodiscard]] const std::string& Name() const override { return weaponName; }
    [[nodiscard]] const std::string& Icon() const override { return weaponIcon; }
    /// Listens for the first screen change after the weapon's feature unlocks (the store's mark).
    void Init() override;
    /// Raises "GUN_PURCHASED" (this, no gift), then "UI_TRIGGER_PURCHASE_COMPLETE".
    void OnItemPurchased() override;

    // ---- ownership and purchase -----------------------------------------------------------

    /// Owned by the inventory, a default weapon, or bought through the purchase method.
    [[nodiscard]] bool IsOwned() const;
    [[nodiscard]] int NumberOfAdsWatched() const;
    /// The entry's purchase method; nullptr before the inventory initialised the entry.
    [[nodiscard]] PurchaseMethod* GetPurchaseMethod() const noexcept { return purchaseMethod.get(); }
    /// Rebuilds the purchase method from `purchaseMethodType` and restores it from a save record.
    void InitPurchaseMethod(const WeaponSaveData& saveData);
    /// Rebuilds the purchase method and resets it.
    void InitWithDefault();
    /// Restores the aiming pose (arms and gun) to the weapon's own.
    void SetAimToDefault();
    /// Total damage of one shot: damage per pellet times the shoot mode's pellets.
    [[nodiscard]] float TotalDamage() const noexcept;
    /// Class and weapon features absent or unlocked.
    [[nodiscard]] bool IsClassFeatureUnlocked() const;
    [[nodiscard]] bool IsWeaponFeatureUnlocked() const;

    // ---- store-screen logic (the screens draw what these decide) --------------------------

    /// What the armory's item panel shows for this entry.
    struct ItemDescriptionState {
        bool showEquipButton = false;
        bool showPurchaseRows = false; ///< the purchase method fills the rows
        std::string errorText;         ///< empty: clear the panel's error text
    };
    [[nodiscard]] ItemDescriptionState DescribeItem() const;
    /// What the purchase window's option buttons do.
    enum class PurchaseWindowAction { EQUIP, PURCHASE, UNTOUCHED };
    [[nodiscard]] PurchaseWindowAction DescribePurchaseWindow() const;

    /// One attachment row of the item panel.
    struct AttachmentRowState {
        enum class Kind { HIDDEN, NOT_BOUGHT, BOUGHT, EQUIPPED };
        Kind kind = Kind::HIDDEN;
        int cost = 0;
        std::string icon;
        std::string name;
    };
    /// The row of slot `slot` (logs as the panel does); `selectedBaseCost` is the base cost of the
    /// entry selected in the panel.
    [[nodiscard]] AttachmentRowState DescribeAttachmentRow(int slot, int selectedBaseCost) const;
    /// The price of the attachment of `slot`: its price multiplier times `selectedBaseCost`.
    [[nodiscard]] int AttachmentCost(int slot, int selectedBaseCost) const;
    /// The purchase prompt of the attachment of `slot`.
    [[nodiscard]] std::string AttachmentPurchasePrompt(int slot, int selectedBaseCost) const;
    /// The prompt's confirmation: with enough money, pays, buys the attachment and asks for a save
    /// ("SAVE_GAME_STATE") (true); else raises the no-money notification (false).
    bool ConfirmAttachmentPurchase(int slot, int selectedBaseCost);
    /// Click of a bought row: mounts the slot's attachment, or takes it off when mounted, and asks
    /// for a save ("SAVE_GAME_STATE").
    void ToggleAttachment(int slot);

    // ---- identity, store and unlocking ----------------------------------------------------
    std::shared_ptr<PurchaseMethod> purchaseMethod; ///< live: built by the inventory at load
    std::int32_t id = 0;
    std::string weaponName;
    bool isAimDisabled = false;
    bool isReloadingDisabled = false;
    WeaponClassGroup weaponClassGroup = WeaponClassGroup::HANDGUN;
    WeaponType weaponType = WeaponType::SINGLE;
    CartridgeType cartridgeType = CartridgeType::PISTOL;
    WeaponClass weaponClass = WeaponClass::GENERIC;
    CrosshairType crosshairType = CrosshairType::CROSS;
    glm::vec4 sightScopeCrosshairColor = DEFAULT_SIGHT_COLOR;
    bool isDefault = false;
    std::int32_t price = 0;
    std::optional<std::string> weaponClassFeature; ///< feature asset path, or none
    std::optional<std::string> weaponFeature;
    SightScopeType sightScopeType = SightScopeType::REDDOT;
    TelescopicSightType telescopicSightType = TelescopicSightType::ELCAN;
    std::vector<int> supportedAttachmentIDs;  ///< per slot: the accepted attachment id or -1
    std::vector<bool> isPurchasedAttachmentIDs; ///< live: per slot, bought
    std::vector<int> variantPrices;           ///< carried, not used
    bool isPurchased = false;                 ///< carried, not used
    PurchaseMethodType purchaseMethodType = PurchaseMethodType::COINAD;
    std::optional<std::string> boundedAchievementTrack; ///< carried, not used in play
    std::int32_t requiredAchievementTrackLevelToUnlock = 0;
    std::int32_t levelConstraintForUnlock = -1;
    bool wasUnlocked = false;          ///< live and saved
    bool hasUnlockedIndicator = false; ///< live and saved

    // ---- ballistics and handling ----------------------------------------------------------
    std::int32_t bulletCount = 1;   ///< magazine size
    float bulletDamage = 0.0f;      ///< per pellet at zero distance
    float headshotMultiplier = 1.0f;
    float penetration = 0.0f;
    float falloffMultiplier = 1.0f;
    float weaponFiringRate = 0.1f;  ///< seconds between two shots [Limit: > 0]

    // ---- recoil, camera shake, aim distortion ---------------------------------------------
    float xRecoilRate = 0, yRecoilRate = 0, zRecoilRate = 0;
    float xAimRecoilRate = 0, yAimRecoilRate = 0, zAimRecoilRate = 0;
    float xRecoilDecayRate = 1, yRecoilDecayRate = 1, zRecoilDecayRate = 1;
    float xAimRecoilDecayRate = 1, yAimRecoilDecayRate = 1, zAimRecoilDecayRate = 1;
    float xRecoilMin = 0, yRecoilMin = 0, zRecoilMin = 0, xRecoilMax = 0, yRecoilMax = 0, zRecoilMax = 0;
    float xAimRecoilMin = 0, yAimRecoilMin = 0, zAimRecoilMin = 0;
    float xAimRecoilMax = 0, yAimRecoilMax = 0, zAimRecoilMax = 0;
    float xCameraShake = 0, yCameraShake = 0, zCameraShake = 0;
    float xAimCameraShake = 0, yAimCameraShake = 0, zAimCameraShake = 0;
    float zCameraShakeDecayRate = 0, zAimCameraShakeDecayRate = 0; ///< carried, not used
    float xAimDistortionParam = 0, yAimDistortionParam = 0;       ///< carried, not used
    float xAimAimDistortionParam = 0, yAimAimDistortionParam = 0;

    // ---- field of view --------------------------------------------------------------------
    float aimFovChange = 0;    ///< live
    float weaponFovChange = 0; ///< live
    float defaultAimFovChange = 0;
    float defaultWeaponFovChange = 0;

    // ---- presentation (resource names) ----------------------------------------------------
    std::string muzzleFlash;
    std::string weaponSilhouetteIcon;
    std::string weaponIcon;
    ShootModeData weaponShootMode;
    WeaponRecoilType weaponRecoil = WeaponRecoilType::PISTOL;
    RecoilPatternData recoilPattern;
    std::string weaponMesh;
    std::string weaponMaterial;
    std::string weaponDryShootClip;
    std::string weaponAimInClip;
    std::string weaponAimOutClip;
    std::vector<std::string> weaponShootClips;
    std::vector<std::string> weaponHitImpactSounds;
    ParticleSystem hitParticleSystem = ParticleSystem::NO_IMPACT; ///< NO_IMPACT: the surface's own effect
    std::vector<WeaponPart> additionalWeaponParts;
    View3DData view3DData;

    // ---- first-person placement -----------------------------------------------------------
    glm::vec3 weaponPosition{0.0f}, weaponRotation{0.0f}, weaponScale{1.0f};
    glm::vec3 aimWeaponPosition{0.0f}, aimWeaponRotation{0.0f}; ///< live
    glm::vec3 defaultWeaponAimPosition{0.0f}, defaultWeaponAimRotation{0.0f};
    glm::vec3 weaponShellPosition{0.0f};
    glm::vec3 muzzlePositionOffset{0.0f};
    glm::vec3 aimTarget{0.0f};
    std::vector<BodyTransformation> leftArmTransformation, rightArmTransformation;
    std::vector<BodyTransformation> aimLeftArmTransformation, aimRightArmTransformation; ///< live
    std::vector<BodyTransformation> defaultAimLeftArmTransformation, defaultAimRightArmTransformation;
    std::vector<BodyTransformation> pluggablePartTransforms; ///< per slot: where it sits on the gun
    std::vector<int> defaultPluggablePartIds; ///< live: per slot, the mounted id or -1

private:
    void OnCanvasTransition(const std::string& canvas);
    /// Why `feature` is locked, as the unlock conditions' answerer words it.
    [[nodiscard]] static std::string LockedFeatureText(std::string_view feature);

    // A copy of an entry starts without the listener: the subscription is the original's.
    struct CanvasSubscription {
        EventSubscription held;
        CanvasSubscription() = default;
        CanvasSubscription(const CanvasSubscription& /*original*/) noexcept {}
        CanvasSubscription& operator=(const CanvasSubscription&) = delete;
    };
    CanvasSubscription m_CanvasSubscription;
};

/// Trace form: {"WeaponInfo": id}.
void WriteTraceValue(TraceWriter& writer, const WeaponInfo& info);

} // namespace bulwark
