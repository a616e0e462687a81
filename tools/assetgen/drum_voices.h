// Drum voices: kick, snare, clap, hats, toms and congas, shaker, crash, stick click and the chip
// noise channel, each synthesised from oscillators and seeded noise. renderNote hands drum patches
// here; `pitch` tunes the pitched drums (kick, tom) and is ignored by the others.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/voice_patch.h"

namespace podem::assetgen {

std::vector<float> renderDrum(const VoicePatch& patch, double pitch, double velocity, std::uint64_t seed,
                              double rate);
double drumLength(const VoicePatch& patch);

}  // namespace podem::assetgen
