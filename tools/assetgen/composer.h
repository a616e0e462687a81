// Composer: writes the notes of a track from its SongPlan. Section by section it lays the chord
// progression out in time, then the drum lanes (with fills, crashes and count-ins), the bass line,
// voice-led chords, arpeggios, a lead melody built from recurring themes that follow the harmony,
// and a sparse counter-line; last the ending (a final chord, a fade or nothing for a loop).
// Everything random comes from the plan's seed, so the same plan always gives the same score.
#pragma once

#include <map>
#include <vector>

#include "tools/assetgen/noise_source.h"
#include "tools/assetgen/score.h"
#include "tools/assetgen/song_plan.h"

namespace podem::assetgen {

class Composer {
 public:
  explicit Composer(const SongPlan& plan);

  Score compose();

 private:
  struct ChordSpan {
    double start;
    double beats;
    int degree;
    int transpose;
  };
  struct ThemeNote {
    double beat;  // from the theme's start
    double beats;
    int offset;  // scale steps above the chord's root
  };
  struct Section {
    const SectionPlan& plan;
    double start;
    std::vector<ChordSpan> spans;
  };

  std::vector<ChordSpan> spansOf(const SectionPlan& section, double start) const;
  const ChordSpan& spanAt(const Section& section, double beat) const;
  void drums(const Section& section);
  void fill(double barStart, double beats);
  void countIn(const Section& section);
  void bass(const Section& section);
  int bassNote(char step, const ChordSpan& span, const ChordSpan& next) const;
  void chords(const Section& section);
  void arpeggio(const Section& section);
  std::vector<int> arpOrder(int count);
  void lead(const Section& section);
  const std::vector<ThemeNote>& theme(int id);
  void counter(const Section& section);
  void ending(double start, const SectionPlan& last);
  void add(double beat, double beats, double pitch, double velocity, int voice, bool tight = false);
  double barBeats() const { return plan_.beatsPerBar; }
  int stepsPerBar() const { return plan_.beatsPerBar * plan_.stepsPerBeat; }

  const SongPlan& plan_;
  NoiseSource noise_;
  Score score_;
  std::vector<int> lastVoicing_;
  std::map<int, std::vector<ThemeNote>> themes_;
  std::vector<int> arpOrder_;
  int leadOctave_ = 0;
  int phrase_ = 0;
};

}  // namespace podem::assetgen
