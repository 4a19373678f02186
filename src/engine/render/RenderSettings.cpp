/*
 * Holds the one process-wide settings object, which callers read and edit in place.
 */
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

RenderSettings g_Settings;

} // namespace

RenderSettings& RenderSettings::Current() noexcept { return g_Settings; }

void RenderSettings::Reset() noexcept { g_Settings = RenderSettings{}; }

} // namespace engine
