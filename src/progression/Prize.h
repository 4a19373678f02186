#pragma once

#include "progression/IPrizeDisplay.h"

#include "engine/resources/JsonReader.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bulwark {

/// What an achievement level or a daily task pays. A data asset, written inline where it is used
/// ("type": MoneyPrize, ItemPrize or CompositePrize).
class Prize {
public:
    Prize() = default;
    Prize(const Prize&) = delete;
    Prize& operator=(const Prize&) = delete;
    virtual ~Prize();

    /// Builds a prize from its JSON object; errors name the field.
    [[nodiscard]] static std::shared_ptr<Prize> Create(const engine::JsonReader& reader);

    /// Pays the prize; money flies from `at.source` to `at.destination` first.
    virtual void Claim(const PrizeClaimPoints& at) = 0;
    /// Shows the prize in `display`: its first slot filled, the others hidden.
    virtual void UpdateGraphic(IPrizeDisplay& display) const;
    /// Fills slot `index` of `display` with this prize; nothing for a prize without a look.
    virtual void FillOne(IPrizeDisplay& display, int index) const;

    /// `amount` as decimal text, computed once.
    [[nodiscard]] const std::string& GetAmountInString() const;

    std::int32_t amount = 0;

protected:
    virtual void ReadFields(const engine::JsonReader& reader);

private:
    mutable std::string amountInString;
};

} // namespace bulwark

/// A prize wherever data holds one (a field, an array element): built by `Prize::Create`.
template <>
struct engine::JsonValue<std::shared_ptr<bulwark::Prize>> {
    static std::shared_ptr<bulwark::Prize> Read(const nlohmann::json& value, JsonContext& context,
                                                const std::string& path) {
        return bulwark::Prize::Create(JsonReader(value, context, path));
    }
};
