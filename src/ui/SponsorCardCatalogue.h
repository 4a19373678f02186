#pragma once

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JsonReader;
}

namespace bulwark {

/// The sponsor cards the local advert backend shows in turn, `Resources/Ads/SponsorCards.json`:
/// {"cards": [{"nameKey", "taglineKey", "picture", "accentColor", "backdropColor", "duration"}, ...]}.
/// The sponsors are the game's own inventions.
struct SponsorCardCatalogue {
    static constexpr std::string_view ASSET = "Ads/SponsorCards";
    /// Longest countdown a card may ask for, in seconds: an advert is a short pause, not a wait.
    static constexpr float MAX_DURATION = 30.0f;

    struct Card {
        /// Localization keys of the sponsor's name and of its line.
        std::string nameKey;
        std::string taglineKey;
        /// The card's picture among the interface's (`UISprites`).
        std::string picture;
        /// The card's stripe, countdown and name colour, and the colour behind its picture (RGBA 0..1).
        glm::vec4 accentColor{1.0f};
        glm::vec4 backdropColor{1.0f};
        /// Real seconds before the reward can be collected.
        float duration = 0.0f;

        static Card FromJson(engine::JsonReader& reader);
    };

    std::vector<Card> cards;

    static SponsorCardCatalogue FromJson(engine::JsonReader& reader);
};

} // namespace bulwark
