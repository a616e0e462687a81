// Fuzzes the stored settings texts: the input's lines are the stored orbit count, difficulty,
// music mode, sound switch, signature and best score. Whatever is stored, the settings read as
// allowed values, and cycling them stays among the allowed values.
#include <algorithm>
#include <array>

#include "fuzz/fuzz_input.h"
#include "sim/best_score.h"
#include "store/arena_settings.h"
#include "store/audio_settings.h"
#include "store/initials.h"

namespace {

using namespace podem;

template <typename List, typename Value>
bool listed(const List& list, const Value& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The stored values are read before the calls that step to the next one, so the first two checks
// see them as loaded.
void checkArena(MemoryKeyValueStore& store) {
  ArenaSettings arena(&store);
  fuzzCheck(listed(kOrbitCounts, arena.orbits()), "stored orbits read as 2 or 3");
  fuzzCheck(ArenaSettings::isDifficultyId(arena.difficulty()), "a stored difficulty reads as a known one");
  fuzzCheck(listed(kOrbitCounts, arena.nextOrbits()), "the next orbit count is 2 or 3");
  fuzzCheck(ArenaSettings::isDifficultyId(arena.nextDifficulty()), "the next difficulty is a known one");
}

void checkAudio(MemoryKeyValueStore& store) {
  AudioSettings audio(&store);
  const auto known = [](const std::string& mode) {
    // Comparing a std::string with a C string compares characters, not pointers, so equal text
    // matches wherever it is stored.
    return std::any_of(kMusicModes.begin(), kMusicModes.end(), [&](const char* m) { return mode == m; });
  };
  fuzzCheck(known(audio.musicMode()), "a stored music mode reads as a known one");
  fuzzCheck(known(audio.nextMusic()), "the next music mode is a known one");
  // The label itself is discarded; the call is there so that a crash inside it would show.
  AudioSettings::label(audio.musicMode());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A key's position decides which input line it receives, so reordering this list changes what an
  // existing corpus file means.
  const std::array<std::string, 6> keys = {kOrbitsKey, kDifficultyKey, kMusicKey, kSoundKey, kSignatureKey,
                                           bestKey(3, "pilot")};
  const std::vector<std::string> lines = inputLines(data, size);
  MemoryKeyValueStore store;
  // Missing lines leave their keys unset and extra lines are ignored: two lines set just the orbit
  // count and the difficulty. Empty input still stores an empty orbit count, since inputLines
  // returns at least one line.
  for (std::size_t i = 0; i < keys.size() && i < lines.size(); ++i) store.set(keys[i], lines[i]);
  checkArena(store);
  checkAudio(store);
  fuzzCheck(normaliseInitials(readSignature(&store)).size() <= kInitialsLength, "initials are at most three");
  fuzzCheck(readBest(&store, 3, "pilot") >= 0, "a stored best reads as 0 or more");
  return 0;
}
