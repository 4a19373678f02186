#pragma once

namespace engine {
class SceneObject;
}

namespace bulwark {

class AudioManager;

/// Builds the audio manager on `object`, with the music and the ambiance each on a child of their
/// own (source and controller): playlists and times from the designer's `AudioPlaylists`, clips by
/// name from the game's clip library. Clips the library lacks (a run without the soundtrack) are
/// skipped, named in one warning.
AudioManager& BuildAudio(engine::SceneObject& object);

} // namespace bulwark
