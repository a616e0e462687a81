// Keyed hash: a stateless, random-looking but fixed value per text key. Presentation and the
// sky use it for per-object variation (star positions, saucer flights, shards, ornaments)
// so nothing visual ever draws from a gameplay random source.
#pragma once

#include <string>
#include <string_view>

namespace podem {

// A number in [0, 1) fixed for the key: FNV-1a over UTF-16 units, then an avalanche finish.
double keyedUnit(std::string_view key);

// min + (max - min) * keyedUnit("name:key:index").
double keyedRange(std::string_view key, long long index, std::string_view name, double min, double max);

}  // namespace podem
