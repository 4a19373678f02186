/*
 * Turns the weapon assets into one shared catalogue and derives values from its entries. FromJson
 * checks a single asset and starts its live aiming fields from the defaults. Load, run on first
 * use, checks the ids across the assets, copies each into a heap entry and fills the id and store
 * lists. Lookups, cost-sorted groups and maxima work on those same entries, so a change made
 * through a returned pointer is seen by later callers. Feature checks ask a query installed
 * separately from the catalogue. Entry pointers stay valid until the cache is cleared.
 */
#include "weapons/WeaponInfo.h"

#include "core/EventManager.h"
#include "core/EventTracer.h"
#include "core/events/UIEvents.h"

#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>

// The catalogue side of a weapon entry: reading the assets, the catalogue tables and the values
// derived from an entry. The store side (views, ownership, purchases) is in WeaponInfoStore.cpp.

namespace bulwark {

namespace {

// storage owns the entries; byId, infos and grouped hold plain pointers to them. grouped and
// maxOfAll are filled later, on demand, while the rest is ready when Load returns.
struct Catalogue {
    std::vector<std::unique_ptr<WeaponInfo>> storage;
    std::map<int, WeaponInfo*> byId;
    std::vector<StoreInfo*> infos;
    std::map<WeaponClassGroup, std::vector<WeaponInfo*>> grouped;
    bool groupedBuilt = false;
    WeaponInfo::MaxValues maxOfAll;
};

// Null until Load succeeds, and null again after ClearCacheForTesting.
std::unique_ptr<Catalogue>& CatalogueSlot() {
    static std::unique_ptr<Catalogue> catalogue;
    return catalogue;
}

// The query is not owned, so whoever installs it must keep it alive until it is replaced or set to
// nullptr.
const FeatureQuery*& FeatureQuerySlot() {
    static const FeatureQuery* query = nullptr;
    return query;
}

// Builds the path that error messages show; nothing is opened through it.
std::string AssetFile(std::string_view folder, const std::string& name) {
    return (engine::Resources::Root() / std::string(folder) / (name + ".json")).string();
}

// Works on a local catalogue and installs it at the end, so an exception leaves the slot null and
// a later call tries again.
Catalogue& Load() {
    std::unique_ptr<Catalogue>& slot = CatalogueSlot();
    if (slot != nullptr) {
        return *slot;
    }
    auto catalogue = std::make_unique<Catalogue>();
    const auto& assets = engine::Resources::LoadAll<WeaponInfo>(WeaponInfo::FOLDER);
    // Remembers which file used each id, so a duplicate error can name both files.
    std::map<int, std::string> files;
    for (const auto& asset : assets) {
        const int id = asset.Value.ID();
        const std::string file = AssetFile("Weapons", asset.Name);
        if (const auto other = files.find(id); other != files.end()) {
            throw engine::ResourceError(file + ": id: " + std::to_string(id) + " is already the id of " + other->second);
        }
        files.emplace(id, file);
    }
    // The inventory's save walk indexes by id: ids must run densely from 0.
    const int count = static_cast<int>(assets.size());
    // Ids are already known to be unique here, so keeping them all inside 0..count-1 also proves
    // there are no gaps. With 3 assets numbered 0, 1 and 3, id 3 falls outside 0..2 and is
    // reported.
    for (const auto& [id, file] : files) {
        if (id < 0 || id >= count) {
            throw engine::ResourceError(file + ": id: " + std::to_string(id) + " is outside 0.." +
                                        std::to_string(count - 1) + " (ids must run densely from 0)");
        }
    }
    catalogue->storage.reserve(assets.size());
    for (const auto& asset : assets) {
        // Each entry is a copy, so changes made during play do not reach the loaded asset.
        auto info = std::make_unique<WeaponInfo>(asset.Value);
        // The pointer is registered before the move below empties info. It stays valid because the
        // vector moves the owning pointers, not the entries.
        catalogue->byId.emplace(info->ID(), info.get());
        catalogue->storage.push_back(std::move(info));
    }
    // The store lists the store classes only: the bonus-stage weapons are handed out by their stages.
    for (const auto& [id, info] : catalogue->byId) {
        if (info->weaponClassGroup != WeaponClassGroup::COUNT) {
            // byId is ordered, so the store list comes out in ascending id order.
            catalogue->infos.push_back(info);
        }
    }
    slot = std::move(catalogue);
    return *slot;
}

// Reads a list with one value per attachment slot. A missing key gives the fallback for each slot,
// while a list that is present must have the exact length, so callers can index the result by slot
// without checking.
template <typename T>
std::vector<T> PerSlot(const engine::JsonReader& reader, std::string_view key, T fallback) {
    // The round brackets matter: they ask for a count of copies, whereas braces with T = int would
    // make a list of two numbers.
    auto values = reader.Optional<std::vector<T>>(key, std::vector<T>(ATTACHMENT_SLOT_COUNT, fallback));
    if (values.size() != static_cast<std::size_t>(ATTACHMENT_SLOT_COUNT)) {
        reader.Fail(key, "needs one entry per attachment slot (4)");
    }
    return values;
}

std::vector<bool> PerSlotFlags(const engine::JsonReader& reader, std::string_view key) {
    const auto values = PerSlot<bool>(reader, key, false);
    return {values.begin(), values.end()};
}

} // namespace

// ---- records ----------------------------------------------------------------------------------

WeaponInfo::BodyTransformation WeaponInfo::BodyTransformation::FromJson(engine::JsonReader& reader) {
    // A missing field reads as zero, so an omitted transformation means no offset and no rotation.
    return {reader.Optional<glm::vec3>("position", glm::vec3(0.0f)),
            reader.Optional<glm::vec3>("rotation", glm::vec3(0.0f))};
}

WeaponInfo::WeaponPart WeaponInfo::WeaponPart::FromJson(engine::JsonReader& reader) {
    WeaponPart part;
    part.weaponPart = reader.Required<WeaponPartType>("weaponPart");
    part.weaponPartMesh = reader.Optional<std::string>("weaponPartMesh", "");
    part.weaponPartMeshMaterial = reader.Optional<std::string>("weaponPartMeshMaterial", "");
    part.weapontPartPosition = reader.Optional<glm::vec3>("weapontPartPosition", glm::vec3(0.0f));
    part.weaponPartRotation = reader.Optional<glm::vec3>("weaponPartRotation", glm::vec3(0.0f));
    // Scale falls back to 1 and not 0, as a zero scale would collapse the part.
    part.weaponPartScale = reader.Optional<glm::vec3>("weaponPartScale", glm::vec3(1.0f));
    return part;
}

WeaponInfo::View3DData WeaponInfo::View3DData::FromJson(engine::JsonReader& reader) {
    return {reader.Optional<glm::vec3>("cameraPosition", glm::vec3(0.0f)), reader.Optional<float>("cameraSize", 1.0f)};
}

// ---- loading ----------------------------------------------------------------------------------

WeaponInfo WeaponInfo::FromJson(engine::JsonReader& reader) {
    WeaponInfo w;
    // Short readers for the many optional numbers and texts below; a missing text becomes an empty
    // string.
    const auto f = [&reader](std::string_view key, float fallback) { return reader.Optional<float>(key, fallback); };
    const auto s = [&reader](std::string_view key) { return reader.Optional<std::string>(key, ""); };
    using Transformations = std::vector<BodyTransformation>;

    w.numberOfAdsNeeded = reader.Optional<std::int32_t>("numberOfAdsNeeded", 0);
    w.id = reader.Required<std::int32_t>("id");
    w.weaponName = reader.Required<std::string>("weaponName");
    w.isAimDisabled = reader.Optional<bool>("isAimDisabled", false);
    w.isReloadingDisabled = reader.Optional<bool>("isReloadingDisabled", false);
    w.weaponClassGroup = reader.Required<WeaponClassGroup>("weaponClassGroup");
    w.weaponType = reader.Required<WeaponType>("weaponType");
    w.cartridgeType = reader.Optional<CartridgeType>("cartridgeType", CartridgeType::PISTOL);
    w.weaponClass = reader.Optional<WeaponClass>("weaponClass", WeaponClass::GENERIC);
    w.crosshairType = reader.Optional<CrosshairType>("crosshairType", CrosshairType::CROSS);
    w.sightScopeCrosshairColor = reader.Optional<glm::vec4>("sightScopeCrosshairColor", DEFAULT_SIGHT_COLOR);
    w.isDefault = reader.Optional<bool>("isDefault", false);
    w.price = reader.Required<std::int32_t>("price");
    // A missing feature name stays nullopt, which the unlock checks further down treat as
    // unlocked.
    w.weaponClassFeature = reader.Optional<std::optional<std::string>>("weaponClassFeature", std::nullopt);
    w.weaponFeature = reader.Optional<std::optional<std::string>>("weaponFeature", std::nullopt);
    w.sightScopeType = reader.Optional<SightScopeType>("sightScopeType", SightScopeType::REDDOT);
    w.telescopicSightType = reader.Optional<TelescopicSightType>("telescopicSightType", TelescopicSightType::ELCAN);
    // Has to be read before defaultPluggablePartIds, which is compared with it slot by slot.
    w.supportedAttachmentIDs = PerSlot<int>(reader, "supportedAttachmentIDs", NO_ID);
    w.isPurchasedAttachmentIDs = PerSlotFlags(reader, "isPurchasedAttachmentIDs");
    w.variantPrices = reader.Optional<std::vector<int>>("variantPrices", {});
    w.isPurchased = reader.Optional<bool>("isPurchased", false);
    w.purchaseMethodType = reader.Required<PurchaseMethodType>("purchaseMethodType");
    w.boundedAchievementTrack = reader.Optional<std::optional<std::string>>("boundedAchievementTrack", std::nullopt);
    w.requiredAchievementTrackLevelToUnlock = reader.Optional<std::int32_t>("requiredAchievementTrackLevelToUnlock", 0);
    w.levelConstraintForUnlock = reader.Optional<std::int32_t>("levelConstraintForUnlock", -1);
    w.wasUnlocked = reader.Optional<bool>("wasUnlocked", false);
    w.hasUnlockedIndicator = reader.Optional<bool>("hasUnlockedIndicator", false);

    w.bulletCount = reader.Required<std::int32_t>("bulletCount");
    w.bulletDamage = reader.Required<float>("bulletDamage");
    w.headshotMultiplier = f("headshotMultiplier", 1.0f);
    w.penetration = f("penetration", 0.0f);
    w.falloffMultiplier = f("falloffMultiplier", 1.0f);
    w.weaponFiringRate = reader.Required<float>("weaponFiringRate");
    if (w.bulletCount < 1) {
        reader.Fail("bulletCount", "the magazine must hold at least 1 round");
    }
    // The value is the time between shots, and FillMaxOfAll divides by it. The negated comparison
    // refuses NaN as well as 0 and negative values.
    if (!(w.weaponFiringRate > 0.0f)) {
        reader.Fail("weaponFiringRate", "the shot interval must be above 0 seconds");
    }
    if (w.bulletDamage < 0.0f) {
        reader.Fail("bulletDamage", "must not be negative");
    }

    w.xRecoilRate = f("xRecoilRate", 0), w.yRecoilRate = f("yRecoilRate", 0), w.zRecoilRate = f("zRecoilRate", 0);
    w.xAimRecoilRate = f("xAimRecoilRate", 0), w.yAimRecoilRate = f("yAimRecoilRate", 0);
    w.zAimRecoilRate = f("zAimRecoilRate", 0);
    // The decay rates fall back to 1 and not 0 like the other recoil values, because they are used
    // as divisors.
    w.xRecoilDecayRate = f("xRecoilDecayRate", 1), w.yRecoilDecayRate = f("yRecoilDecayRate", 1);
    w.zRecoilDecayRate = f("zRecoilDecayRate", 1);
    w.xAimRecoilDecayRate = f("xAimRecoilDecayRate", 1), w.yAimRecoilDecayRate = f("yAimRecoilDecayRate", 1);
    w.zAimRecoilDecayRate = f("zAimRecoilDecayRate", 1);
    // Reads the six rates again by key so that the error can name the one at fault. A missing key
    // reads as 1 and passes.
    for (const char* key : {"xRecoilDecayRate", "yRecoilDecayRate", "zRecoilDecayRate", "xAimRecoilDecayRate",
                            "yAimRecoilDecayRate", "zAimRecoilDecayRate"}) {
        if (f(key, 1) == 0.0f) {
            reader.Fail(key, "the kick is divided by it: must not be 0");
        }
    }
    w.xRecoilMin = f("xRecoilMin", 0), w.yRecoilMin = f("yRecoilMin", 0), w.zRecoilMin = f("zRecoilMin", 0);
    w.xRecoilMax = f("xRecoilMax", 0), w.yRecoilMax = f("yRecoilMax", 0), w.zRecoilMax = f("zRecoilMax", 0);
    w.xAimRecoilMin = f("xAimRecoilMin", 0), w.yAimRecoilMin = f("yAimRecoilMin", 0);
    w.zAimRecoilMin = f("zAimRecoilMin", 0);
    w.xAimRecoilMax = f("xAimRecoilMax", 0), w.yAimRecoilMax = f("yAimRecoilMax", 0);
    w.zAimRecoilMax = f("zAimRecoilMax", 0);
    w.xCameraShake = f("xCameraShake", 0), w.yCameraShake = f("yCameraShake", 0), w.zCameraShake = f("zCameraShake", 0);
    w.xAimCameraShake = f("xAimCameraShake", 0), w.yAimCameraShake = f("yAimCameraShake", 0);
    w.zAimCameraShake = f("zAimCameraShake", 0);
    w.zCameraShakeDecayRate = f("zCameraShakeDecayRate", 0);
    w.zAimCameraShakeDecayRate = f("zAimCameraShakeDecayRate", 0);
    w.xAimDistortionParam = f("xAimDistortionParam", 0), w.yAimDistortionParam = f("yAimDistortionParam", 0);
    w.xAimAimDistortionParam = f("xAimAimDistortionParam", 0);
    w.yAimAimDistortionParam = f("yAimAimDistortionParam", 0);

    w.defaultAimFovChange = f("defaultAimFovChange", 0);
    w.defaultWeaponFovChange = f("defaultWeaponFovChange", 0);
    // The live values start at the defaults and are the ones a mounted sight overwrites; the
    // default fields keep the weapon's own numbers.
    w.aimFovChange = w.defaultAimFovChange;
    w.weaponFovChange = w.defaultWeaponFovChange;

    w.muzzleFlash = s("muzzleFlash");
    w.weaponSilhouetteIcon = s("weaponSilhouetteIcon");
    w.weaponIcon = s("weaponIcon");
    w.weaponShootMode = reader.Required<ShootModeData>("weaponShootMode");
    w.weaponRecoil = reader.Required<WeaponRecoilType>("weaponRecoil");
    w.recoilPattern = reader.Required<RecoilPatternData>("recoilPattern");
    w.weaponMesh = s("weaponMesh");
    w.weaponMaterial = s("weaponMaterial");
    w.weaponDryShootClip = s("weaponDryShootClip");
    w.weaponAimInClip = s("weaponAimInClip");
    w.weaponAimOutClip = s("weaponAimOutClip");
    w.weaponShootClips = reader.Optional<std::vector<std::string>>("weaponShootClips", {});
    w.weaponHitImpactSounds = reader.Optional<std::vector<std::string>>("weaponHitImpactSounds", {});
    // Written as the effect's number.
    w.hitParticleSystem = static_cast<ParticleSystem>(
        reader.Optional<int>("hitParticleSystem", static_cast<int>(ParticleSystem::NO_IMPACT)));
    w.additionalWeaponParts = reader.Optional<std::vector<WeaponPart>>("additionalWeaponParts", {});
    w.view3DData = reader.Optional<View3DData>("view3DData", View3DData{});

    w.weaponPosition = reader.Optional<glm::vec3>("weaponPosition", glm::vec3(0.0f));
    w.weaponRotation = reader.Optional<glm::vec3>("weaponRotation", glm::vec3(0.0f));
    w.weaponScale = reader.Optional<glm::vec3>("weaponScale", glm::vec3(1.0f));
    w.defaultWeaponAimPosition = reader.Optional<glm::vec3>("defaultWeaponAimPosition", glm::vec3(0.0f));
    w.defaultWeaponAimRotation = reader.Optional<glm::vec3>("defaultWeaponAimRotation", glm::vec3(0.0f));
    w.weaponShellPosition = reader.Optional<glm::vec3>("weaponShellPosition", glm::vec3(0.0f));
    w.muzzlePositionOffset = reader.Optional<glm::vec3>("muzzlePositionOffset", glm::vec3(0.0f));
    w.aimTarget = reader.Optional<glm::vec3>("aimTarget", glm::vec3(0.0f));
    w.leftArmTransformation = reader.Optional<Transformations>("leftArmTransformation", {});
    w.rightArmTransformation = reader.Optional<Transformations>("rightArmTransformation", {});
    w.defaultAimLeftArmTransformation = reader.Optional<Transformations>("defaultAimLeftArmTransformation", {});
    w.defaultAimRightArmTransformation = reader.Optional<Transformations>("defaultAimRightArmTransformation", {});
    w.pluggablePartTransforms =
        PerSlot<BodyTransformation>(reader, "pluggablePartTransforms", BodyTransformation{});
    w.defaultPluggablePartIds = PerSlot<int>(reader, "defaultPluggablePartIds", NO_ID);
    // Both lists have one entry per slot, so one index serves for both. If slot 0 supports
    // attachment 5, its default may be 5 or NO_ID, while 7 is refused, even if another slot
    // supports 7.
    for (std::size_t slot = 0; slot < w.defaultPluggablePartIds.size(); ++slot) {
        const int mounted = w.defaultPluggablePartIds[slot];
        if (mounted != NO_ID && mounted != w.supportedAttachmentIDs[slot]) {
            reader.Fail("defaultPluggablePartIds", "slot " + std::to_string(slot) +
                                                       " mounts an attachment the weapon does not accept there");
        }
    }
    // The live aiming pose starts as the weapon's own.
    w.aimLeftArmTransformation = w.defaultAimLeftArmTransformation;
    // Assigning the whole vector also fixes its length. Later pose copies, from a sight or from
    // SetAimToDefault, write only into existing elements, so the default lists decide how many arm
    // bones can be posed.
    w.aimRightArmTransformation = w.defaultAimRightArmTransformation;
    w.aimWeaponPosition = w.defaultWeaponAimPosition;
    w.aimWeaponRotation = w.defaultWeaponAimRotation;
    return w;
}

WeaponInfo::WeaponInfo() = default;
WeaponInfo::WeaponInfo(const WeaponInfo& other) = default;

WeaponInfo::~WeaponInfo() = default;

// ---- catalogue --------------------------------------------------------------------------------

const std::map<int, WeaponInfo*>& WeaponInfo::dict() { return Load().byId; }

// Loads the catalogue if needed, so the first call can throw on bad data. An unknown id gives
// nullptr.
WeaponInfo* WeaponInfo::Find(int weaponID) {
    const auto& byId = dict();
    const auto found = byId.find(weaponID);
    return found != byId.end() ? found->second : nullptr;
}

// Scans the loaded assets for the name, then goes through Find by id, so the caller gets the live
// catalogue entry and not the asset it was copied from.
WeaponInfo* WeaponInfo::FindByAssetName(std::string_view assetName) {
    for (const auto& asset : engine::Resources::LoadAll<WeaponInfo>(FOLDER)) {
        if (asset.Name == assetName) {
            return Find(asset.Value.ID());
        }
    }
    return nullptr;
}

// Builds the groups on the first call and returns the same map afterwards. The cost order is fixed
// at that moment and is not worked out again.
const std::map<WeaponClassGroup, std::vector<WeaponInfo*>>& WeaponInfo::GroupedDict() {
    Catalogue& catalogue = Load();
    if (!catalogue.groupedBuilt) {
        for (int group = 0; group < WEAPON_CLASS_GROUP_COUNT; ++group) {
            // Indexing creates an empty list, so a group without weapons still has a key in the
            // map.
            catalogue.grouped[static_cast<WeaponClassGroup>(group)];
        }
        for (const auto& [weaponID, info] : catalogue.byId) {
            if (info->weaponClassGroup != WeaponClassGroup::COUNT) {
                catalogue.grouped[info->weaponClassGroup].push_back(info);
            }
        }
        for (auto& [group, list] : catalogue.grouped) {
            // The lists were filled in id order and the sort is stable, so equal costs stay in id
            // order. Ids 2, 5 and 7 costing 300, 100 and 300 end up as 5, 2, 7.
            std::stable_sort(list.begin(), list.end(),
                             [](const WeaponInfo* a, const WeaponInfo* b) { return a->BaseCost() < b->BaseCost(); });
        }
        // Set last, once the lists are filled and sorted.
        catalogue.groupedBuilt = true;
    }
    return catalogue.grouped;
}

const std::vector<WeaponInfo*>& WeaponInfo::GetAllInfosInAGroup(WeaponClassGroup group) {
    // Gives the function something to return by reference when the group has no list.
    static const std::vector<WeaponInfo*> none;
    const auto& grouped = GroupedDict();
    const auto found = grouped.find(group);
    return found != grouped.end() ? found->second : none;
}

// Raises the stored maxima entry by entry without resetting them, so running it twice over
// unchanged entries gives the same result.
void WeaponInfo::FillMaxOfAll() {
    Catalogue& catalogue = Load();
    MaxValues& max = catalogue.maxOfAll;
    for (const auto& [weaponID, info] : catalogue.byId) {
        // Weapons left out of the store list do not count towards the maxima either.
        if (info->weaponClassGroup == WeaponClassGroup::COUNT) {
            continue;
        }
        // The comparison is made in float and the winner is cut to a whole number: a total of 33.5
        // is stored as 33.
        max.maxDamage = static_cast<int>(std::max(static_cast<float>(max.maxDamage), info->TotalDamage()));
        // Turns the shot interval into shots per second, times 5. An interval of 0.25 s gives 1 /
        // 0.25 * 5 = 20, so a shorter interval scores higher.
        max.maxSpeed = static_cast<int>(std::max(static_cast<float>(max.maxSpeed), 1.0f / info->weaponFiringRate * 5.0f));
        max.maxMagazine = std::max(max.maxMagazine, info->bulletCount);
    }
}

WeaponInfo::MaxValues WeaponInfo::MaxOfAll() {
    // A maxDamage of 0 serves as the mark for not filled yet. If no entry reaches a total of 1,
    // the maxima are worked out again on each call, with the same outcome.
    if (Load().maxOfAll.maxDamage == 0) {
        FillMaxOfAll();
    }
    return Load().maxOfAll;
}

// Fills the maxima before the loop, so they are in place while the entries run Init and
// InitDisplayDatas. The loop covers the whole catalogue, including weapons that the store does not
// list.
void WeaponInfo::PrepareCatalogue() {
    FillMaxOfAll();
    for (const auto& [weaponID, info] : dict()) {
        info->Init();
        info->InitDisplayDatas();
    }
}

// Passing nullptr removes the query, after which both feature checks report unlocked.
void WeaponInfo::SetFeatureQuery(const FeatureQuery* query) noexcept { FeatureQuerySlot() = query; }

// Frees the entries, so pointers and references from the lookups, groups and store list dangle.
// The feature query stays installed.
void WeaponInfo::ClearCacheForTesting() { CatalogueSlot().reset(); }

// The list belongs to the catalogue, so it is the same whichever entry is asked.
const std::vector<StoreInfo*>& WeaponInfo::StoreInfos() const { return Load().infos; }

// ---- derived values and unlocking -------------------------------------------------------------

void WeaponInfo::SetAimToDefault() {
    // Copies only as many bones as both lists have and leaves the target's length alone, the same
    // rule a sight's pose follows. Only the arm bones and the gun's placement are restored here;
    // the live field-of-view values keep what was last set.
    const auto copy = [](const std::vector<BodyTransformation>& from, std::vector<BodyTransformation>& to) {
        const std::size_t count = std::min(from.size(), to.size());
        std::copy_n(from.begin(), count, to.begin());
    };
    copy(defaultAimLeftArmTransformation, aimLeftArmTransformation);
    copy(defaultAimRightArmTransformation, aimRightArmTransformation);
    aimWeaponPosition = defaultWeaponAimPosition;
    aimWeaponRotation = defaultWeaponAimRotation;
}

// Damage of one shot with all its rounds counted: 12 per round with 8 rounds fired gives 96.
// Headshot, falloff and penetration values are not included.
float WeaponInfo::TotalDamage() const noexcept {
    return bulletDamage * static_cast<float>(weaponShootMode.FiredRoundCount());
}

// Unlocked when the entry names no feature or when no query is installed. The order of the tests
// matters, since the last one dereferences both the query and the name.
bool WeaponInfo::IsClassFeatureUnlocked() const {
    const FeatureQuery* query = FeatureQuerySlot();
    return !weaponClassFeature || query == nullptr || query->IsUnlocked(*weaponClassFeature);
}

// Follows the same rule as the class feature but asks about weaponFeature, so one can be locked
// while the other is open.
bool WeaponInfo::IsWeaponFeatureUnlocked() const {
    const FeatureQuery* query = FeatureQuerySlot();
    return !weaponFeature || query == nullptr || query->IsUnlocked(*weaponFeature);
}

// Returns an empty string without a query, which matches the checks above reporting nothing as
// locked in that case.
std::string WeaponInfo::LockedFeatureText(std::string_view feature) {
    const FeatureQuery* query = FeatureQuerySlot();
    return query != nullptr ? query->GetErrorText(feature) : std::string();
}

// Hands over just the type name and the id, so the trace refers to the entry and does not list its
// fields.
void WriteTraceValue(TraceWriter& writer, const WeaponInfo& info) { writer.Entity("WeaponInfo", info.ID()); }

} // namespace bulwark
