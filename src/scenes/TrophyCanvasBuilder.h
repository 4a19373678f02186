#pragma once

namespace engine {
class Scene;
}

namespace bulwark {

/// Builds the trophy screen "TROPHY_CANVAS" into `scene`: a header of back, the title and the
/// money; the daily-task and achievement tabs in a column on the left; the open tab's list (the
/// daily tab with its bar, the bar's claim and the countdown above it) in the rest. The menu's
/// trophy button opens it; back returns there.
void BuildTrophyCanvas(engine::Scene& scene);

} // namespace bulwark
