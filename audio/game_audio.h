// GameAudio: everything the game hears, built from the AudioDevice and the asset folder at start —
// the sound facade with its 25 named sounds (synthesised ahead on a worker thread, playable from
// the first input on), the menu track and the eleven run tracks with their players and the current
// playlist, and the four loop beds with the saucer cues. The application controller makes one,
// hands facade() to the run session, and calls update() at the end of every fixed step.
//
// update() follows the step's order: music first (menu track, playlist, tracks left behind by a new
// playlist), then the beds and the saucer cues. It builds a new shuffled playlist by itself when a
// run begins (the state turns to PLAYING from BOOT, READY or GAME_OVER) and when the music mode
// in the AudioSettings has changed since the playlist was made.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/device_audio_facade.h"
#include "audio/loop_fader.h"
#include "audio/playlist.h"
#include "audio/playlist_order.h"
#include "audio/saucer_cues.h"
#include "audio/sound.h"
#include "audio/sound_builder.h"
#include "audio/streamed_music_track.h"
#include "audio/track_player.h"
#include "engine/audio/audio_device.h"
#include "sim/run_state.h"
#include "store/audio_settings.h"

namespace podem {

struct GameAudioOptions {
  std::filesystem::path assets{};  // the folder holding "sfx/" and the music files
  // Launch settings: the static bed follows the CRT disturbance of the saucers' signal.
  bool crt = true;
  bool saucers = true;
  double skyOffset = 0;
  // Uniform 0 … 1 for playlist shuffles; the platform's unseeded source when empty.
  UniformSource random{};
};

// What one step of the audio needs from the run snapshot and the screen.
struct AudioStep {
  RunState state = RunState::Ready;
  double runTime = 0;
  double fireIntensity = 0;                // the snapshot's fire view intensity
  double boltIntensity = 0;                // the snapshot's bolt view intensity
  std::optional<SaucerSighting> saucer{};  // the saucer the renderer last drew, if any
};

enum class LoopBed { Fire, Bolt, Static, Tractor };

class GameAudio {
 public:
  static constexpr double kStep = 1.0 / 60.0;
  static constexpr double kMasterLevel = 0.6;

  GameAudio(AudioDevice& device, const AudioSettings& settings, GameAudioOptions options);
  GameAudio(const GameAudio&) = delete;
  GameAudio& operator=(const GameAudio&) = delete;

  DeviceAudioFacade& facade() { return facade_; }

  // The audio tick of one fixed step. Returns the title of a run track that has just followed the
  // previous one by itself, for the notice.
  std::optional<std::string> update(const AudioStep& step);

  // The player's track skip (PLAYING or PAUSED): selects and rewinds; returns the new title.
  const std::string& nextTrack() { return playlist_->next(); }
  const std::string& previousTrack() { return playlist_->previous(); }
  // The current run track's title.
  const std::string& trackLabel() const { return playlist_->label(); }

  const TrackPlayer& menuPlayer() const { return *menuPlayer_; }
  const TrackPlayer& runPlayer(std::size_t table) const { return *runPlayers_.at(table); }
  const Playlist& playlist() const { return *playlist_; }
  const LoopFader& bed(LoopBed which) const { return beds_[static_cast<std::size_t>(which)]; }

 private:
  void newPlaylist();
  void updateBeds(const AudioStep& step);
  LoopFader bedFor(const char* file);

  AudioDevice& device_;
  const AudioSettings& settings_;
  GameAudioOptions options_;
  SoundBuilder builder_;
  DeviceAudioFacade facade_;
  std::unique_ptr<StreamedMusicTrack> menuTrack_;
  std::vector<std::unique_ptr<StreamedMusicTrack>> runTracks_;  // table order
  std::unique_ptr<TrackPlayer> menuPlayer_;
  std::vector<std::unique_ptr<TrackPlayer>> runPlayers_;  // table order
  std::optional<Playlist> playlist_;
  std::string playlistMode_;
  RunState previousState_ = RunState::Boot;
  std::array<LoopFader, 4> beds_;
  std::optional<SaucerCueMemory> cueMemory_;
};

}  // namespace podem
