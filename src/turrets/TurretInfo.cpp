/*
 * Loads the turret entries into one lazily built catalogue, checks and links them, and serves
 * lookups, statistics maxima and store purchases from it. The first call that needs the catalogue
 * builds it: entries are parsed by FromJson, copied, indexed by id, linked to their next level,
 * and the level-ONE entries sorted for the store. Maxima are computed later, on demand, and cached
 * beside the entries. Purchases change nothing here; they only raise events that other code acts
 * on. Pointers handed out stay valid until ClearCacheForTesting drops the catalogue.
 */
#include "turrets/TurretInfo.h"

#include "core/EventManager.h"
#include "core/EventTracer.h"
#include "core/events/TurretEvents.h"
#include "core/events/UIEvents.h"

#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace bulwark {

namespace {

// Screen signatures the purchase moves to; the screens register under the same names (ui/).
constexpr std::string_view INVENTORY_CANVAS = "INVENTORY_CANVAS";
constexpr std::string_view TURRET_PLACEMENT_WINDOW = "TURRET_PLACEMENT_WINDOW";

// Cuts toward zero, so 2.9 gives 2; the value must fit an int32.
std::int32_t Trunc(float value) { return static_cast<std::int32_t>(value); }

// Running maxima as the store computes them: speed and range truncated, accuracy kept as a
// fraction until the end.
struct MaxAccumulator {
    // Starting from 0 works because FromJson rejects negative statistics.
    std::int32_t damage = 0;
    std::int32_t speed = 0;
    float accuracy = 0.0f;
    std::int32_t range = 0;

    void Add(const TurretInfo& info) {
        damage = std::max(damage, info.damage);
        // Truncating at each step gives the same result as truncating the true maximum: speeds 2.7
        // then 3.1 go 0, 2, 3.
        speed = Trunc(std::max(static_cast<float>(speed), info.attackSpeed));
        accuracy = std::max(accuracy, info.accuracy);
        range = Trunc(std::max(static_cast<float>(range), info.attackRange));
    }
    // Accuracy becomes hundredths only here, so 0.756 gives 75.
    [[nodiscard]] TurretInfo::MaxValues Result() const { return {damage, speed, Trunc(accuracy * 100.0f), range}; }
};

// Rebuilds an asset's file path, used by Build and LinkUpgrades to name the file in their errors.
std::string AssetFile(const std::string& name) {
    return (engine::Resources::Root() / std::string(TurretInfo::FOLDER) / (name + ".json")).string();
}

} // namespace

// Owns the entries and the indexes over them. It is a friend of TurretInfo because LinkUpgrades
// reads the private upgradeTargetID.
struct TurretCatalogue {
    // Sole owner of the entries; byId, storeInfos and the upgrade links are plain pointers into
    // it. Each entry has its own allocation, so its address survives growth of the vector.
    std::vector<std::unique_ptr<TurretInfo>> storage;
    std::map<int, TurretInfo*> byId;
    std::vector<StoreInfo*> storeInfos;
    // A damage of 0 marks these maxima, and each element of maxValues, as not yet computed.
    TurretInfo::MaxValues maxOfAll;
    std::array<TurretInfo::MaxValues, TURRET_TYPE_COUNT> maxValues{};

    // The one place the catalogue lives, shared by Get, which fills it, and ClearCacheForTesting,
    // which empties it.
    static std::unique_ptr<TurretCatalogue>& Slot() {
        static std::unique_ptr<TurretCatalogue> catalogue;
        return catalogue;
    }

    // If Build throws, the slot stays empty and the next call tries the load again.
    static TurretCatalogue& Get() {
        std::unique_ptr<TurretCatalogue>& slot = Slot();
        if (slot == nullptr) {
            slot = Build();
        }
        return *slot;
    }

