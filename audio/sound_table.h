// The game's sound vocabulary: the fifteen synthesised patches in build order, the recorded
// sample files of the named sounds and the four loop files of the loop beds, all relative to the
// asset folder. The facade builds its sounds from these tables; the loop beds load their files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/synthesize.h"

namespace podem {

struct NamedPatch {
  std::string name;
  Patch patch;
};

// The synthesised sounds, in the order the facade builds them.
const std::vector<NamedPatch>& soundPatches();

// The named sounds that come from a sample file, in the order the facade builds them.
const std::vector<std::string>& fileSoundNames();

// The sample file of a named sound ("sfx/<name>.wav"), or nothing for a synthesised one.
std::optional<std::string> soundFile(std::string_view name);

inline constexpr const char* kFireLoopFile = "sfx/fire-loop.wav";
inline constexpr const char* kBoltLoopFile = "sfx/bolt-loop.wav";
inline constexpr const char* kStaticLoopFile = "sfx/static-loop.wav";
inline constexpr const char* kTractorLoopFile = "sfx/tractor-loop.wav";

}  // namespace podem
