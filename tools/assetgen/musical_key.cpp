/*
 * Turns scale degrees into MIDI notes and picks chord voicings by trying each inversion in three
 * octaves and keeping the cheapest. voiceLead() builds its candidates with inversion() and prices
 * them with distance(). Nothing is remembered between calls, so the caller hands the last voicing
 * back in.
 */
#include "tools/assetgen/musical_key.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace podem::assetgen {

int MusicalKey::note(int degree) const {
  // Rounds down, where plain division would round toward zero and leave a negative index: degree
  // -1 gives octave -1 and mode[6], degree -7 gives octave -1 and mode[0].
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  return tonic + 12 * octave + mode[static_cast<std::size_t>(degree - 7 * octave)];
}

std::vector<int> MusicalKey::chord(int degree, int size) const {
  std::vector<int> notes;
  for (int i = 0; i < size; ++i) notes.push_back(note(degree + 2 * i));
  return notes;
}

double midiToHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

int intoRange(int note, int low) {
  while (note < low) note += 12;
  while (note >= low + 12) note -= 12;
  return note;
}

namespace {

// The inversion of `tones` whose lowest note is tones[first], stacked upward from near `centre`.
std::vector<int> inversion(const std::vector<int>& tones, std::size_t first, int centre) {
  std::vector<int> voicing;
  int last = intoRange(tones[first], centre - 6);
  voicing.push_back(last);
  for (std::size_t k = 1; k < tones.size(); ++k) {
    int next = intoRange(tones[(first + k) % tones.size()], last);
    // A repeated pitch class goes up an octave, so the voicing rises strictly and its front and
    // back are its lowest and highest notes.
    if (next == last) next += 12;
    voicing.push_back(next);
    last = next;
  }
  return voicing;
}

int distance(const std::vector<int>& a, const std::vector<int>& b, int centre) {
  // With no previous voicing of the same size to pair notes with, the cost is how far the average
  // note lies from the centre.
  if (a.size() != b.size()) {
    int sum = 0;
    for (const int note : a) sum += note;
    return std::abs(sum / static_cast<int>(a.size()) - centre);
  }
  int moved = 0;
  for (std::size_t i = 0; i < a.size(); ++i) moved += std::abs(a[i] - b[i]);
  return moved;
}

}  // namespace

std::vector<int> voiceLead(const std::vector<int>& tones, const std::vector<int>& previous, int centre) {
  std::vector<int> best;
  int bestCost = std::numeric_limits<int>::max();
  for (std::size_t first = 0; first < tones.size(); ++first) {
    for (const int shift : {-12, 0, 12}) {
      std::vector<int> candidate = inversion(tones, first, centre);
      for (int& note : candidate) note += shift;
      // Stay within an octave of the centre whatever the previous chord did.
      const int spread = std::abs((candidate.front() + candidate.back()) / 2 - centre);
      // The penalty is a strong pull, not a hard limit: a midpoint 7 semitones off adds nothing,
      // one 8 off adds 32.
      const int cost = distance(candidate, previous, centre) + (spread > 7 ? 4 * spread : 0);
      if (cost < bestCost) {
        bestCost = cost;
        best = candidate;
      }
    }
  }
  return best;
}

}  // namespace podem::assetgen