    // Runs while the slot is still empty, so nothing called from here may use dict() or Find():
    // that would start another build inside this one.
    static std::unique_ptr<TurretCatalogue> Build() {
        auto catalogue = std::make_unique<TurretCatalogue>();
        const auto& assets = engine::Resources::LoadAll<TurretInfo>(TurretInfo::FOLDER);
        std::map<int, std::string> files;
        for (const auto& asset : assets) {
            const std::string file = AssetFile(asset.Name);
            const int id = asset.Value.turretID;
            // Checked before inserting, because emplace would silently keep the first entry and
            // leave the second in storage but unreachable by id.
            if (const auto other = files.find(id); other != files.end()) {
                throw engine::ResourceError(file + ": turretID: " + std::to_string(id) + " is already the id of " +
                                            other->second);
            }
            files.emplace(id, file);
            // Copies the asset, so that linking and later display data are written to the
            // catalogue's own entry and not to the loaded one.
            auto info = std::make_unique<TurretInfo>(asset.Value);
            // Taken before the move below, which hands over ownership but leaves the entry at the
            // same address.
            catalogue->byId.emplace(id, info.get());
            catalogue->storage.push_back(std::move(info));
        }
        // Waits until all entries are indexed, since an upgrade may name one that was loaded
        // later.
        catalogue->LinkUpgrades(files);
        // Only the first level is sold; a stable sort keeps equal prices in catalogue order.
        for (const auto& info : catalogue->storage) {
            if (info->turretLevel == TurretLevel::ONE) {
                catalogue->storeInfos.push_back(info.get());
            }
        }
        std::stable_sort(catalogue->storeInfos.begin(), catalogue->storeInfos.end(),
                         [](const StoreInfo* a, const StoreInfo* b) { return a->BaseCost() < b->BaseCost(); });
        return catalogue;
    }

    // Each upgrade names the next level of the same turret, so every chain climbs one level at a
    // time and ends.
    void LinkUpgrades(const std::map<int, std::string>& files) {
        for (auto& [id, info] : byId) {
            // Any negative id means no upgrade, not just the default of -1.
            if (info->upgradeTargetID < 0) {
                continue;
            }
            // Cannot miss: Build adds each id to files and byId together.
            const std::string& file = files.at(id);
            const auto target = byId.find(info->upgradeTargetID);
            if (target == byId.end()) {
                throw engine::ResourceError(file + ": upgradeTargetInfo: no turret has the id " +
                                            std::to_string(info->upgradeTargetID));
            }
            const TurretInfo& next = *target->second;
            // A TWO (1) may lead only to a THREE (2) of its own type. Since the level rises with
            // each link, an entry can neither name itself nor close a loop.
            if (next.turretType != info->turretType ||
                static_cast<int>(next.turretLevel) != static_cast<int>(info->turretLevel) + 1) {
                throw engine::ResourceError(file + ": upgradeTargetInfo: " + next.turretName +
                                            " is not the next level of the same turret type");
            }
            info->upgradeTargetInfo = target->second;
        }
    }
};

// ---- catalogue ------------------------------------------------------------------------------------

const std::map<int, TurretInfo*>& TurretInfo::dict() { return TurretCatalogue::Get().byId; }

TurretInfo* TurretInfo::Find(int id) {
    const auto& byId = dict();
    const auto found = byId.find(id);
    return found != byId.end() ? found->second : nullptr;
}

// Starts from the stored maxima, turning accuracy back into a fraction (75 becomes 0.75), so
// calling it again on unchanged entries gives the same result.
void TurretInfo::FillMaxOfAll() {
    TurretCatalogue& catalogue = TurretCatalogue::Get();
    MaxAccumulator max{catalogue.maxOfAll.damage, catalogue.maxOfAll.speed,
                       static_cast<float>(catalogue.maxOfAll.accuracy) / 100.0f, catalogue.maxOfAll.range};
    for (const auto& [id, info] : catalogue.byId) {
        max.Add(*info);
    }
    catalogue.maxOfAll = max.Result();
}

// If all damages are 0 the marker never changes, so each call scans again and still returns the
// right values.
TurretInfo::MaxValues TurretInfo::MaxOfAll() {
    if (TurretCatalogue::Get().maxOfAll.damage == 0) {
        FillMaxOfAll();
    }
    return TurretCatalogue::Get().maxOfAll;
}

