#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bulwark {

class TraceWriter;

/// Base of every purchasable catalogue entry (weapons and turrets). The store screens handle
/// entries through this class alone.
class StoreInfo {
public:
    /// One statistic of a store card: `value` drawn against `maxValue`.
    struct DisplayData {
        std::string dataName;
        std::int32_t value = 0;
        std::int32_t maxValue = 0;

        bool operator==(const DisplayData&) const = default;
    };

    virtual ~StoreInfo() = default;

    /// The cached statistics; `local` asks for those normalised within the entry's own type.
    [[nodiscard]] virtual const std::vector<DisplayData>& DisplayDatas(bool local) = 0;
    /// Every entry of the same kind, in catalogue order.
    [[nodiscard]] virtual const std::vector<StoreInfo*>& StoreInfos() const = 0;
    [[nodiscard]] virtual int ID() const = 0;
    /// The catalogue price.
    [[nodiscard]] virtual int BaseCost() const = 0;
    /// The price charged now by the entry's purchase method.
    [[nodiscard]] virtual int Cost() const = 0;
    [[nodiscard]] virtual const std::string& Name() const = 0;
    /// Resource name of the store icon.
    [[nodiscard]] virtual const std::string& Icon() const = 0;
    virtual void Init() = 0;
    /// Announces a completed purchase of this entry.
    virtual void OnItemPurchased() = 0;

    /// How many rewarded adverts buy the item.
    [[nodiscard]] int NumberOfAdsNeeded() const noexcept { return numberOfAdsNeeded; }
    /// Clears both statistic caches and rebuilds them (local first, then global).
    void InitDisplayDatas();

    std::vector<DisplayData> displayDatas;
    std::vector<DisplayData> localDisplayDatas;
    std::int32_t numberOfAdsNeeded = 0;

protected:
    StoreInfo() = default;
    StoreInfo(const StoreInfo&) = default;
    StoreInfo& operator=(const StoreInfo&) = default;
};

/// Trace form: {"StoreInfo": id}.
void WriteTraceValue(TraceWriter& writer, const StoreInfo& info);

} // namespace bulwark
