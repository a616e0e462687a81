/*
 * Walks the plan's sections in order, keeping a running beat, and lets each part append its notes
 * to one shared score, which is sorted by time at the end. Every section first gets its chord
 * spans, and the pitched parts look up their harmony there. The parts share one noise source, so
 * adding, removing or reordering a draw changes everything composed after it; only the themes have
 * their own. The last chord voicing also carries from section to section and into the ending. The
 * plan is held by reference and must outlive the composer, and each score needs a fresh composer
 * because this state is not reset.
 */
#include "tools/assetgen/composer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace podem::assetgen {
namespace {

// Rests, holds and unknown letters all give 0, which the drum lanes read as no hit.
double accentOf(char step) {
  switch (step) {
    case 'X':
      return 1.0;
    case 'x':
      return 0.78;
    case 'g':
      return 0.42;
    default:
      return 0.0;
  }
}

// Patterns repeat when the index runs past their end, and an empty one is all rests.
char stepOf(const std::string& pattern, std::size_t index) {
  return pattern.empty() ? '.' : pattern[index % pattern.size()];
}

// How many steps a note starting at `index` lasts: itself plus the holds ('-') after it.
int heldSteps(const std::string& pattern, std::size_t index, int limit) {
  // For "x--." the note at index 0 lasts 3 steps. The limit stops it at the end of its section or
  // chord even if the holds go on.
  int steps = 1;
  while (steps < limit && stepOf(pattern, index + static_cast<std::size_t>(steps)) == '-') ++steps;
  return steps;
}

// Chord tones as scale steps above the root, for snapping strong melody notes.
int nearestChordTone(int offset) {
  static constexpr int kTones[] = {-3, 0, 2, 4, 7, 9, 11};
  int best = kTones[0];
  for (const int tone : kTones) {
    // The strict comparison gives ties to the lower tone: 3 lies between 2 and 4 and becomes 2.
    if (std::abs(tone - offset) < std::abs(best - offset)) best = tone;
  }
  return best;
}

}  // namespace

Composer::Composer(const SongPlan& plan) : plan_(plan), noise_(plan.seed) {
  // The octave that centres the melody's themes in its range.
  const int middle = (plan_.lead.low + plan_.lead.high) / 2;
  // Rounds to whole octaves, measured from five semitones above the tonic. With a range of 60 to
  // 84 and a tonic of 48, (72 - 53) / 12 is 1.58, which rounds to 2 and gives 24.
  leadOctave_ = static_cast<int>(std::lround((middle - (plan_.key.tonic + 5)) / 12.0)) * 12;
}

Score Composer::compose() {
  if (plan_.sections.empty() || plan_.progressions.empty())
    throw std::invalid_argument(plan_.title + ": empty plan");
  double beat = 0.0;
  for (const SectionPlan& sectionPlan : plan_.sections) {
    const Section section{sectionPlan, beat, spansOf(sectionPlan, beat)};
    drums(section);
    countIn(section);
    bass(section);
    chords(section);
    arpeggio(section);
    lead(section);
    counter(section);
    beat += sectionPlan.bars * barBeats();
  }
  ending(beat, plan_.sections.back());
  // Parts are appended one after another and drift shifts their beats, so the notes are out of
  // order until here. Stable sorting keeps notes on equal beats in the order they were composed.
  std::stable_sort(score_.notes.begin(), score_.notes.end(),
                   [](const ScoreNote& a, const ScoreNote& b) { return a.beat < b.beat; });
  return score_;
}

// Repeats the progression from its first chord until the section is full and cuts the last chord
// to fit: 12 beats over two 8-beat chords give spans of 8 and 4. Chord lengths must be positive or
// the loop would not advance. The small tolerance prevents a sliver of a span from rounding error.
std::vector<Composer::ChordSpan> Composer::spansOf(const SectionPlan& section, double start) const {
  const auto& progression = plan_.progressions.at(static_cast<std::size_t>(section.progression));
  std::vector<ChordSpan> spans;
  const double end = start + section.bars * barBeats();
  for (std::size_t i = 0; start < end - 1e-9; i = (i + 1) % progression.size()) {
    const double beats = std::min(progression[i].beats, end - start);
    spans.push_back({start, beats, progression[i].degree, section.transpose});
    start += beats;
  }
  return spans;
}

