/*
 * Reads the sponsor cards from JSON and checks them as they are read. Each card needs non-empty
 * texts, colours within range and a usable duration, and the list needs at least one card.
 * Violations are reported through the reader under the key at fault.
 */
#include "ui/SponsorCardCatalogue.h"

#include "engine/resources/JsonReader.h"

#include <fmt/format.h>

namespace bulwark {
namespace {

std::string RequiredText(const engine::JsonReader& reader, std::string_view key) {
    std::string text = reader.Required<std::string>(key);
    if (text.empty()) {
        reader.Fail(key, "must not be empty");
    }
    return text;
}

glm::vec4 Colour(const engine::JsonReader& reader, std::string_view key) {
    const auto colour = reader.Required<glm::vec4>(key);
    for (int i = 0; i < 4; ++i) {
        // Both ends are allowed, and the message gives the component's index: 0 to 3 for red,
        // green, blue and alpha.
        if (colour[i] < 0.0f || colour[i] > 1.0f) {
            reader.Fail(key, fmt::format("component {} is {}; colours are 0..1", i, colour[i]));
        }
    }
    return colour;
}

} // namespace

SponsorCardCatalogue::Card SponsorCardCatalogue::Card::FromJson(engine::JsonReader& reader) {
    Card card;
    card.nameKey = RequiredText(reader, "nameKey");
    card.taglineKey = RequiredText(reader, "taglineKey");
    card.picture = RequiredText(reader, "picture");
    card.accentColor = Colour(reader, "accentColor");
    card.backdropColor = Colour(reader, "backdropColor");
    card.duration = reader.Required<float>("duration");
    // Written as a negated range so that NaN, which fails every comparison, is refused too. With
    // the limit at 30, a duration of 0 fails while 30 passes.
    if (!(card.duration > 0.0f && card.duration <= MAX_DURATION)) {
        reader.Fail("duration", fmt::format("{} s is outside 0..{} s", card.duration, MAX_DURATION));
    }
    return card;
}

SponsorCardCatalogue SponsorCardCatalogue::FromJson(engine::JsonReader& reader) {
    SponsorCardCatalogue catalogue;
    catalogue.cards = reader.Required<std::vector<Card>>("cards");
    if (catalogue.cards.empty()) {
        reader.Fail("cards", "lists no card");
    }
    return catalogue;
}

} // namespace bulwark
