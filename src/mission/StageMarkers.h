#pragma once

namespace bulwark {

/// The map's stage markers as the cinematics drive them. A marker's look (completed, open, locked)
/// follows the mission's counters; the new-stage ending asks for the two markers it changed to be
/// shown again while the map is on screen, before its own flight starts. The map's marker
/// controller implements it and is handed to the cinematic manager when the map is built.
class StageMarkers {
public:
    virtual ~StageMarkers() = default;

    /// Shows the marker of stage `stageIndex` in its current look; an index with no marker is ignored.
    virtual void RepaintStageMarker(int stageIndex) = 0;
};

} // namespace bulwark