// A beat at or past the section's end gets the last chord, so callers may ask for the chord after
// the final one.
const Composer::ChordSpan& Composer::spanAt(const Section& section, double beat) const {
  for (const ChordSpan& span : section.spans) {
    if (beat < span.start + span.beats - 1e-9) return span;
  }
  return section.spans.back();
}

// A negative voice means the part is absent; it returns before any random draw. Otherwise loudness
// and timing are varied slightly, with a third of the drift when tight, and the beat is held at 0
// or later so that drift cannot move the opening note before the track.
void Composer::add(double beat, double beats, double pitch, double velocity, int voice, bool tight) {
  if (voice < 0) return;
  const double drift = tight ? 0.004 : 0.012;
  const double v = std::clamp(velocity * (1.0 + 0.07 * noise_.bipolar()), 0.05, 1.0);
  score_.notes.push_back({std::max(0.0, beat + drift * noise_.bipolar()), beats, pitch, v, voice});
}

void Composer::drums(const Section& section) {
  const unsigned layers = section.plan.layers;
  // Placed before the drum check so that a section without drums can still open with a crash.
  if ((layers & kCrash) != 0) add(section.start, 1.0, 60.0, 0.9, plan_.crashVoice, true);
  if ((layers & (kDrums | kDrumsLight)) == 0) return;
  const bool full = (layers & kDrums) != 0;
  const double step = 1.0 / plan_.stepsPerBeat;
  // A fill takes the last beat, or the last two on longer sections.
  const double fillBeats = (layers & kFill) != 0 ? (section.plan.bars >= 8 ? 2.0 : 1.0) : 0.0;
  const double fillFrom = section.start + section.plan.bars * barBeats() - fillBeats;
  for (int bar = 0; bar < section.plan.bars; ++bar) {
    for (std::size_t lane = 0; lane < plan_.drums.size(); ++lane) {
      const DrumLane& drum = plan_.drums[lane];
      const std::string& pattern = full ? drum.full : drum.light;
      for (int s = 0; s < stepsPerBar(); ++s) {
        const double beat = section.start + bar * barBeats() + s * step;
        // The index counts on across bars, so a 32-step pattern with 16-step bars spans two bars
        // before repeating.
        const double accent = accentOf(stepOf(pattern, static_cast<std::size_t>(bar * stepsPerBar() + s)));
        // During a fill the first lane keeps playing while the others make room.
        if (accent <= 0.0 || (lane > 0 && beat >= fillFrom - 1e-9)) continue;
        add(beat, step, drum.pitch, accent, drum.voice, true);
      }
    }
  }
  if (fillBeats > 0.0) fill(fillFrom, fillBeats);
}

void Composer::fill(double start, double beats) {
  const int steps = static_cast<int>(beats * plan_.stepsPerBeat);
  const double step = 1.0 / plan_.stepsPerBeat;
  for (int s = 0; s < steps; ++s) {
    if (s % 2 == 1 && noise_.chance(0.3)) continue;  // a gap now and then keeps fills from sounding typed
    // Loudness climbs to full at the last step: four steps give 0.625, 0.75, 0.875 and 1.0.
    const double rise = 0.5 + 0.5 * static_cast<double>(s + 1) / steps;
    // The integer division lowers the pitch in four stages: eight steps give 50, 50, 48, 48, 46,
    // 46, 44, 44.
    add(start + s * step, step, 50.0 - 2.0 * (s * 4 / std::max(1, steps)), rise, plan_.fillVoice, true);
  }
}

void Composer::countIn(const Section& section) {
  if ((section.plan.layers & kCountIn) == 0) return;
  for (int beat = 0; beat < section.plan.bars * plan_.beatsPerBar; ++beat) {
    add(section.start + beat, 0.25, 72.0, beat % plan_.beatsPerBar == 0 ? 1.0 : 0.75, plan_.clickVoice, true);
  }
}

