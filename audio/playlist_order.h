// playlistOrder: the run tracks a music mode admits, shuffled. GameAudio calls it for every new
// playlist with the platform's unseeded source, so each run hears a new order; tests pass a seeded one.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "audio/run_tracks.h"

namespace podem {

// A uniform number in 0 … 1.
using UniformSource = std::function<double()>;

// Indices into `tracks` of the tracks whose mood `mode` admits ("all": every mood, "deep":
// "ambient", "pulsar": "drive"; "off" admits none, and then every track is taken), shuffled.
std::vector<std::size_t> playlistOrder(const std::vector<RunTrack>& tracks, std::string_view mode,
                                       const UniformSource& random);

}  // namespace podem
