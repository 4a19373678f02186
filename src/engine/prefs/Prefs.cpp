/*
 * Passes the static calls on to one file-local PreferenceStore, so all callers share the same
 * values and the path set by Open.
 */
#include "engine/prefs/Prefs.h"

#include "engine/platform/Paths.h"

namespace engine {
namespace {

PreferenceStore g_Store;

} // namespace

// When ConfigDir is empty this is plain `prefs.json`, relative to the working folder.
std::filesystem::path Prefs::DefaultPath() { return Paths::ConfigDir() / "prefs.json"; }

PreferenceLoad Prefs::Open(const std::filesystem::path& path) { return g_Store.Load(path); }

Status Prefs::Save() { return g_Store.Save(); }

bool Prefs::HasKey(std::string_view key) { return g_Store.HasKey(key); }

int Prefs::GetInt(std::string_view key, int fallback) { return g_Store.GetInt(key, fallback); }

float Prefs::GetFloat(std::string_view key, float fallback) { return g_Store.GetFloat(key, fallback); }

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    return g_Store.GetString(key, fallback);
}

void Prefs::SetInt(std::string_view key, int value) { g_Store.SetInt(key, value); }

void Prefs::SetFloat(std::string_view key, float value) { g_Store.SetFloat(key, value); }

void Prefs::SetString(std::string_view key, std::string_view value) { g_Store.SetString(key, value); }

void Prefs::DeleteKey(std::string_view key) { g_Store.DeleteKey(key); }

void Prefs::DeleteAll() { g_Store.DeleteAll(); }

PreferenceStore& Prefs::Store() { return g_Store; }

// Assigns in place, so references from Store() stay valid; the remembered path goes too, and Save
// fails until a file is opened again.
void Prefs::Reset() { g_Store = PreferenceStore{}; }

} // namespace engine