int Composer::bassNote(char step, const ChordSpan& span, const ChordSpan& next) const {
  const int root = intoRange(plan_.key.note(span.degree) + span.transpose, plan_.bass.low);
  switch (step) {
    case 'O':
      return root + 12;
    case 'F':
      return intoRange(plan_.key.note(span.degree + 4) + span.transpose, root);
    case 'T':
      return intoRange(plan_.key.note(span.degree + 2) + span.transpose, root);
    case 'A':
      // A semitone below the next chord's root, to lead into it. In a section's last chord, next
      // is that same chord, so the note leads to its own root.
      return intoRange(plan_.key.note(next.degree) + next.transpose, plan_.bass.low) - 1;
    default:
      return root;
  }
}

void Composer::bass(const Section& section) {
  if ((section.plan.layers & kBass) == 0 || plan_.bass.voice < 0) return;
  const double step = 1.0 / plan_.stepsPerBeat;
  const int total = section.plan.bars * stepsPerBar();
  for (int s = 0; s < total; ++s) {
    const char c = stepOf(plan_.bass.pattern, static_cast<std::size_t>(s));
    // Holds are skipped because the note they extend has already counted them.
    if (c == '.' || c == '-') continue;
    const double beat = section.start + s * step;
    const ChordSpan& span = spanAt(section, beat);
    const ChordSpan& next = spanAt(section, span.start + span.beats);
    const int held = heldSteps(plan_.bass.pattern, static_cast<std::size_t>(s), total - s);
    const double accent = s % plan_.stepsPerBeat == 0 ? 0.9 : 0.72;
    // Shortened to 92 percent to leave a gap before the next note: four held quarter-beat steps
    // sound for 0.92 beats.
    add(beat, held * step * 0.92, bassNote(c, span, next), accent, plan_.bass.voice);
  }
}

void Composer::chords(const Section& section) {
  if ((section.plan.layers & kChords) == 0 || plan_.chords.voice < 0) return;
  const ChordPlan& chords = plan_.chords;
  const double step = 1.0 / plan_.stepsPerBeat;
  for (const ChordSpan& span : section.spans) {
    std::vector<int> tones = plan_.key.chord(span.degree, chords.size);
    for (int& tone : tones) tone += span.transpose;
    // With four or more tones the first is dropped, so a size of 4 sounds three notes.
    if (chords.size >= 4) tones.erase(tones.begin());
    lastVoicing_ = voiceLead(tones, lastVoicing_, chords.centre);
    if (chords.rhythm.empty()) {
      for (const int note : lastVoicing_) add(span.start, span.beats, note, 0.7, chords.voice);
      continue;
    }
    // Steps count from the section's start, so the rhythm runs on through chord changes: at 4
    // steps per beat, a chord on beat 4 begins at step 16.
    const int first = static_cast<int>(std::lround((span.start - section.start) * plan_.stepsPerBeat));
    const int count = static_cast<int>(std::lround(span.beats * plan_.stepsPerBeat));
    for (int s = first; s < first + count; ++s) {
      // A hold that falls on a chord change is not struck again, so the new chord stays silent
      // until the next 'x'.
      if (stepOf(chords.rhythm, static_cast<std::size_t>(s)) != 'x') continue;
      const int held = heldSteps(chords.rhythm, static_cast<std::size_t>(s), first + count - s);
      for (const int note : lastVoicing_)
        add(section.start + s * step, held * step * 0.85, note, 0.72, chords.voice);
    }
  }
}

std::vector<int> Composer::arpOrder(int count) {
  std::vector<int> order;
  switch (plan_.arp.shape) {
    case ArpShape::Up:
      for (int i = 0; i < count; ++i) order.push_back(i);
      break;
    case ArpShape::Down:
      for (int i = count - 1; i >= 0; --i) order.push_back(i);
      break;
    case ArpShape::UpDown:
      for (int i = 0; i < count; ++i) order.push_back(i);
      // Leaves out both ends so that they do not sound twice when the shape repeats: four notes
      // give 0 1 2 3 2 1.
      for (int i = count - 2; i > 0; --i) order.push_back(i);
      break;
    case ArpShape::Skip:
      // Pairs each note with the one two above, capped at the top: four notes give 0 2 1 3 2 3.
      for (int i = 0; i + 2 < count + 1; ++i) {
        order.push_back(i);
        order.push_back(std::min(i + 2, count - 1));
      }
      break;
    case ArpShape::Random:
      for (int i = 0; i < count; ++i) order.push_back(noise_.below(count));
      break;
  }
  return order;
}

