/*
 * Builds patches by starting from the defaults in VoicePatch and overriding only what shapes each
 * sound, so a changed default reaches every preset that does not set that field. Drum presets go
 * through one helper, and two of them build on kick; pitched presets start from a plain patch,
 * which is a Synth unless the kind is set. Each is returned by value, so a track can adjust its
 * own copy.
 */
#include "tools/assetgen/voice_presets.h"

namespace podem::assetgen::presets {
namespace {

// Sets a drier reverb send than the patch default of 0.2; presets that want more or none overwrite
// it after this call.
VoicePatch drum(VoiceKind kind, double decay, double gain) {
  VoicePatch p;
  p.kind = kind;
  p.decay = decay;
  p.gain = gain;
  p.reverb = 0.08;
  return p;
}

}  // namespace

VoicePatch kick(double decay, double drive) {
  VoicePatch p = drum(VoiceKind::Kick, decay, 1.0);
  p.dropTime = 0.03;
  p.drive = drive;
  p.brightness = 0.4;
  p.reverb = 0.0;
  return p;
}

// Starts from a heavily driven kick and overwrites afterwards, so the kick's zero reverb send
// carries over.
VoicePatch sub808(double decay) {
  VoicePatch p = kick(decay, 0.9);
  p.dropTime = 0.02;
  p.brightness = 0.15;
  p.gain = 0.9;
  return p;
}

VoicePatch snare(double decay, double tone) {
  VoicePatch p = drum(VoiceKind::Snare, decay, 0.55);
  p.tone = tone;
  p.reverb = 0.25;
  return p;
}

VoicePatch clap(double decay) {
  VoicePatch p = drum(VoiceKind::Clap, decay, 0.5);
  p.reverb = 0.3;
  return p;
}

VoicePatch hat(double decay, double gain) {
  VoicePatch p = drum(VoiceKind::Hat, decay, gain);
  p.brightness = 0.5;
  p.pan = 0.25;
  return p;
}

VoicePatch crash() {
  VoicePatch p = drum(VoiceKind::Crash, 0.6, 0.25);
  p.brightness = 0.4;
  p.tone = 0.8;
  p.pan = -0.3;
  p.reverb = 0.2;
  return p;
}

VoicePatch tom(double decay) {
  VoicePatch p = drum(VoiceKind::Tom, decay, 0.55);
  p.dropTime = 0.05;
  p.brightness = 0.3;
  p.reverb = 0.15;
  return p;
}

VoicePatch shaker(double gain) {
  VoicePatch p = drum(VoiceKind::Shaker, 0.045, gain);
  p.pan = -0.35;
  return p;
}

VoicePatch stick(double gain) {
  VoicePatch p = drum(VoiceKind::Click, 0.018, gain);
  p.pan = 0.2;
  p.reverb = 0.2;
  return p;
}

VoicePatch chipNoise(double tone, double decay, double gain) {
  VoicePatch p = drum(VoiceKind::ChipNoise, decay, gain);
  p.tone = tone;
  return p;
}

VoicePatch chipKick() {
  VoicePatch p = kick(0.11, 0.2);
  p.dropTime = 0.018;
  p.brightness = 0.0;
  return p;
}

// The filter envelope has a sustain of 0, so each note opens bright and closes back to the cutoff:
// with 400 Hz and an amount of 2, the peak is 1600 Hz.
VoicePatch synthBass(Waveform wave, double cutoff, double filterAmount) {
  VoicePatch p;
  p.wave = wave;
  p.subLevel = 0.5;
  p.subInterval = -12.0;
  p.cutoff = cutoff;
  p.resonance = 1.1;
  p.filterAmount = filterAmount;
  p.filter = {0.003, 0.18, 0.0, 0.1};
  p.amp = {0.004, 0.3, 0.85, 0.06};
  p.gain = 0.55;
  p.reverb = 0.02;
  p.drive = 0.3;
  return p;
}

// With an interval of 0 the sine doubles the triangle at the note's own pitch rather than an
// octave below.
VoicePatch subBass() {
  VoicePatch p;
  p.wave = Waveform::Triangle;
  p.subWave = Waveform::Sine;
  p.subLevel = 0.8;
  p.subInterval = 0.0;
  p.cutoff = 900.0;
  p.amp = {0.02, 0.5, 0.9, 0.4};
  p.gain = 0.5;
  p.reverb = 0.05;
  return p;
}

VoicePatch pad(Waveform wave, int unison, double detune, double cutoff, double attack, double release) {
  VoicePatch p;
  p.wave = wave;
  p.unison = unison;
  p.detune = detune;
  p.cutoff = cutoff;
  p.resonance = 0.6;
  p.amp = {attack, 1.0, 0.85, release};
  p.gain = 0.22;
  p.width = 0.55;
  p.reverb = 0.45;
  return p;
}

// The two saws sit 4.5 cents either side of the note, with a quieter square in the middle.
VoicePatch sawLead(double cutoff) {
  VoicePatch p;
  p.wave = Waveform::Saw;
  p.unison = 2;
  p.detune = 9.0;
  p.subWave = Waveform::Square;
  p.subLevel = 0.3;
  p.subInterval = 0.0;
  p.cutoff = cutoff;
  p.filterAmount = 1.2;
  p.filter = {0.01, 0.3, 0.3, 0.2};
  p.amp = {0.01, 0.4, 0.8, 0.18};
  p.vibrato = 0.12;
  p.gain = 0.3;
  p.reverb = 0.25;
  p.echo = 0.18;
  return p;
}

// The cutoff keeps its default, so synth skips the filter and the raw waveform is heard.
VoicePatch chipVoice(Waveform wave, double pulseWidth, double vibrato) {
  VoicePatch p;
  p.wave = wave;
  p.pulseWidth = pulseWidth;
  p.amp = {0.003, 0.25, 0.7, 0.05};
  p.vibrato = vibrato;
  p.vibratoRate = 6.0;
  p.gain = 0.22;
  p.reverb = 0.15;
  return p;
}

// The envelope holds at full level while the gate is open, leaving the string's own loss to shape
// the fade; it matters at the attack and the 0.3 s release.
VoicePatch pluck(double decay, double brightness) {
  VoicePatch p;
  p.kind = VoiceKind::Pluck;
  p.decay = decay;
  p.brightness = brightness;
  p.amp = {0.001, 1.0, 1.0, 0.3};
  p.gain = 0.45;
  p.reverb = 0.35;
  return p;
}

VoicePatch bell(double ratio, double index, double decay) {
  VoicePatch p;
  p.kind = VoiceKind::Bell;
  p.ratio = ratio;
  p.index = index;
  p.decay = decay;
  p.amp = {0.002, 1.0, 1.0, 0.5};
  p.gain = 0.3;
  p.reverb = 0.4;
  return p;
}

VoicePatch organ(double release) {
  VoicePatch p;
  p.kind = VoiceKind::Organ;
  p.amp = {0.06, 0.5, 0.95, release};
  p.gain = 0.2;
  p.width = 0.35;
  p.reverb = 0.6;
  return p;
}

// Short by design of its envelopes: the filter jumps up 1.8 octaves, about 3.5 times the cutoff,
// and falls back within a fraction of a second.
VoicePatch stab(double cutoff) {
  VoicePatch p;
  p.wave = Waveform::Saw;
  p.unison = 3;
  p.detune = 14.0;
  p.cutoff = cutoff;
  p.filterAmount = 1.8;
  p.filter = {0.002, 0.12, 0.0, 0.1};
  p.amp = {0.003, 0.2, 0.5, 0.12};
  p.gain = 0.2;
  p.width = 0.4;
  p.reverb = 0.3;
  p.echo = 0.2;
  return p;
}

}  // namespace podem::assetgen::presets
