#pragma once

namespace engine {
class Scene;
}

namespace bulwark {

class UISponsorCard;

/// Builds the local advert backend into `scene`: the sponsor card on its own root canvas above the
/// popups, hidden until an advert is asked for, with the cards of "Ads/SponsorCards" (bad data
/// stops the start, naming file and field).
UISponsorCard& BuildSponsorCard(engine::Scene& scene);

} // namespace bulwark