TurretInfo::MaxValues TurretInfo::MaximumTypeDatas(TurretType type) {
    TurretCatalogue& catalogue = TurretCatalogue::Get();
    const int index = static_cast<int>(type);
    // COUNT (4) and other values outside 0 to 3 get all-zero maxima instead of indexing past the
    // array.
    if (index < 0 || index >= TURRET_TYPE_COUNT) {
        return {};
    }
    MaxValues& values = catalogue.maxValues[static_cast<std::size_t>(index)];
    if (values.damage == 0) {
        MaxAccumulator max;
        for (const auto& [id, info] : catalogue.byId) {
            if (info->turretType == type) {
                max.Add(*info);
            }
        }
        // Writes through the reference into the catalogue, so later calls for this type skip the
        // scan.
        values = max.Result();
    }
    return values;
}

// Loads the catalogue if nothing has yet, so bad turret data then surfaces here as a
// ResourceError.
void TurretInfo::PrepareCatalogue() {
    FillMaxOfAll();
    for (const auto& [id, info] : dict()) {
        info->InitDisplayDatas();
    }
}

// Destroys the entries, so pointers from Find, dict or StoreInfos, and any TurretData made from
// them, must not be used afterwards.
void TurretInfo::ClearCacheForTesting() { TurretCatalogue::Slot().reset(); }

// Reads and checks one entry on its own. Its links stay null: upgradeTargetInfo is set by
// LinkUpgrades once all entries exist, and fireModel at start-up.
TurretInfo TurretInfo::FromJson(engine::JsonReader& reader) {
    TurretInfo info;
    info.turretName = reader.Required<std::string>("turretName");
    info.turretID = reader.Required<std::int32_t>("turretID");
    info.turretType = reader.Required<TurretType>("turretType");
    info.turretLevel = reader.Required<TurretLevel>("turretLevel");
    info.fireType = reader.Required<FireType>("fireType");
    // The name tables contain COUNT, so it can arrive here as a parsed value; as a type it would
    // index past the per-type maxima.
    if (info.turretType == TurretType::COUNT || info.turretLevel == TurretLevel::COUNT || info.fireType == FireType::COUNT) {
        reader.Fail("", "COUNT is not a turret type, level or fire type");
    }
    info.damage = reader.Required<std::int32_t>("damage");
    info.bulletPerFire = reader.Required<std::int32_t>("bulletPerFire");
    info.attackSpeed = reader.Required<float>("attackSpeed");
    info.attackRange = reader.Required<float>("attackRange");
    info.accuracy = reader.Required<float>("accuracy");
    info.cost = reader.Required<std::int32_t>("cost");
    info.sellPrice = reader.Required<std::int32_t>("sellPrice");
    if (info.damage < 0) {
        reader.Fail("damage", "must be 0 or more");
    }
    if (info.bulletPerFire < 1) {
        reader.Fail("bulletPerFire", "must be at least 1");
    }
    // The pause between shots is 1 / attackSpeed.
    if (!(info.attackSpeed > 0.0f)) {
        reader.Fail("attackSpeed", "must be above 0");
    }
    if (!(info.attackRange > 0.0f)) {
        reader.Fail("attackRange", "must be above 0");
    }
    if (!(info.accuracy >= 0.0f && info.accuracy <= 1.0f)) {
        reader.Fail("accuracy", "must be a fraction from 0 to 1");
    }
    if (info.cost < 0) {
        reader.Fail("cost", "must be 0 or more");
    }
    if (info.sellPrice < 0) {
        reader.Fail("sellPrice", "must be 0 or more");
    }
    info.isUpgradeable = reader.Optional<bool>("isUpgradeable", false);
    // The data field holds an id, although the member of the same name is a pointer; the id waits
    // in upgradeTargetID until linking.
    info.upgradeTargetID = reader.Optional<std::int32_t>("upgradeTargetInfo", -1);
    info.fireModelName = reader.Required<std::string>("fireModel");
    info.mesh = reader.Required<std::string>("mesh");
    info.material = reader.Required<std::string>("material");
    info.icon = reader.Required<std::string>("icon");
    info.fireClips = reader.Optional<std::vector<std::string>>("fireClips", {});
    if (info.fireType == FireType::CONTINUOUS && info.fireClips.empty()) {
        reader.Fail("fireClips", "a continuous turret loops its first clip: needs at least one");
    }
    info.muzzlePosition = reader.Required<glm::vec3>("muzzlePosition");
    info.platformMesh = reader.Required<std::string>("platformMesh");
    info.platformMaterial = reader.Required<std::string>("platformMaterial");
    info.turretPosition = reader.Optional<glm::vec3>("turretPosition", glm::vec3(0.0f));
    info.turretRotationAngles = reader.Optional<glm::vec3>("turretRotationAngles", glm::vec3(0.0f));
    info.turretScale = reader.Optional<glm::vec3>("turretScale", glm::vec3(1.0f));
    info.platformPosition = reader.Optional<glm::vec3>("platformPosition", glm::vec3(0.0f));
    info.platformRotationAngles = reader.Optional<glm::vec3>("platformRotationAngles", glm::vec3(0.0f));
    info.platformScale = reader.Optional<glm::vec3>("platformScale", glm::vec3(1.0f));
    info.numberOfAdsNeeded = reader.Optional<std::int32_t>("numberOfAdsNeeded", 0);
    return info;
}

