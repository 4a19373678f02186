/*
 * Backs the static calls with one stream, so a draw by one caller shifts what later callers get
 * until SetSeed restarts it.
 */
#include "engine/platform/Random.h"

namespace engine {
namespace {

RandomStream g_Shared;

} // namespace

void Random::SetSeed(uint64_t seed) noexcept { g_Shared.SetSeed(seed); }

int Random::Range(int min, int max) noexcept { return g_Shared.Range(min, max); }

float Random::Range(float min, float max) noexcept { return g_Shared.Range(min, max); }

float Random::Value() noexcept { return g_Shared.Value(); }

RandomStream& Random::Shared() noexcept { return g_Shared; }

} // namespace engine
