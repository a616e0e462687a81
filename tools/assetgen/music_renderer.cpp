/*
 * Renders a score to stereo. Notes are placed one by one into shared buses: dry left and right,
 * plus mono sends for room and echo, with kicks ducking voices through a curve computed
 * beforehand. The buses start out longer than the track, so that ringing notes can be folded onto
 * the start of a loop; otherwise the excess is cut. The effects run last, on the final length, and
 * are handed the dry buses along with their sends.
 */
#include "tools/assetgen/music_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/echo_delay.h"
#include "tools/assetgen/reverb.h"

namespace podem::assetgen {
namespace {

constexpr double kFoldSeconds = 8.0;  // longest tail a looping track may carry round

struct Buses {
  std::vector<float> left, right, room, echo, duck;
};

// How far the kick pushes ducking voices down at each sample: a quick dip after every kick.
std::vector<float> duckCurve(const SongPlan& plan, const Score& score, std::size_t length) {
  std::vector<float> curve(length, 0.0F);
  for (const ScoreNote& note : score.notes) {
    if (plan.voices[static_cast<std::size_t>(note.voice)].kind != VoiceKind::Kick) continue;
    const auto start =
        static_cast<std::size_t>(MusicRenderer::secondsAt(plan, note.beat) * MusicRenderer::kRate);
    const auto span = static_cast<std::size_t>(0.4 * MusicRenderer::kRate);
    for (std::size_t i = 0; i < span && start + i < length; ++i) {
      const double t = static_cast<double>(i) / MusicRenderer::kRate;
      // The dip rises over 4 ms to about 0.96 of the velocity, then decays; at the end of the 0.4
      // s span under 2 % is left.
      const double dip = note.velocity * std::min(1.0, t / 0.004) * std::exp(-t / 0.1);
      // Overlapping kicks take the deeper dip instead of adding up.
      curve[start + i] = std::max(curve[start + i], static_cast<float>(dip));
    }
  }
  return curve;
}

void place(const VoicePatch& patch, const std::vector<float>& samples, std::size_t start, double pan,
           Buses& buses) {
  // Equal-power panning: −1 gives angle 0 and the left side alone, 0 gives about 0.707 on both
  // sides.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
  const double left = std::cos(angle) * patch.gain;
  const double right = std::sin(angle) * patch.gain;
  const std::size_t length = buses.left.size();
  for (std::size_t i = 0; i < samples.size() && start + i < length; ++i) {
    const std::size_t at = start + i;
    const double s = samples[i] * (1.0 - patch.duck * buses.duck[at]);
    buses.left[at] += static_cast<float>(s * left);
    buses.right[at] += static_cast<float>(s * right);
    // The sends are taken after ducking, so they dip as well, but before panning.
    buses.room[at] += static_cast<float>(s * patch.gain * patch.reverb);
    buses.echo[at] += static_cast<float>(s * patch.gain * patch.echo);
  }
}

void renderNotes(const SongPlan& plan, const Score& score, Buses& buses) {
  for (std::size_t k = 0; k < score.notes.size(); ++k) {
    const ScoreNote& note = score.notes[k];
    const VoicePatch& patch = plan.voices[static_cast<std::size_t>(note.voice)];
    const auto start =
        static_cast<std::size_t>(MusicRenderer::secondsAt(plan, note.beat) * MusicRenderer::kRate);
    const double gate = note.beats * plan.secondsPerBeat();
    // Adding the note's index gives each note its own seed, while a repeated render gets the same
    // ones; inserting a note shifts the seeds after it.
    const std::uint64_t seed = plan.seed * 0x9E3779B97F4A7C15ULL + k;
    // A wide voice spreads its notes across the field, alternating sides by pitch.
    const double side = static_cast<long>(std::lround(note.pitch)) % 2 == 0 ? -1.0 : 1.0;
    place(patch, renderNote(patch, note.pitch, note.velocity, gate, seed, MusicRenderer::kRate), start,
          patch.pan + side * patch.width, buses);
  }
}

// Adds the overrun past `length` back onto the start (the loop's tails coming round).
void fold(std::vector<float>& bus, std::size_t length) {
  // The modulo lets a tail longer than the loop wrap round more than once; length must not be
  // zero.
  for (std::size_t i = length; i < bus.size(); ++i) bus[i % length] += bus[i];
  bus.resize(length);
}

// Room and echo on their sends; a loop first runs one silent turn so its start hears its end.
void applyEffects(const SongPlan& plan, Buses& buses, bool loop) {
  Reverb room(plan.room, MusicRenderer::kRate);
  EchoDelay echo(plan.echoBeats * plan.secondsPerBeat(), plan.echoFeedback, MusicRenderer::kRate);
  if (loop) {
    room.prime(buses.room);
    echo.prime(buses.echo);
  }
  room.process(buses.room, buses.left, buses.right);
  echo.process(buses.echo, buses.left, buses.right);
}

}  // namespace

double MusicRenderer::secondsAt(const SongPlan& plan, double beat) {
  // With four steps to a beat, beat 0.25 is step 1, odd, and is shifted by swing / 4 beats; beat
  // 0.5 is step 2 and stays. Notes 0.02 of a step or more off the grid are not swung.
  const double grid = beat * plan.stepsPerBeat;
  const double whole = std::round(grid);
  double swung = beat;
  if (std::abs(grid - whole) < 0.02 && static_cast<long>(whole) % 2 != 0)
    swung += plan.swing / plan.stepsPerBeat;
  return swung * plan.secondsPerBeat();
}

StereoBuffer MusicRenderer::render(const SongPlan& plan, const Score& score) {
  const bool loop = plan.ending == Ending::Loop;
  const double seconds = score.lengthBeats * plan.secondsPerBeat() + (loop ? 0.0 : kTailSeconds);
  const auto length = static_cast<std::size_t>(std::lround(seconds * kRate));
  const std::size_t room = length + static_cast<std::size_t>(kFoldSeconds * kRate);
  Buses buses{std::vector<float>(room), std::vector<float>(room), std::vector<float>(room),
              std::vector<float>(room), duckCurve(plan, score, room)};
  if (loop) {
    // Kicks near the end duck the start too.
    for (std::size_t i = length; i < room; ++i)
      buses.duck[i % length] = std::max(buses.duck[i % length], buses.duck[i]);
  }
  // Needs the finished duck curve, which place reads sample by sample.
  renderNotes(plan, score, buses);
  for (auto* bus : {&buses.left, &buses.right, &buses.room, &buses.echo}) {
    if (loop) {
      fold(*bus, length);
    } else {
      bus->resize(length);
    }
  }
  // Comes after folding, so a loop's sends already hold the tails that wrapped.
  applyEffects(plan, buses, loop);
  return {std::move(buses.left), std::move(buses.right)};
}

}  // namespace podem::assetgen