void Composer::arpeggio(const Section& section) {
  if ((section.plan.layers & kArp) == 0 || plan_.arp.voice < 0) return;
  const ArpPlan& arp = plan_.arp;
  // Built once and kept for the whole track, so even the random shape repeats as a recognisable
  // figure.
  if (arpOrder_.empty()) arpOrder_ = arpOrder(arp.span);
  const double step = 1.0 / arp.stepsPerBeat;
  int index = 0;
  for (const ChordSpan& span : section.spans) {
    std::set<int> classes;
    for (const int note : plan_.key.chord(span.degree, 4))
      classes.insert(((note + span.transpose) % 12 + 12) % 12);
    std::vector<int> ladder;
    // Climbs by semitones from the low note and keeps those whose pitch class is in the chord. For
    // classes 0, 4, 7 and 11 from 60 with a span of 5, the ladder is 60, 64, 67, 71, 72.
    for (int note = arp.low; static_cast<int>(ladder.size()) < arp.span; ++note) {
      if (classes.count(note % 12) != 0) ladder.push_back(note);
    }
    // The index is not reset per chord, so the shape continues over the change on new pitches.
    for (double beat = span.start; beat < span.start + span.beats - 1e-9; beat += step, ++index) {
      const int note =
          ladder[static_cast<std::size_t>(arpOrder_[static_cast<std::size_t>(index) % arpOrder_.size()])];
      const bool onBeat = index % arp.stepsPerBeat == 0;
      add(beat, step * arp.gate, note, onBeat ? 0.8 : 0.62, arp.voice);
    }
  }
}

const std::vector<Composer::ThemeNote>& Composer::theme(int id) {
  const auto found = themes_.find(id);
  if (found != themes_.end()) return found->second;
  const LeadPlan& lead = plan_.lead;
  // Seeded from the plan and the theme's id alone, so a theme does not depend on what other parts
  // have drawn or on which section asks first.
  NoiseSource draw(plan_.seed * 31 + static_cast<std::uint64_t>(id) * 977 + 5);
  const int steps = lead.motifBars * plan_.beatsPerBar * lead.grid;
  std::vector<int> onsets;
  for (int s = 0; s < steps; ++s) {
    const bool onBeat = s % lead.grid == 0;
    // The first step always sounds. After it, beats are favoured: a density of 0.5 becomes 0.7 on
    // the beat and 0.35 off it.
    const double chance = s == 0 ? 1.0 : lead.density + (onBeat ? 0.2 : -0.15);
    if (draw.chance(chance)) onsets.push_back(s);
  }
  std::vector<ThemeNote> notes;
  int offset = std::array<int, 4>{2, 4, 0, 7}[static_cast<std::size_t>(draw.below(4))];
  static constexpr int kMoves[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3};
  for (std::size_t k = 0; k < onsets.size(); ++k) {
    const int s = onsets[k];
    const int end = k + 1 < onsets.size() ? onsets[k + 1] : steps;
    // The limits equal the lowest and highest chord tones, so snapping on the beat cannot leave
    // the range.
    if (k > 0) offset = std::clamp(offset + kMoves[draw.below(9)], -3, 11);
    if (s % lead.grid == 0) offset = nearestChordTone(offset);
    const bool last = k + 1 == onsets.size();
    if (last) offset = std::array<int, 3>{0, 2, 4}[static_cast<std::size_t>(draw.below(3))];
    // Notes run to the next onset, scaled by legato, and the last fills the motif. With a grid of
    // 2, onsets at 0 and 3 and legato 0.9, the first lasts 1.35 beats.
    const double beats = static_cast<double>(end - s) / lead.grid * (last ? 1.0 : lead.legato);
    notes.push_back({static_cast<double>(s) / lead.grid, beats, offset});
  }
  // The returned reference stays valid when other themes are added, as std::map does not move its
  // elements.
  return themes_[id] = notes;
}

