/*
 * Lets catalogue tests run on weapon and attachment files of their own. A TempCatalogue redirects
 * the global asset root to an empty folder, the test writes JSON bodies there, often starting from
 * MinimalWeapon, and the destructor puts the root back and deletes the folder.
 */
#pragma once

#include "weapons/WeaponAttachment.h"
#include "weapons/WeaponInfo.h"
#include "core/EventManager.h"

#include "engine/platform/Paths.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace bulwark::test {

/// Points the resources at a temporary asset root whose weapon and attachment files a test writes,
/// and restores the game's own assets afterwards.
class TempCatalogue {
public:
    TempCatalogue() {
        // Process id and test name keep parallel runs apart. It must be created inside a running
        // test, as current_test_info() is null elsewhere.
        m_Root = std::filesystem::temp_directory_path() /
                 ("bulwark_catalogue_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root / "Resources" / "Weapons");
        std::filesystem::create_directories(m_Root / "Resources" / "WeaponAttachments");
        engine::Paths::SetAssetRoot(m_Root);
        Forget();
    }
    // A copy would delete the folder while the original still uses it.
    TempCatalogue(const TempCatalogue&) = delete;
    TempCatalogue& operator=(const TempCatalogue&) = delete;
    ~TempCatalogue() {
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        // Cleared after the root changes, so entries read from the temporary files do not reach
        // later tests.
        Forget();
        std::filesystem::remove_all(m_Root);
    }

    /// Writes `Resources/<folder>/<name>.json`, making the folder if needed.
    void Write(const std::string& folder, const std::string& name, const nlohmann::json& body) const {
        std::filesystem::create_directories(m_Root / "Resources" / folder);
        std::ofstream(m_Root / "Resources" / folder / (name + ".json")) << body.dump(2);
    }

    static void Forget() {
        engine::Resources::ClearCache();
        WeaponInfo::ClearCacheForTesting();
        WeaponAttachment::ClearCacheForTesting();
    }

private:
    std::filesystem::path m_Root;
};

/// The smallest weapon file the catalogue accepts.
inline nlohmann::json MinimalWeapon(int id, int price) {
    // Doubled braces make an object; {"type", "SINGLE"} alone would become an array of two
    // strings.
    return {{"id", id},
            {"weaponName", "W" + std::to_string(id)},
            {"weaponClassGroup", "HANDGUN"},
            {"weaponType", "SINGLE"},
            {"price", price},
            {"purchaseMethodType", "COINAD"},
            {"bulletCount", 10},
            {"bulletDamage", 10.0},
            {"weaponFiringRate", 0.5},
            {"weaponShootMode", {{"type", "SINGLE"}}},
            {"weaponRecoil", "PISTOL"},
            {"recoilPattern", {{"type", "XY_DISTORTED"}}}};
}

} // namespace bulwark::test
