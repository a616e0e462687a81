/*
 * Checks the note arithmetic on MIDI numbers: scale degrees, chords stacked from them, voice
 * leading between chords, and conversion to hertz.
 */
#include "tools/assetgen/musical_key.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace podem::assetgen {
namespace {

TEST(MusicalKeyTest, DegreesWalkTheModeAcrossOctaves) {
  const MusicalKey dMinor{62, kAeolian};
  const struct {
    int degree;
    // Negative degrees round down to the octave below: -8 is two octaves down plus degree 6, so 62
    // - 24 + 10 = 48.
    int note;
  } cases[] = {{0, 62}, {2, 65}, {6, 72}, {7, 74}, {-1, 60}, {-7, 50}, {-8, 48}, {9, 77}};
  for (const auto& c : cases) EXPECT_EQ(dMinor.note(c.degree), c.note) << c.degree;
}

TEST(MusicalKeyTest, ChordsStackThirdsOfTheMode) {
  const MusicalKey c{60, kIonian};
  EXPECT_EQ(c.chord(0, 4), (std::vector<int>{60, 64, 67, 71}));  // major seventh
  EXPECT_EQ(c.chord(4, 4), (std::vector<int>{67, 71, 74, 77}));  // dominant seventh
  EXPECT_EQ(c.chord(1, 3), (std::vector<int>{62, 65, 69}));      // minor triad
  // The raised seventh of A harmonic minor, 68, makes this chord major.
  EXPECT_EQ(MusicalKey({57, kHarmonicMinor}).chord(4, 3), (std::vector<int>{64, 68, 71}));  // major V
}

TEST(MusicalKeyTest, VoiceLeadingMovesTheFewestSemitones) {
  // C major to F major near middle C: the common tone stays, the others step.
  const std::vector<int> first = voiceLead({60, 64, 67}, {}, 64);
  const std::vector<int> second = voiceLead({65, 69, 72}, first, 64);
  int moved = 0;
  // The nearest move is 60 to 60, 64 to 65 and 67 to 69, three semitones in all. Voices are paired
  // by index.
  for (std::size_t i = 0; i < first.size(); ++i) moved += std::abs(second[i] - first[i]);
  EXPECT_LE(moved, 3);
  for (const int note : second) {
    EXPECT_GE(note, 55);
    EXPECT_LE(note, 76);
  }
}

TEST(MusicalKeyTest, MidiNotesTurnIntoHertz) {
  EXPECT_DOUBLE_EQ(midiToHz(69.0), 440.0);
  EXPECT_NEAR(midiToHz(60.0), 261.626, 1e-3);
  // Whole octaves are added or taken off until the note lies in the octave from 48: 40 + 12 and 75
  // - 24.
  EXPECT_EQ(intoRange(40, 48), 52);
  EXPECT_EQ(intoRange(75, 48), 51);
}

}  // namespace
}  // namespace podem::assetgen
