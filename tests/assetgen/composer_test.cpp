/*
 * Composes one small plan with chosen seeds and checks the score through its notes, picked out by
 * voice number. Those numbers are positions in the plan's voice list, so 0 is the kick, 1 the
 * bass, 2 the pad and 3 the lead. The two sections of four bars fill beats 0 to 16 and 16 to 32,
 * and the ending runs to 36; the beat limits in the tests come from this layout and must move with
 * it.
 */
#include "tools/assetgen/composer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tools/assetgen/voice_presets.h"

namespace podem::assetgen {
namespace {

// Two sections in C major over I–vi, with bass, chords and melody, a kick lane and a final chord.
SongPlan smallPlan(std::uint64_t seed) {
  SongPlan plan;
  plan.title = "test";
  plan.seed = seed;
  plan.key = {60, kIonian};
  // Scale degree 0 for four beats, then degree 5 for four. The eight-beat cycle runs twice in a
  // section, which the bass test relies on.
  plan.progressions = {{{0, 4}, {5, 4}}};
  plan.voices = {presets::kick(), presets::subBass(), presets::pad(Waveform::Saw, 1, 0.0, 2000.0, 0.1, 0.2),
                 presets::sawLead(3000.0)};
  plan.drums = {{0, "X...X...X...X...", "X.......X.......", 36}};
  plan.bass = {1, "R.......R.......", 36};
  plan.chords = {2, 3, "", 64};
  plan.lead = {3, 67, 84, 0.6, 2, 2, 0.9};
  plan.sections = {{"a", 4, 0, kDrums | kBass | kChords | kLead, 0},
                   {"b", 4, 0, kDrumsLight | kBass | kLead, 0}};
  plan.endingBeats = 4.0;
  return plan;
}

// Keeps the order the notes have in the score, so two lists can be compared position by position.
std::vector<ScoreNote> voiceNotes(const Score& score, int voice) {
  std::vector<ScoreNote> notes;
  std::copy_if(score.notes.begin(), score.notes.end(), std::back_inserter(notes),
               [&](const ScoreNote& n) { return n.voice == voice; });
  return notes;
}

TEST(ComposerTest, BassPlaysTheRootOfTheChordUnderIt) {
  const Score score = Composer(smallPlan(1)).compose();
  for (const ScoreNote& note : voiceNotes(score, 1)) {
    // A note may sit slightly ahead of its beat. With the 0.05 added, one at 7.97 becomes 8.02,
    // wraps to 0.02 and counts under the first chord, not the end of the second.
    const bool onFirstChord = std::fmod(note.beat + 0.05, 8.0) < 4.0;
    const int pitchClass = static_cast<int>(std::lround(note.pitch)) % 12;
    // The condition groups as (ending or first chord) ? 0 : 9. Pitch classes count semitones from
    // C, so 9 is A.
    EXPECT_EQ(pitchClass, note.beat >= 32.0 - 0.05 || onFirstChord ? 0 : 9)
        << note.beat;  // C, A; the end on C
  }
}

TEST(ComposerTest, DrumsFollowEachSectionsGrooveAndTheEndingRingsOn) {
  const Score score = Composer(smallPlan(1)).compose();
  const auto kicks = voiceNotes(score, 0);
  // The limit lies just under 16 so that a downbeat of the second section played a little early is
  // not counted here.
  const auto inFirst =
      std::count_if(kicks.begin(), kicks.end(), [](const ScoreNote& n) { return n.beat < 15.9; });
  const auto inSecond = std::count_if(kicks.begin(), kicks.end(),
                                      [](const ScoreNote& n) { return n.beat > 15.9 && n.beat < 31.9; });
  EXPECT_EQ(inFirst, 16);  // four a bar, full groove
  EXPECT_EQ(inSecond, 8);  // two a bar, light groove
  EXPECT_DOUBLE_EQ(score.lengthBeats, 36.0);
  const auto pads = voiceNotes(score, 2);
  EXPECT_TRUE(std::any_of(pads.begin(), pads.end(),
                          [](const ScoreNote& n) { return n.beat > 31.9 && n.beats == 4.0; }));
}

TEST(ComposerTest, MelodyStaysInRangeAndItsThemeReturns) {
  const Score score = Composer(smallPlan(1)).compose();
  const auto melody = voiceNotes(score, 3);
  // The range checks below would pass on an empty melody.
  ASSERT_FALSE(melody.empty());
  for (const ScoreNote& note : melody) {
    EXPECT_GE(note.pitch, 67.0);
    EXPECT_LE(note.pitch, 84.0);
  }
  // Both sections play theme 0 over the same chords: their first bars match note for note.
  std::vector<double> first, second;
  for (const ScoreNote& note : melody) {
    if (note.beat < 3.9) first.push_back(note.pitch);
    if (note.beat > 15.9 && note.beat < 19.9) second.push_back(note.pitch);
  }
  EXPECT_EQ(first, second);
}

TEST(ComposerTest, SameSeedSameScoreOtherSeedOtherTune) {
  const Score a = Composer(smallPlan(1)).compose();
  const Score b = Composer(smallPlan(1)).compose();
  const Score c = Composer(smallPlan(2)).compose();
  // Both lists are indexed together below, so unequal sizes must stop the test here.
  ASSERT_EQ(a.notes.size(), b.notes.size());
  for (std::size_t i = 0; i < a.notes.size(); ++i) {
    EXPECT_EQ(a.notes[i].beat, b.notes[i].beat);
    EXPECT_EQ(a.notes[i].pitch, b.notes[i].pitch);
  }
  std::vector<double> melodyA, melodyC;
  for (const ScoreNote& n : voiceNotes(a, 3)) melodyA.push_back(n.pitch);
  for (const ScoreNote& n : voiceNotes(c, 3)) melodyC.push_back(n.pitch);
  // Compares pitches of the lead alone, so a difference in another voice or in timing cannot
  // satisfy it.
  EXPECT_NE(melodyA, melodyC);
}

}  // namespace
}  // namespace podem::assetgen
