#pragma once

namespace bulwark {

class StoreInfo;

/// A catalogue entry that has a next level bought by upgrading (the turrets' levels).
class IUpgradeableInfo {
public:
    virtual ~IUpgradeableInfo() = default;

    /// The entry an upgrade turns this one into; nullptr at the last level.
    [[nodiscard]] virtual StoreInfo* UpgradeableForm() const = 0;

protected:
    IUpgradeableInfo() = default;
    IUpgradeableInfo(const IUpgradeableInfo&) = default;
    IUpgradeableInfo& operator=(const IUpgradeableInfo&) = default;
};

} // namespace bulwark
