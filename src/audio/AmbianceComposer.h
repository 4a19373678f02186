#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class JsonReader;
}

namespace bulwark {

/// One ambiance loop as a designer writes it (`Audio/Ambiance/<Name>.json`): layers of wind,
/// distant groans, crows and creaking metal; a layer left out is silent.
struct AmbianceData {
    /// Filtered noise whose band and level swell slowly (whole cycles per loop).
    struct Wind {
        float gain = 1.0f;
        float lowHz = 200.0f;  ///< the band's centre at a lull
        float highHz = 900.0f; ///< ... and at the height of a gust
        int gusts = 3;         ///< gust cycles per loop [1, 64]
        float q = 1.4f;
    };
    /// Low voiced moans with vibrato, dulled and reverberant as from far away.
    struct Groans {
        float gain = 0.6f;
        int count = 4;             ///< moans per loop
        float pitchLow = 70.0f;    ///< Hz
        float pitchHigh = 120.0f;  ///< Hz
        float lengthLow = 1.6f;    ///< s
        float lengthHigh = 3.2f;   ///< s
        float distance = 0.6f;     ///< [0, 1]: 1 is dull and mostly echo
    };
    /// Short harsh caws, a few in a row.
    struct Crows {
        float gain = 0.5f;
        int calls = 4;           ///< rows of caws per loop
        int cawsLow = 2;         ///< caws in a row
        int cawsHigh = 4;
        float pitch = 560.0f;    ///< Hz of a caw's voice
        float distance = 0.3f;   ///< [0, 1]
    };

    /// Distant metal creaking under a load: a plate's ringing driven by stick-slip friction.
    struct Creaks {
        float gain = 0.4f;
        int count = 3;            ///< creaks per loop
        float pitch = 420.0f;     ///< Hz of the plate's lowest ring
        float lengthLow = 0.6f;   ///< s
        float lengthHigh = 1.6f;  ///< s
        float distance = 0.6f;    ///< [0, 1]
    };

    float seconds = 20.0f; ///< loop length [2, 120]
    std::uint32_t seed = 1;
    std::optional<Wind> wind;
    std::optional<Groans> groans;
    std::optional<Crows> crows;
    std::optional<Creaks> creaks;
    float reverbSize = 0.85f;

    static AmbianceData FromJson(engine::JsonReader& reader);
};

/// Renders ambiance data into a seamless mono loop: the wind is crossfaded onto its start and
/// events ringing past the end sound again at the start.
class AmbianceComposer {
public:
    static constexpr int RATE = 22050;
    /// The loudest sample of a rendered loop (−8 dBFS): ambiance sits under everything.
    static constexpr float PEAK = 0.4f;

    /// The samples at RATE; the same data gives the same samples.
    [[nodiscard]] static std::vector<float> Render(const AmbianceData& data);
    /// Length of the loop in seconds.
    [[nodiscard]] static double Seconds(const AmbianceData& data) noexcept { return data.seconds; }
};

} // namespace bulwark