void Composer::lead(const Section& section) {
  if ((section.plan.layers & kLead) == 0 || plan_.lead.voice < 0) return;
  const LeadPlan& lead = plan_.lead;
  const std::vector<ThemeNote>& notes = theme(section.plan.melody);
  const double motifBeats = lead.motifBars * barBeats();
  // Rounds up so the section is filled: 5 bars of a 2-bar motif need 3 statements, and the break
  // below cuts the third short.
  const int repeats = static_cast<int>(std::ceil(section.plan.bars * barBeats() / motifBeats));
  for (int r = 0; r < repeats; ++r, ++phrase_) {
    const double start = section.start + r * motifBeats;
    // Every second statement answers the first: it closes on the chord's root, held longer.
    const bool answer = r % 2 == 1;
    for (std::size_t k = 0; k < notes.size(); ++k) {
      const ThemeNote& note = notes[k];
      const double beat = start + note.beat;
      if (beat >= section.start + section.plan.bars * barBeats() - 1e-9) break;
      const ChordSpan& span = spanAt(section, beat);
      const bool closing = answer && k + 1 == notes.size();
      // Whole-octave shifts bring the note into the lead's range without changing its name. The
      // upward loop runs last, so in a range narrower than an octave the low limit wins.
      int pitch = plan_.key.note(span.degree + (closing ? 0 : note.offset)) + span.transpose + leadOctave_;
      while (pitch > lead.high) pitch -= 12;
      while (pitch < lead.low) pitch += 12;
      const double accent = std::fmod(note.beat, 1.0) < 1e-9 ? 0.85 : 0.7;
      add(beat, note.beats, pitch, accent, lead.voice);
    }
  }
}

// Scatters a few soft notes per bar on random beats, some half a beat late. The offsets begin at
// 2, leaving out the chord's root, and lengths of 1.5 beats or more may ring into the next bar.
void Composer::counter(const Section& section) {
  if ((section.plan.layers & kCounter) == 0 || plan_.counter.voice < 0) return;
  for (int bar = 0; bar < section.plan.bars; ++bar) {
    for (int k = 0; k < plan_.counter.notesPerBar; ++k) {
      const double beat = section.start + bar * barBeats() + noise_.below(plan_.beatsPerBar) +
                          (noise_.chance(0.3) ? 0.5 : 0.0);
      const ChordSpan& span = spanAt(section, beat);
      const int offset = std::array<int, 4>{2, 4, 6, 8}[static_cast<std::size_t>(noise_.below(4))];
      const int pitch = intoRange(plan_.key.note(span.degree + offset) + span.transpose, plan_.counter.low);
      add(beat, noise_.range(1.5, 3.0), pitch, noise_.range(0.45, 0.7), plan_.counter.voice);
    }
  }
}

void Composer::ending(double start, const SectionPlan& last) {
  if (plan_.ending != Ending::FinalChord) {
    // A loop or fade adds no notes and ends exactly where the last section does.
    score_.lengthBeats = start;
    return;
  }
  // The home chord, rung once and left to fade, with the bass on the tonic and a last hit.
  const int transpose = last.transpose;
  // Falls back to the lead's voice so that a track without a chord part still gets its closing
  // chord.
  const int chordVoice = plan_.chords.voice >= 0 ? plan_.chords.voice : plan_.lead.voice;
  std::vector<int> tones = plan_.key.chord(0, 3);
  for (int& tone : tones) tone += transpose;
  for (const int note : voiceLead(tones, lastVoicing_, plan_.chords.centre)) {
    add(start, plan_.endingBeats, note, 0.75, chordVoice, true);
  }
  add(start, plan_.endingBeats, intoRange(plan_.key.tonic + transpose, plan_.bass.low), 0.85,
      plan_.bass.voice, true);
  // The tonic an octave above the lead's usual placement, lowered by octaves until it fits under
  // the lead's upper limit.
  int top = plan_.key.tonic + transpose + leadOctave_ + 12;
  while (top > plan_.lead.high) top -= 12;
  add(start, plan_.endingBeats * 0.5, top, 0.6, plan_.lead.voice, true);
  if ((last.layers & (kDrums | kDrumsLight)) != 0) {
    // Without drum lanes the voice is -1, which add() ignores, so the pitch of 36 is never heard.
    add(start, 1.0, plan_.drums.empty() ? 36 : plan_.drums.front().pitch, 1.0,
        plan_.drums.empty() ? -1 : plan_.drums.front().voice, true);
    add(start, 1.0, 60.0, 1.0, plan_.crashVoice, true);
  }
  score_.lengthBeats = start + plan_.endingBeats;
}

}  // namespace podem::assetgen
