// Voice presets: starting points for the instruments the track catalogue uses — drums, basses,
// pads, keys, plucks, bells, organs and chip voices. Each track takes the presets it needs and
// adjusts them, so the tracks share a sound world without sounding alike.
#pragma once

#include "tools/assetgen/voice_patch.h"

namespace podem::assetgen::presets {

VoicePatch kick(double decay = 0.3, double drive = 0.5);
VoicePatch sub808(double decay = 0.7);
VoicePatch snare(double decay = 0.14, double tone = 1.0);
VoicePatch clap(double decay = 0.12);
VoicePatch hat(double decay = 0.035, double gain = 0.35);
VoicePatch crash();
VoicePatch tom(double decay = 0.22);
VoicePatch shaker(double gain = 0.3);
VoicePatch stick(double gain = 0.4);
VoicePatch chipNoise(double tone, double decay, double gain);
VoicePatch chipKick();

VoicePatch synthBass(Waveform wave, double cutoff, double filterAmount);
VoicePatch subBass();
VoicePatch pad(Waveform wave, int unison, double detune, double cutoff, double attack, double release);
VoicePatch sawLead(double cutoff);
VoicePatch chipVoice(Waveform wave, double pulseWidth, double vibrato);
VoicePatch pluck(double decay, double brightness);
VoicePatch bell(double ratio, double index, double decay);
VoicePatch organ(double release);
VoicePatch stab(double cutoff);

}  // namespace podem::assetgen::presets
