/*
 * Describes twelve songs as SongPlan data and makes no sound itself. Each song function starts
 * from base, registers its instruments with addVoice and stores the returned index in a drum row
 * or a part, so the plan refers to patches by number. Sections then pick a progression by its
 * position and switch parts on with or-ed flags. A section must therefore name only a progression
 * and parts that its own plan sets up. trackCatalog runs the song functions and returns the
 * finished plans in a fixed order.
 */
#include "tools/assetgen/track_catalog.h"

#include <cmath>

#include "tools/assetgen/noise_source.h"
#include "tools/assetgen/voice_presets.h"

namespace podem::assetgen {
namespace {

namespace p = presets;

// Fills in what identifies a song and leaves the other fields at their defaults for the caller to
// override. The seed comes from the title alone, so renaming a song also changes its seed, while a
// new file name or tempo leaves it untouched.
SongPlan base(const char* title, const char* file, double bpm) {
  SongPlan plan;
  plan.title = title;
  plan.file = file;
  plan.bpm = bpm;
  plan.seed = seedFromText(title);
  return plan;
}

// Appends the patch and returns its position, the size after the push less one: the first voice of
// a plan gets 0, the next 1. The patch is taken as it stands at the call, so gain, pan and the
// rest have to be set beforehand; later edits to the local variable don't reach the plan. Removing
// or reordering voices afterwards would make the stored indices point at the wrong patch.
int addVoice(SongPlan& plan, const VoicePatch& patch) {
  plan.voices.push_back(patch);
  return static_cast<int>(plan.voices.size()) - 1;
}

// The menu loop lasts 80 bars, just under 198 s: a whole number of 1024-sample AAC frames, so the
// encoder adds no padding after the last sample and the file plays round without a gap.
constexpr double kMenuFrames = 8527.0 * 1024.0;

// The menu: a warm, laid-back groove in F with ninth chords, that turns round every 80 bars.
SongPlan menuLoop() {
  // The tempo follows from the length: 320 beats are 80 bars of four, and 8527 × 1024 = 8,731,648
  // samples at 44,100 Hz last about 197.997 s, which gives roughly 96.971 beats per minute.
  // Rounding it to 97 would end the last bar about 0.06 s early and lose the fit with the frame
  // count.
  SongPlan s = base("Podem Menu", "podem-menu.m4a", 60.0 * 320.0 * 44100.0 / kMenuFrames);
  s.key = {53, kIonian};
  s.swing = 0.14;
  s.ending = Ending::Loop;
  // Each pair is a scale degree counted from 0 and a length in beats. The first two rows change
  // chord every bar and the third holds each chord for two, so all three add up to 16 beats, or
  // four bars, and fit a whole number of times into sections of 8 and 16 bars.
  s.progressions = {{{0, 4}, {2, 4}, {5, 4}, {3, 4}}, {{1, 4}, {4, 4}, {2, 4}, {5, 4}}, {{3, 8}, {4, 8}}};
  const int kick = addVoice(s, p::kick(0.28, 0.2));
  const int rim = addVoice(s, p::stick(0.28));
  const int shaker = addVoice(s, p::shaker(0.22));
  const int hat = addVoice(s, p::hat(0.05, 0.22));
  s.fillVoice = addVoice(s, p::tom(0.25));
  // A row holds the voice, the full pattern, the thinner pattern for kDrumsLight and a note.
  // Sixteen characters cover one bar at four steps to the beat, so the kick's full pattern strikes
  // on steps 0, 7 and 10.
  s.drums = {{kick, "X......x..X.....", "X.........X.....", 36},
             {rim, "....X.......X..g", "....x.......x...", 60},
             {shaker, "gxgxgxgxgxgxgxgx", "g.x.g.x.g.x.g.x.", 60},
             {hat, "..x...x...x...x.", "", 60}};
  VoicePatch keys = p::bell(1.0, 1.1, 1.6);
  keys.gain = 0.22;
  keys.width = 0.3;
  keys.echo = 0.12;
  // Five chord notes stacked in thirds reach the ninth: on degree 0 of F major they are F, A, C, E
  // and G. Songs that ask for 4 stop at the seventh, and those with 3 at the triad.
  s.chords = {addVoice(s, keys), 5, "x.....x...x.....", 64};
  VoicePatch bass = p::subBass();
  bass.gain = 0.55;
  s.bass = {addVoice(s, bass), "R-....R-..F-....", 29};
  VoicePatch arp = p::pluck(1.2, 0.35);
  arp.gain = 0.25;
  arp.echo = 0.3;
  arp.pan = 0.3;
  s.arp = {addVoice(s, arp), ArpShape::UpDown, 2, 6, 0.9, 65};
  VoicePatch lead = p::chipVoice(Waveform::Triangle, 0.5, 0.18);
  lead.amp = {0.03, 0.4, 0.8, 0.3};
  lead.gain = 0.35;
  lead.echo = 0.22;
  lead.reverb = 0.35;
  s.lead = {addVoice(s, lead), 67, 84, 0.5, 2, 2, 0.92};
  VoicePatch chime = p::bell(3.5, 0.8, 1.2);
  chime.gain = 0.14;
  chime.pan = -0.4;
  s.counter = {addVoice(s, chime), 77, 1};
  s.room = {0.6, 0.45, 0.03};
  s.echoBeats = 0.75;
  const unsigned groove = kBass | kChords;
  // The bars must keep adding up to 80 (8 + 16 + 16 + 8 + 16 + 16), because the tempo fits exactly
  // 320 beats into the fixed sample count. Lengthening one section means shortening another, or
  // changing both the 320 and the frame count. The last and first sections share a progression,
  // light drums, chords and arpeggio, so the texture changes little where the loop joins.
  s.sections = {{"opening", 8, 0, kDrumsLight | kChords | kArp},
                {"theme", 16, 0, kDrums | groove | kLead | kFill, 0},
                {"bridge", 16, 1, kDrums | groove | kLead | kCounter | kFill, 1},
                {"float", 8, 2, kChords | kArp | kCounter},
                {"return", 16, 0, kDrums | groove | kArp | kLead | kCounter | kFill, 0},
                {"settle", 16, 0, kDrumsLight | groove | kArp}};
  return s;
}

// Blue Shift: synthwave at full tilt in D dorian; the last chorus shifts up a whole tone.
SongPlan blueShift() {
  SongPlan s = base("Blue Shift", "podem-run-1.m4a", 122.0);
  s.key = {50, kDorian};
  s.progressions = {{{0, 4}, {3, 4}, {0, 4}, {6, 4}}, {{2, 4}, {6, 4}, {4, 4}, {3, 4}}};
  const int kick = addVoice(s, p::kick(0.32, 0.6));
  const int snare = addVoice(s, p::snare(0.16, 1.0));
  const int hat = addVoice(s, p::hat(0.03, 0.3));
  VoicePatch open = p::hat(0.22, 0.18);
  const int openHat = addVoice(s, open);
  s.crashVoice = addVoice(s, p::crash());
  s.fillVoice = addVoice(s, p::tom(0.2));
  s.drums = {{kick, "X...x...X...x...", "X.......X.......", 36},
             {snare, "....X.......X...", "............X...", 60},
             {hat, "g.X.g.X.g.X.g.Xg", "..x...x...x...x.", 60},
             {openHat, "..............x.", "", 60}};
  VoicePatch bass = p::synthBass(Waveform::Saw, 380.0, 2.2);
  bass.duck = 0.45;
  s.bass = {addVoice(s, bass), "R.O.R.O.R.O.R.A.", 38};
  VoicePatch pad = p::pad(Waveform::Saw, 3, 16.0, 2400.0, 0.25, 0.7);
  pad.duck = 0.5;
  // Held chords leave the pattern empty, as the pads, the drone and the organ do in other songs;
  // stabs and other short chords spell out their rhythm.
  s.chords = {addVoice(s, pad), 4, "", 62};
  // The arpeggio borrows the bass preset, so the sub wave and the drive that suit a bass line are
  // set to 0 and the envelope is replaced.
  VoicePatch arp = p::synthBass(Waveform::Square, 1200.0, 2.5);
  arp.subLevel = 0.0;
  arp.amp = {0.002, 0.12, 0.3, 0.05};
  arp.gain = 0.16;
  arp.echo = 0.3;
  arp.pan = -0.25;
  arp.drive = 0.0;
  s.arp = {addVoice(s, arp), ArpShape::Up, 4, 4, 0.5, 62};
  s.lead = {addVoice(s, p::sawLead(3200.0)), 69, 86, 0.55, 4, 2, 0.85};
  VoicePatch shine = p::bell(2.0, 1.0, 0.6);
  shine.gain = 0.12;
  shine.pan = 0.4;
  shine.echo = 0.25;
  s.counter = {addVoice(s, shine), 79, 2};
  s.room = {0.55, 0.4, 0.02};
  s.echoBeats = 0.75;
  const unsigned band = kBass | kChords | kArp;
  // The sixth value is a shift in semitones, left out where there is none. The shift section goes
  // up by 2, from D to E, and the outro repeats the 2 so that the song doesn't fall back at the
  // end. Values are positional, so the outro has to write the 0 before it although it has no lead.
  s.sections = {{"intro", 8, 0, kChords | kArp | kDrumsLight},
                {"drive", 16, 0, kDrums | band | kLead | kCrash | kFill, 0},
                {"turn", 16, 1, kDrums | kBass | kChords | kLead | kCounter | kCrash | kFill, 1},
                {"space", 8, 0, kChords | kArp | kCounter},
                {"build", 8, 0, kDrumsLight | kBass | kArp | kFill},
                {"shift", 16, 0, kDrums | band | kLead | kCounter | kCrash | kFill, 0, 2},
                {"outro", 8, 0, kDrumsLight | kChords | kArp, 0, 2}};
  return s;
}

// Solar Wake: sunrise in E lydian — swelling pads, a bright bell ripple and a slow rising theme.
SongPlan solarWake() {
  SongPlan s = base("Solar Wake", "podem-run-2.m4a", 70.0);
  s.key = {52, kLydian};
  // Two steps to the beat make a bar of eight, which is why the patterns in this song have eight
  // characters. Changing this value without rewriting them would change how much time they cover.
  s.stepsPerBeat = 2;
  // Degree 1 brings out the mode: in E lydian its triad is F sharp, A sharp and C sharp, and E
  // major has no A sharp. Both rows last four bars, so even the short dusk section has room for a
  // complete pass.
  s.progressions = {{{0, 8}, {1, 8}}, {{5, 4}, {2, 4}, {1, 8}}};
  const int shaker = addVoice(s, p::shaker(0.12));
  // No section of this song sets kDrums, so the full pattern is empty and the light one carries
  // the shaker.
  s.drums = {{shaker, "", "x.gxx.gx", 60}};
  VoicePatch pad = p::pad(Waveform::Saw, 3, 12.0, 1500.0, 2.0, 3.0);
  pad.gain = 0.2;
  pad.reverb = 0.6;
  s.chords = {addVoice(s, pad), 5, "", 60};
  VoicePatch bass = p::subBass();
  bass.amp = {0.5, 1.0, 0.9, 1.5};
  s.bass = {addVoice(s, bass), "R-------", 28};
  VoicePatch ripple = p::bell(2.0, 0.9, 0.9);
  ripple.gain = 0.16;
  ripple.echo = 0.35;
  ripple.pan = 0.25;
  s.arp = {addVoice(s, ripple), ArpShape::UpDown, 2, 7, 0.9, 64};
  VoicePatch lead = p::chipVoice(Waveform::Triangle, 0.5, 0.1);
  lead.subWave = Waveform::Sine;
  lead.subLevel = 0.5;
  lead.subInterval = 12.0;
  lead.amp = {0.15, 0.6, 0.8, 0.8};
  lead.gain = 0.3;
  lead.reverb = 0.55;
  lead.echo = 0.2;
  s.lead = {addVoice(s, lead), 68, 83, 0.4, 2, 2, 0.95};
  VoicePatch glint = p::pluck(2.0, 0.6);
  glint.gain = 0.2;
  glint.pan = -0.35;
  glint.echo = 0.3;
  s.counter = {addVoice(s, glint), 76, 2};
  s.room = {0.85, 0.35, 0.04};
  s.echoBeats = 1.5;
  s.echoFeedback = 0.45;
  s.endingBeats = 8.0;
  s.sections = {{"dawn", 8, 0, kChords | kCounter},
                {"rise", 8, 0, kChords | kArp | kBass},
                {"wake", 16, 0, kChords | kArp | kBass | kLead | kDrumsLight, 0},
                {"glow", 8, 1, kChords | kCounter | kLead | kBass, 1},
                {"wake again", 8, 0, kChords | kArp | kBass | kLead | kCounter | kDrumsLight, 0},
                {"dusk", 4, 0, kChords | kArp}};
  return s;
}

// Night Relay: a dark, swung F-minor run where blips of signal pass a call from synth to bell.
SongPlan nightRelay() {
  SongPlan s = base("Night Relay", "podem-run-3.m4a", 126.0);
  s.key = {53, kAeolian};
  s.swing = 0.1;
  s.progressions = {{{0, 4}, {5, 4}, {2, 4}, {6, 4}}, {{3, 4}, {4, 4}, {5, 4}, {6, 4}}};
  const int kick = addVoice(s, p::kick(0.26, 0.7));
  const int clap = addVoice(s, p::clap(0.16));
  const int hat = addVoice(s, p::hat(0.025, 0.28));
  const int open = addVoice(s, p::hat(0.18, 0.16));
  s.crashVoice = addVoice(s, p::crash());
  s.fillVoice = addVoice(s, p::snare(0.1, 1.2));
  s.drums = {{kick, "X...X...X...X..x", "X.......X.......", 36},
             {clap, "....X.......X...", "", 60},
             {hat, "xgxgXgxgxgxgXgxg", "x.x.x.x.x.x.x.x.", 60},
             {open, "..x...x...x...x.", "", 60}};
  VoicePatch bass = p::synthBass(Waveform::Pulse, 300.0, 3.0);
  bass.pulseWidth = 0.3;
  bass.resonance = 2.2;
  bass.duck = 0.5;
  s.bass = {addVoice(s, bass), "R.RRR.RRR.RRR.RA", 29};
  VoicePatch stabs = p::stab(900.0);
  stabs.duck = 0.3;
  stabs.echo = 0.35;
  // The stabs land on steps 2, 6, 10 and 13. The first three come half a beat after the kicks on
  // 0, 4 and 8, together with the open hat, and the last comes one step ahead of the hat on 14.
  s.chords = {addVoice(s, stabs), 4, "..x...x...x..x..", 60};
  VoicePatch signal = p::chipVoice(Waveform::Pulse, 0.25, 0.0);
  signal.amp = {0.001, 0.05, 0.2, 0.03};
  signal.gain = 0.12;
  signal.echo = 0.5;
  signal.pan = 0.45;
  s.arp = {addVoice(s, signal), ArpShape::Random, 4, 5, 0.3, 72};
  VoicePatch lead = p::sawLead(2400.0);
  lead.vibrato = 0.18;
  s.lead = {addVoice(s, lead), 65, 82, 0.45, 2, 2, 0.8};
  VoicePatch answer = p::bell(3.0, 1.3, 0.5);
  answer.gain = 0.15;
  answer.pan = -0.4;
  answer.echo = 0.3;
  s.counter = {addVoice(s, answer), 77, 2};
  s.room = {0.5, 0.5, 0.015};
  s.echoBeats = 0.75;
  s.echoFeedback = 0.4;
  s.ending = Ending::FadeOut;  // the signal fades out over the last eight bars
  // Thirty-two beats are exactly the eight bars of the sign-off section, about 15.2 s at this
  // tempo. If that section changes length, this number has to follow, or the fade will no longer
  // begin with it.
  s.endingBeats = 32.0;
  const unsigned core = kBass | kChords;
  s.sections = {{"signal", 8, 0, kArp | kDrumsLight | kBass},
                {"relay", 16, 0, kDrums | core | kArp | kLead | kCrash | kFill, 0},
                {"answer", 16, 1, kDrums | core | kLead | kCounter | kCrash | kFill, 1},
                {"static", 8, 0, kChords | kArp | kCounter},
                {"relay again", 16, 0, kDrums | core | kArp | kLead | kCounter | kCrash | kFill, 0},
                {"last call", 8, 1, kDrums | core | kCounter | kFill},
                {"sign off", 8, 0, kDrumsLight | kArp | kChords}};
  return s;
}

// Far Orbit: a slow three-time drift around A minor — a deep drone, a plucked orbit, distant keys.
SongPlan farOrbit() {
  SongPlan s = base("Far Orbit", "podem-run-4.m4a", 60.0);
  s.key = {45, kAeolian};
  s.beatsPerBar = 3;
  s.stepsPerBeat = 2;
  // In three-time a length of 6 is two bars, so each row runs 24 beats, or eight bars, twice as
  // long as the rows of the other songs. The 12-bar return section is therefore one and a half
  // rows long, and the 4-bar fade covers half a row.
  s.progressions = {{{0, 6}, {5, 6}, {3, 6}, {6, 6}}, {{2, 6}, {6, 6}, {0, 12}}};
  VoicePatch drone = p::pad(Waveform::Saw, 3, 8.0, 700.0, 3.0, 4.0);
  drone.gain = 0.26;
  drone.width = 0.7;
  drone.reverb = 0.7;
  s.chords = {addVoice(s, drone), 4, "", 57};
  VoicePatch bass = p::subBass();
  bass.amp = {0.8, 1.0, 0.9, 2.0};
  s.bass = {addVoice(s, bass), "R-----", 28};
  VoicePatch orbit = p::pluck(2.5, 0.45);
  orbit.gain = 0.3;
  orbit.echo = 0.45;
  s.arp = {addVoice(s, orbit), ArpShape::UpDown, 2, 6, 0.9, 57};
  VoicePatch keys = p::bell(1.0, 0.8, 2.2);
  keys.gain = 0.26;
  keys.echo = 0.3;
  keys.pan = 0.2;
  s.lead = {addVoice(s, keys), 64, 79, 0.4, 1, 4, 1.0};
  VoicePatch glass = p::bell(3.5, 0.7, 1.8);
  glass.gain = 0.1;
  glass.pan = -0.45;
  s.counter = {addVoice(s, glass), 81, 1};
  s.room = {0.95, 0.5, 0.05};
  s.echoBeats = 1.5;
  s.echoFeedback = 0.5;
  s.ending = Ending::FadeOut;  // drifting out of reach
  // Twelve beats are four bars of three, the length of the fade section, and last 12 s at 60 beats
  // per minute.
  s.endingBeats = 12.0;
  s.sections = {{"far", 8, 0, kChords},
                {"orbit", 8, 0, kChords | kArp | kBass},
                {"signal", 16, 0, kChords | kArp | kBass | kLead, 0},
                {"apogee", 8, 1, kChords | kCounter | kArp},
                {"return", 12, 0, kChords | kArp | kBass | kLead | kCounter, 1},
                {"fade", 4, 0, kChords | kArp}};
  return s;
}

// Cathedral Cartridge: a hymn for organ in a stone hall, with an eight-bit voice singing over it.
SongPlan cathedralCartridge() {
  SongPlan s = base("Cathedral Cartridge", "podem-run-5.m4a", 66.0);
  s.key = {43, kIonian};
  s.stepsPerBeat = 4;
  // The third row is a closing cadence: C, D, then the home chord G held for two bars. Only the
  // amen section uses it, and its four bars fit the row exactly once, so the hymn ends at rest on
  // G.
  s.progressions = {
      {{0, 4}, {3, 4}, {5, 4}, {4, 4}}, {{1, 4}, {4, 4}, {2, 4}, {5, 4}}, {{3, 4}, {4, 4}, {0, 8}}};
  VoicePatch choir = p::organ(0.8);
  s.chords = {addVoice(s, choir), 3, "", 62};
  VoicePatch pedal = p::organ(1.0);
  pedal.drawbars = {0.9, 1.0, 0.3, 0.0, 0.0, 0.0};
  pedal.gain = 0.3;
  pedal.width = 0.0;
  s.bass = {addVoice(s, pedal), "R---------------", 31};
  VoicePatch cartridge = p::chipVoice(Waveform::Pulse, 0.25, 0.0);
  cartridge.amp = {0.002, 0.1, 0.4, 0.05};
  cartridge.gain = 0.08;
  cartridge.echo = 0.3;
  cartridge.pan = 0.3;
  s.arp = {addVoice(s, cartridge), ArpShape::UpDown, 4, 6, 0.6, 67};
  VoicePatch cantor = p::chipVoice(Waveform::Square, 0.5, 0.22);
  cantor.amp = {0.02, 0.4, 0.75, 0.25};
  cantor.gain = 0.2;
  cantor.reverb = 0.5;
  s.lead = {addVoice(s, cantor), 67, 83, 0.45, 2, 2, 0.95};
  VoicePatch flute = p::organ(0.5);
  flute.drawbars = {0.0, 0.6, 1.0, 0.0, 0.3, 0.0};
  flute.gain = 0.12;
  s.counter = {addVoice(s, flute), 74, 1};
  s.room = {1.0, 0.3, 0.06};
  s.echoBeats = 1.0;
  s.endingBeats = 8.0;
  s.sections = {{"prelude", 4, 0, kChords},
                {"hymn", 12, 0, kChords | kBass | kLead, 0},
                {"cartridge", 8, 0, kChords | kArp},
                {"verse", 8, 1, kChords | kBass | kArp | kLead, 1},
                {"interlude", 4, 1, kChords | kCounter},
                {"hymn again", 8, 0, kChords | kBass | kArp | kLead | kCounter, 0},
                {"amen", 4, 2, kChords | kBass}};
  return s;
}

// Pixel Afterglow: warm chip chords in B-flat major sevenths, fading light through echoing arpeggios.
SongPlan pixelAfterglow() {
  SongPlan s = base("Pixel Afterglow", "podem-run-6.m4a", 76.0);
  s.key = {46, kIonian};
  s.swing = 0.08;
  s.stepsPerBeat = 2;
  s.progressions = {{{0, 4}, {2, 4}, {5, 4}, {3, 4}}, {{1, 4}, {4, 4}, {0, 8}}};
  const int tick = addVoice(s, p::chipNoise(3.0, 0.02, 0.14));
  // The drums here appear only under kDrumsLight, so just the second pattern is written. Its ticks
  // fall on the odd steps, which are the off-beats at two steps to the beat.
  s.drums = {{tick, "", ".x.x.x.x", 60}};
  VoicePatch glow = p::pad(Waveform::Pulse, 2, 10.0, 2500.0, 0.4, 1.2);
  glow.pulseSweep = 0.3;
  glow.vibrato = 0.05;
  glow.gain = 0.18;
  s.chords = {addVoice(s, glow), 4, "", 62};
  VoicePatch bass = p::chipVoice(Waveform::Triangle, 0.5, 0.0);
  bass.amp = {0.005, 0.4, 0.85, 0.1};
  bass.gain = 0.45;
  s.bass = {addVoice(s, bass), "R---F---", 34};
  VoicePatch arp = p::chipVoice(Waveform::Pulse, 0.3, 0.0);
  arp.amp = {0.003, 0.3, 0.3, 0.1};
  arp.gain = 0.13;
  arp.echo = 0.45;
  arp.pan = -0.3;
  s.arp = {addVoice(s, arp), ArpShape::Down, 2, 7, 0.45, 58};
  VoicePatch lead = p::chipVoice(Waveform::Square, 0.5, 0.2);
  lead.amp = {0.01, 0.5, 0.7, 0.3};
  lead.vibratoDelay = 0.35;
  lead.gain = 0.18;
  lead.echo = 0.25;
  s.lead = {addVoice(s, lead), 65, 82, 0.45, 2, 2, 0.95};
  VoicePatch ping = p::bell(4.0, 0.5, 0.8);
  ping.gain = 0.12;
  ping.pan = 0.45;
  s.counter = {addVoice(s, ping), 79, 2};
  s.room = {0.7, 0.55, 0.03};
  s.echoBeats = 1.5;
  s.echoFeedback = 0.5;
  s.sections = {{"glow", 8, 0, kChords | kArp},
                {"afterglow", 16, 0, kChords | kBass | kArp | kLead | kDrumsLight, 0},
                {"embers", 8, 1, kChords | kBass | kCounter, 1},
                {"afterglow again", 12, 0, kChords | kBass | kArp | kLead | kCounter | kDrumsLight, 0},
                {"dim", 8, 0, kChords | kArp | kCounter}};
  return s;
}

// Pixel Drift: a fast chiptune in E minor whose lead scoops and slides into its notes.
SongPlan pixelDrift() {
  SongPlan s = base("Pixel Drift", "podem-run-7.m4a", 140.0);
  s.key = {52, kAeolian};
  s.progressions = {{{0, 4}, {3, 4}, {6, 4}, {2, 4}}, {{5, 4}, {6, 4}, {4, 4}, {0, 4}}};
  const int kick = addVoice(s, p::chipKick());
  const int snare = addVoice(s, p::chipNoise(1.0, 0.08, 0.35));
  const int hat = addVoice(s, p::chipNoise(4.0, 0.018, 0.16));
  // The fill reuses the index of the snare added above, so groove and fills share one patch and a
  // change to the snare is heard in both.
  s.fillVoice = snare;
  s.crashVoice = addVoice(s, p::chipNoise(2.5, 0.3, 0.14));
  s.drums = {{kick, "X.....x.X.......", "X.......X.......", 40},
             {snare, "....X.......X..x", "............X...", 60},
             {hat, "x.xxx.xxx.xxx.xx", "x...x...x...x...", 60}};
  VoicePatch bass = p::chipVoice(Waveform::Triangle, 0.5, 0.0);
  bass.amp = {0.002, 0.2, 0.8, 0.03};
  bass.gain = 0.5;
  s.bass = {addVoice(s, bass), "R.O.R.O.R.O.R.OA", 40};
  VoicePatch arp = p::chipVoice(Waveform::Pulse, 0.125, 0.0);
  arp.amp = {0.002, 0.1, 0.6, 0.02};
  arp.gain = 0.11;
  arp.pan = -0.3;
  s.arp = {addVoice(s, arp), ArpShape::Up, 4, 4, 0.9, 64};
  VoicePatch lead = p::chipVoice(Waveform::Square, 0.5, 0.28);
  // The negative drop makes the scoop: a note starts below its pitch and climbs to it within
  // dropTime.
  lead.pitchDrop = -1.5;
  lead.dropTime = 0.04;
  lead.gain = 0.19;
  lead.echo = 0.2;
  s.lead = {addVoice(s, lead), 71, 88, 0.6, 4, 2, 0.85};
  VoicePatch harmony = p::chipVoice(Waveform::Pulse, 0.25, 0.2);
  harmony.gain = 0.1;
  harmony.pan = 0.35;
  s.counter = {addVoice(s, harmony), 76, 2};
  s.room = {0.35, 0.5, 0.01};
  s.echoBeats = 0.75;
  const unsigned band = kBass | kArp;
  // No chord part is set in this song, so none of its sections carries kChords; the arpeggio, bass
  // and melodies have to outline the harmony.
  s.sections = {{"boot", 8, 0, kArp | kDrumsLight},
                {"drift", 16, 0, kDrums | band | kLead | kCrash | kFill, 0},
                {"slide", 16, 1, kDrums | band | kLead | kCounter | kCrash | kFill, 1},
                {"coast", 8, 0, kBass | kArp | kCounter},
                {"drift again", 16, 0, kDrums | band | kLead | kCounter | kCrash | kFill, 0},
                {"high score", 16, 1, kDrums | band | kLead | kCrash | kFill, 2},
                {"cool down", 16, 0, kDrumsLight | band | kCounter}};
  return s;
}

// Pulse Count-In: sticks count four, then a minimal G-minor pulse with off-beat bass builds up.
SongPlan pulseCountIn() {
  SongPlan s = base("Pulse Count-In", "podem-run-9.m4a", 132.0);
  s.key = {55, kAeolian};
  s.progressions = {{{0, 8}, {5, 8}}, {{3, 4}, {6, 4}, {0, 8}}};
  const int kick = addVoice(s, p::kick(0.3, 0.8));
  const int rim = addVoice(s, p::stick(0.32));
  const int clap = addVoice(s, p::clap(0.14));
  const int hat = addVoice(s, p::hat(0.028, 0.3));
  // The count has a stick patch of its own, kept outside the drum rows, because the count section
  // sets neither drum flag.
  s.clickVoice = addVoice(s, p::stick(0.55));
  s.crashVoice = addVoice(s, p::crash());
  s.fillVoice = clap;
  s.drums = {{kick, "X...X...X...X...", "X...X...X...X...", 36},
             {rim, "..x..x....x..x..", "..x.......x.....", 60},
             {clap, "....X.......X...", "", 60},
             {hat, "xxXxxxXxxxXxxxXx", "..X...X...X...X.", 60}};
  VoicePatch bass = p::synthBass(Waveform::Pulse, 420.0, 2.0);
  bass.pulseWidth = 0.35;
  bass.duck = 0.6;
  // Bass notes start on steps 2, 6, 10 and 14, halfway between the kicks on 0, 4, 8 and 12, so the
  // two never start together.
  s.bass = {addVoice(s, bass), "..R-..R-..R-..O-", 31};
  VoicePatch stabs = p::stab(1300.0);
  stabs.echo = 0.4;
  s.chords = {addVoice(s, stabs), 3, "x..x..x...x..x..", 62};
  VoicePatch pulse = p::synthBass(Waveform::Square, 2000.0, 1.5);
  pulse.subLevel = 0.0;
  pulse.amp = {0.002, 0.08, 0.2, 0.04};
  pulse.gain = 0.12;
  pulse.pan = 0.3;
  pulse.drive = 0.0;
  s.arp = {addVoice(s, pulse), ArpShape::Skip, 4, 5, 0.4, 67};
  VoicePatch lead = p::sawLead(2800.0);
  lead.unison = 3;
  lead.detune = 14.0;
  s.lead = {addVoice(s, lead), 67, 84, 0.35, 2, 4, 0.75};
  s.room = {0.45, 0.45, 0.02};
  s.echoBeats = 0.5;
  // The count adds a single bar of four beats in front, which makes 81 bars, or 324 beats, about
  // 147 s at this tempo. The song sets no counter part, and so its sections leave kCounter out.
  s.sections = {{"count", 1, 0, kCountIn},
                {"pulse", 8, 0, kDrumsLight | kBass},
                {"engine", 16, 0, kDrums | kBass | kChords | kCrash | kFill},
                {"lift", 16, 1, kDrums | kBass | kArp | kLead | kCrash | kFill, 0},
                {"hold", 8, 0, kChords | kArp},
                {"count again", 8, 0, kDrumsLight | kBass | kArp | kFill},
                {"full", 16, 1, kDrums | kBass | kChords | kArp | kLead | kCrash | kFill, 0},
                {"out", 8, 0, kDrumsLight | kBass | kChords}};
  return s;
}

// Nocturne 8-Bit: a night piece in three in A harmonic minor; broken chords under a singing square.
SongPlan nocturne() {
  SongPlan s = base("Nocturne 8-Bit", "podem-run-10.m4a", 72.0);
  s.key = {57, kHarmonicMinor};
  s.beatsPerBar = 3;
  s.stepsPerBeat = 2;
  // Harmonic minor raises the seventh note, so the triad on degree 4 is E, G sharp and B, a major
  // chord that pulls back to A. A length of 3 is one bar here and each row fills four bars. The
  // coda has room for row 2 once, which gives its last two bars to the home chord.
  s.progressions = {{{0, 3}, {3, 3}, {4, 3}, {0, 3}}, {{5, 3}, {3, 3}, {1, 3}, {4, 3}}, {{3, 6}, {0, 6}}};
  VoicePatch hand = p::chipVoice(Waveform::Triangle, 0.5, 0.0);
  hand.amp = {0.004, 0.5, 0.5, 0.25};
  hand.gain = 0.3;
  hand.pan = -0.2;
  s.arp = {addVoice(s, hand), ArpShape::Up, 2, 6, 0.95, 45};
  VoicePatch bass = p::chipVoice(Waveform::Triangle, 0.5, 0.0);
  bass.amp = {0.01, 1.0, 0.8, 0.4};
  bass.gain = 0.35;
  s.bass = {addVoice(s, bass), "R-----", 33};
  VoicePatch strings = p::pad(Waveform::Pulse, 2, 8.0, 1800.0, 0.8, 1.5);
  strings.pulseSweep = 0.25;
  strings.gain = 0.12;
  s.chords = {addVoice(s, strings), 3, "", 64};
  VoicePatch voice = p::chipVoice(Waveform::Pulse, 0.4, 0.25);
  voice.amp = {0.03, 0.5, 0.75, 0.35};
  voice.vibratoDelay = 0.3;
  voice.gain = 0.2;
  voice.reverb = 0.45;
  voice.echo = 0.15;
  s.lead = {addVoice(s, voice), 69, 86, 0.5, 2, 4, 0.95};
  VoicePatch star = p::chipVoice(Waveform::Triangle, 0.5, 0.0);
  star.amp = {0.002, 0.6, 0.0, 0.3};
  star.gain = 0.14;
  star.pan = 0.45;
  star.echo = 0.35;
  s.counter = {addVoice(s, star), 81, 1};
  s.room = {0.75, 0.45, 0.03};
  s.echoBeats = 1.5;
  s.endingBeats = 6.0;
  s.sections = {{"night", 4, 0, kArp},
                {"song", 16, 0, kArp | kBass | kLead, 0},
                {"longing", 16, 1, kArp | kBass | kLead | kChords, 1},
                {"stars", 8, 2, kArp | kCounter | kChords},
                {"song again", 16, 0, kArp | kBass | kLead | kChords | kCounter, 0},
                {"coda", 4, 2, kArp | kBass}};
  return s;
}

// Chefão do Tamborzão: funk carioca — the tamborzão drum roll, 808 booms, brass stabs and a whistle.
SongPlan chefao() {
  SongPlan s = base("Chefão do Tamborzão", "podem-run-11.m4a", 130.0);
  s.key = {50, kPhrygian};
  s.progressions = {{{0, 8}, {1, 8}}, {{0, 4}, {6, 4}, {5, 4}, {1, 4}}};
  // This is a gain of 1 / 1.6, or 0.625, in decibels: about -4.08. No other song in the catalogue
  // sets an offset. The minus sign is needed because log10(1.6) is positive.
  s.loudnessOffset = -20.0 * std::log10(1.6);
  const int boom = addVoice(s, p::sub808(0.45));
  const int low = addVoice(s, p::tom(0.16));
  VoicePatch conga = p::tom(0.09);
  conga.brightness = 0.6;
  conga.pan = 0.3;
  const int high = addVoice(s, conga);
  const int clap = addVoice(s, p::clap(0.1));
  const int shaker = addVoice(s, p::shaker(0.2));
  s.crashVoice = addVoice(s, p::crash());
  s.fillVoice = high;
  // Full patterns of 32 steps span two bars, so the second bar can vary: the boom strikes on 0, 6
  // and 10, then on 16, 22 and 26 with an extra hit on 29. The shaker and the light patterns stay
  // at 16 steps, one bar.
  s.drums = {{boom, "X.....X...X.....X.....X...X..x..", "X.........X.....", 38},
             {low, "..x..x....x..x....x..x....x..xx.", "..x.......x.....", 47},
             {high, "....x..x.x..x..x....x..x.x..x.xx", "....x......x....", 55},
             {clap, "...X..X....X..X....X..X....X..X.", "...x.......x....", 60},
             {shaker, "xgxgxgxgxgxgxgxg", "", 60}};
  VoicePatch sub = p::subBass();
  sub.gain = 0.4;
  s.bass = {addVoice(s, sub), "R--.....R--.....", 26};
  VoicePatch brass = p::stab(1600.0);
  brass.unison = 4;
  brass.gain = 0.22;
  s.chords = {addVoice(s, brass), 3, "x..x..x.........", 62};
  VoicePatch horn = p::sawLead(2000.0);
  horn.subWave = Waveform::Square;
  horn.subLevel = 0.5;
  horn.vibrato = 0.2;
  s.lead = {addVoice(s, horn), 62, 79, 0.5, 4, 2, 0.7};
  VoicePatch whistle = p::chipVoice(Waveform::Sine, 0.5, 0.35);
  whistle.pitchDrop = -3.0;
  whistle.dropTime = 0.05;
  whistle.gain = 0.2;
  whistle.pan = -0.3;
  whistle.echo = 0.25;
  s.counter = {addVoice(s, whistle), 86, 1};
  s.room = {0.35, 0.5, 0.01};
  s.echoBeats = 0.75;
  s.sections = {{"chamada", 4, 0, kDrumsLight | kCounter},
                {"tamborzão", 16, 0, kDrums | kBass | kChords | kCrash | kFill},
                {"chefe", 16, 1, kDrums | kBass | kChords | kLead | kCrash | kFill, 0},
                {"baile", 8, 0, kDrumsLight | kBass | kCounter},
                {"tamborzão de novo", 16, 0, kDrums | kBass | kChords | kLead | kCounter | kCrash | kFill, 1},
                {"chefe de novo", 16, 1, kDrums | kBass | kChords | kLead | kCrash | kFill, 0},
                {"saída", 8, 0, kDrums | kBass | kCounter}};
  return s;
}

// Baile de Bits: a chip-funk party in E-flat mixolydian — bouncing octave bass and off-beat skanks.
SongPlan baileDeBits() {
  SongPlan s = base("Baile de Bits", "podem-run-12.m4a", 128.0);
  s.key = {51, kMixolydian};
  s.swing = 0.06;
  s.progressions = {{{0, 4}, {6, 4}, {3, 4}, {0, 4}}, {{5, 4}, {3, 4}, {4, 4}, {6, 4}}};
  const int kick = addVoice(s, p::chipKick());
  const int snare = addVoice(s, p::chipNoise(1.4, 0.07, 0.3));
  const int hat = addVoice(s, p::chipNoise(5.0, 0.015, 0.15));
  VoicePatch bongo = p::tom(0.07);
  bongo.pan = -0.3;
  const int perc = addVoice(s, bongo);
  s.crashVoice = addVoice(s, p::chipNoise(2.0, 0.35, 0.12));
  s.fillVoice = snare;
  s.drums = {{kick, "X..x..X...x..x..", "X.........X.....", 40},
             {snare, "....X.......X..x", "....x.......x...", 60},
             {hat, "x.x.x.xxx.x.x.xx", "x...x...x...x...", 60},
             {perc, "......x.x.....x.", "", 62}};
  VoicePatch bass = p::chipVoice(Waveform::Pulse, 0.5, 0.0);
  bass.amp = {0.002, 0.15, 0.7, 0.03};
  bass.gain = 0.3;
  bass.subLevel = 0.6;
  bass.subWave = Waveform::Triangle;
  bass.subInterval = 0.0;
  s.bass = {addVoice(s, bass), "R..O..R.F..O..R.", 39};
  VoicePatch skank = p::chipVoice(Waveform::Pulse, 0.25, 0.0);
  skank.amp = {0.002, 0.08, 0.2, 0.03};
  skank.gain = 0.11;
  skank.width = 0.3;
  // The same four-step cell is written four times, which puts a chord on steps 2, 6, 10 and 14,
  // halfway through each beat.
  s.chords = {addVoice(s, skank), 3, "..x-..x-..x-..x-", 67};
  VoicePatch arp = p::chipVoice(Waveform::Pulse, 0.125, 0.0);
  arp.amp = {0.002, 0.1, 0.5, 0.02};
  arp.gain = 0.08;
  arp.echo = 0.3;
  s.arp = {addVoice(s, arp), ArpShape::UpDown, 4, 5, 0.8, 70};
  VoicePatch lead = p::chipVoice(Waveform::Square, 0.5, 0.15);
  lead.gain = 0.18;
  lead.echo = 0.15;
  s.lead = {addVoice(s, lead), 70, 87, 0.45, 4, 2, 0.7};
  s.room = {0.3, 0.5, 0.01};
  s.echoBeats = 0.75;
  // Eighty bars of four at 128 beats per minute come to exactly 150 s. There is no counter part,
  // so kCounter must stay out of these flags unless one is added above.
  s.sections = {{"entrada", 8, 0, kDrumsLight | kBass | kChords},
                {"baile", 16, 0, kDrums | kBass | kChords | kLead | kCrash | kFill, 0},
                {"virada", 16, 1, kDrums | kBass | kArp | kLead | kCrash | kFill, 1},
                {"respiro", 8, 0, kChords | kArp},
                {"baile de novo", 16, 0, kDrums | kBass | kChords | kArp | kLead | kCrash | kFill, 0},
                {"virada de novo", 8, 1, kDrums | kBass | kChords | kFill},
                {"fim de festa", 8, 0, kDrumsLight | kBass | kChords | kArp}};
  return s;
}

}  // namespace

// Builds the plans afresh on each call. A position in the list is not the number in the file name:
// Pulse Count-In stands at index 8 but writes podem-run-9, and Baile de Bits at index 11 writes
// podem-run-12. Look a song up by its title or file. A new song function has no effect until it is
// listed here.
std::vector<SongPlan> trackCatalog() {
  return {menuLoop(),       blueShift(),  solarWake(),    nightRelay(), farOrbit(), cathedralCartridge(),
          pixelAfterglow(), pixelDrift(), pulseCountIn(), nocturne(),   chefao(),   baileDeBits()};
}

}  // namespace podem::assetgen
