#pragma once

#include "engine/platform/Paths.h"
#include "engine/platform/TempFolder.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine::test {

/// For the scope: an asset root in a temporary folder, read strictly with empty caches; the game's
/// own data root comes back at the end.
class TempAssets {
public:
    TempAssets() {
        Paths::SetAssetRoot(m_Folder.Path());
        Resources::SetStrict(true);
        Resources::ClearCache();
    }
    ~TempAssets() {
        Resources::ClearCache();
        Resources::SetStrict(false);
        Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    /// Writes `Resources/<path>.json`.
    void Write(const std::string& path, const nlohmann::json& document) const {
        const std::filesystem::path file = m_Folder / "Resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << document.dump(2);
    }

    /// The message of the `ResourceError` that `load` throws; empty when it throws none.
    template <typename Load>
    [[nodiscard]] static std::string ErrorOf(Load&& load) {
        try {
            load();
        } catch (const ResourceError& error) {
            return error.what();
        }
        return {};
    }

private:
    TempFolder m_Folder;
};

} // namespace engine::test