// ---- store ----------------------------------------------------------------------------------------

const std::vector<StoreInfo::DisplayData>& TurretInfo::DisplayDatas(bool local) {
    // Only the global list is reused. The local one is refilled in place on each call, so a
    // reference from an earlier call sees the new contents.
    if (!local && !displayDatas.empty()) {
        return displayDatas;
    }
    const MaxValues max = local ? MaximumTypeDatas(turretType) : MaxOfAll();
    std::vector<DisplayData>& target = local ? localDisplayDatas : displayDatas;
    // Values are truncated the same way as the maxima, so the best turret reaches its maximum
    // exactly: a top speed of 2.7 shows as 2 of 2.
    target = {
        {"Damage", damage, max.damage},
        {"Speed", Trunc(attackSpeed), max.speed},
        {"Accuracy", Trunc(accuracy * 100.0f), max.accuracy},
        {"Range", Trunc(attackRange), max.range},
    };
    return target;
}

const std::vector<StoreInfo*>& TurretInfo::StoreInfos() const { return TurretCatalogue::Get().storeInfos; }

// Announces the purchase at once, without asking for confirmation as TurretPurchaseCallback does,
// and leads to the inventory canvas, not the placement window.
void TurretInfo::OnItemPurchased() {
    EventManager::NotifyEvent<TurretInfo&>(TurretEvents::TURRET_PURCHASED, *this);
    EventManager::NotifyEvent(UIEvents::UI_TRIGGER_PURCHASE_COMPLETE);
    EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, std::string(INVENTORY_CANVAS));
}

void TurretInfo::TurretPurchaseCallback() {
    // Captures this, so the entry must still exist when the player confirms; catalogue entries do
    // unless the catalogue is cleared.
    std::function<void()> confirm = [this] {
        EventManager::NotifyEvent<TurretInfo&>(TurretEvents::TURRET_PURCHASED, *this);
        EventManager::NotifyEvent(UIEvents::UI_TRIGGER_PURCHASE_COMPLETE);
        EventManager::NotifyEvent<std::string>(UIEvents::UI_WINDOW_TRANSITION, std::string(TURRET_PLACEMENT_WINDOW));
    };
    // The only event raised directly; the purchase events wait until the receiver runs confirm.
    EventManager::NotifyEvent<StoreInfo&, std::function<void()>>(UIEvents::UI_TRIGGER_PURCHASE_CONFIRMATION, *this,
                                                                 std::move(confirm));
}

void WriteTraceValue(TraceWriter& writer, const TurretInfo& info) { writer.Entity("TurretInfo", info.turretID); }

} // namespace bulwark
