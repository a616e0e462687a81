/*
 * Filters track indices by mood, falls back to the whole table when nothing matches, then shuffles
 * the indices in place with the caller's random source.
 */
#include "audio/playlist_order.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "store/audio_settings.h"

namespace podem {

std::vector<std::size_t> playlistOrder(const std::vector<RunTrack>& tracks, std::string_view mode,
                                       const UniformSource& random) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    if (AudioSettings::playsMood(mode, tracks[i].mood)) order.push_back(i);
  }
  if (order.empty()) {
    for (std::size_t i = 0; i < tracks.size(); ++i) order.push_back(i);
  }
  for (std::size_t a = order.size(); a-- > 1;) {
    const double last = static_cast<double>(a);
    // With a = 3, a draw of 0.6 gives floor(2.4) = 2; a draw of exactly 1 gives 4, which the clamp
    // brings back to 3.
    const double k = std::min(last, std::max(0.0, std::floor(random() * (last + 1))));
    std::swap(order[a], order[static_cast<std::size_t>(k)]);
  }
  return order;
}

}  // namespace podem
