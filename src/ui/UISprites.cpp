/*
 * Loads the interface's pictures into one atlas and hands them out by name. Load follows the
 * manifest, decodes and checks each file, packs them all and only then fills the shared state that
 * Get, Border and Has read. Before Load or after Unload a lookup finds nothing: Get then logs an
 * error and returns an empty sprite.
 */
#include "ui/UISprites.h"

#include "ui/UISpriteManifest.h"

#include "engine/platform/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlas.h"

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace bulwark {
namespace {

constexpr std::string_view FOLDER = "UI/Sprites";
constexpr std::string_view MANIFEST = "UI/Sprites/Sprites";

// One atlas page holds every picture; a second would cost a texture switch mid-screen.
constexpr engine::SpriteAtlasSettings ATLAS_SETTINGS{.PageSize = 2048, .Padding = 2, .MaxPages = 1};

struct LoadedSprites {
    bool IsLoaded = false;
    engine::SpriteAtlas Atlas;
    // Kept beside the atlas and joined to the sprite in Get. The std::less<> comparison lets a
    // string_view be looked up without building a string.
    std::map<std::string, engine::Vec4, std::less<>> Borders;
    // Missing names already logged, so one asked for at every repaint gives a single error.
    std::set<std::string, std::less<>> Reported;
};

LoadedSprites& State() {
    // Created on first use, so it does not depend on the order in which other statics are set up.
    static LoadedSprites state;
    return state;
}

} // namespace

void UISprites::Load() {
    LoadedSprites& state = State();
    if (state.IsLoaded) {
        return;
    }
    const UISpriteManifest& manifest = engine::Resources::Load<UISpriteManifest>(MANIFEST).Value;
    // Used only in error messages; MANIFEST carries no extension, so it is added here.
    const std::string manifestFile = (engine::Resources::Root() / (std::string(MANIFEST) + ".json")).string();
    const std::filesystem::path folder = engine::Resources::Root() / FOLDER;

    // Gathered in locals first: if a file fails and throws, the shared state is unchanged and a
    // later Load starts from the beginning.
    std::map<std::string, engine::RgbaImage> pictures;
    std::map<std::string, engine::Vec4, std::less<>> borders;
    for (std::size_t i = 0; i < manifest.sprites.size(); ++i) {
        const UISpriteManifest::Entry& entry = manifest.sprites[i];
        engine::RgbaImage picture;
        if (const engine::Status read = engine::ImageFile::ReadPng(folder / entry.file, picture); !read) {
            throw engine::ResourceError(fmt::format("{}: sprites[{}].file: {}", manifestFile, i, read.Error()));
        }
        if (picture.Width != entry.size.x || picture.Height != entry.size.y) {
            throw engine::ResourceError(fmt::format("{}: sprites[{}].size: [{}, {}], but {} is {}x{}", manifestFile, i,
                                                    entry.size.x, entry.size.y, (folder / entry.file).string(),
                                                    picture.Width, picture.Height));
        }
        // Relies on the manifest having unique names, as emplace would silently keep the first of
        // two.
        pictures.emplace(entry.name, std::move(picture));
        borders.emplace(entry.name, engine::Vec4(entry.border));
    }
    engine::SpriteAtlas atlas;
    if (const engine::Status packed = engine::SpriteAtlas::Pack(pictures, atlas, ATLAS_SETTINGS); !packed) {
        throw engine::ResourceError(fmt::format("{}: {}", manifestFile, packed.Error()));
    }
    state.Atlas = std::move(atlas);
    state.Borders = std::move(borders);
    state.IsLoaded = true;
    engine::Log::Info("UI sprites: {} pictures on a {}x{} atlas", state.Atlas.Count(),
                      state.Atlas.Pages().empty() ? 0 : state.Atlas.Pages().front()->Width(),
                      state.Atlas.Pages().empty() ? 0 : state.Atlas.Pages().front()->Height());
}

engine::Sprite UISprites::Get(std::string_view name) {
    LoadedSprites& state = State();
    if (const engine::Sprite* packed = state.Atlas.Find(name)) {
        // The border is set on a copy; the sprite held by the atlas stays as packed.
        engine::Sprite sprite = *packed;
        sprite.Border = Border(name);
        return sprite;
    }
    // The insertion succeeds only the first time a name is missing, and only then is it logged.
    if (state.Reported.emplace(name).second) {
        engine::Log::Error("UI sprite \"{}\" does not exist{}", name,
                           state.IsLoaded ? "" : " (the UI sprites are not loaded)");
    }
    return {};
}

engine::Vec4 UISprites::Border(std::string_view name) {
    const LoadedSprites& state = State();
    const auto found = state.Borders.find(name);
    return found == state.Borders.end() ? engine::Vec4(0.0f) : found->second;
}

// Logs nothing, unlike Get, so callers can ask about pictures that may not exist.
bool UISprites::Has(std::string_view name) { return State().Atlas.Find(name) != nullptr; }

// Replaces the whole state, including the loaded flag and the reported names, so the next Load
// reads everything again and a missing name is logged anew.
void UISprites::Unload() { State() = LoadedSprites(); }

} // namespace bulwark
