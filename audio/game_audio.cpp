/*
 * Builds the tracks, players and loop beds once, then drives them from update() in fixed steps.
 * Each step compares the run state and music mode with the remembered ones, replaces the playlist
 * if needed, and tells each player whether it is wanted. The beds then get target levels from the
 * same step. Players outlive any playlist, which only points to them, so an old track can go on
 * fading after its playlist is gone.
 */
#include "audio/game_audio.h"

#include <random>

#include "audio/run_tracks.h"
#include "audio/sound_table.h"
#include "audio/static_presence.h"

namespace podem {
namespace {

// How loud each bed sits under the effects at full intensity.
constexpr double kFireBedLevel = 0.65;
constexpr double kBoltBedLevel = 0.7;
constexpr double kStaticBedLevel = 0.615;
constexpr double kTractorBedLevel = 1;

// The engine is held by shared pointer so that copies of the returned function continue one random
// sequence instead of each repeating it.
UniformSource unseededUniform() {
  auto engine = std::make_shared<std::mt19937>(std::random_device{}());
  return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

}  // namespace

// Members are initialised in the order the class declares them: bedFor() reads device_ and
// options_, so both must stay declared before beds_. The facade's build function captures this,
// which ties it to this very object.
GameAudio::GameAudio(AudioDevice& device, const AudioSettings& settings, GameAudioOptions options)
    : device_(device),
      settings_(settings),
      options_(std::move(options)),
      builder_(device, options_.assets),
      facade_(settings,
              [this](std::string_view name, const Patch* patch) { return builder_.buildSound(name, patch); }),
      beds_{bedFor(kFireLoopFile), bedFor(kBoltLoopFile), bedFor(kStaticLoopFile), bedFor(kTractorLoopFile)} {
  // Must be set before newPlaylist() at the end of the constructor, which passes it to the
  // shuffle.
  if (!options_.random) options_.random = unseededUniform();
  device_.setMasterLevel(kMasterLevel);
  builder_.prepareAhead();
  const auto path = [this](std::string_view file) { return (options_.assets / file).string(); };
  menuTrack_ = std::make_unique<StreamedMusicTrack>(device, path(kMenuTrackSource), TrackPreload::Auto, true);
  menuPlayer_ = std::make_unique<TrackPlayer>(*menuTrack_, menuTrackLevels());
  // Tracks and players are appended in table order, so an index from playlistOrder() fits
  // runTracks() and runPlayers_ alike.
  for (const RunTrack& track : runTracks()) {
    runTracks_.push_back(
        std::make_unique<StreamedMusicTrack>(device, path(track.source), track.preload, false));
    runPlayers_.push_back(std::make_unique<TrackPlayer>(*runTracks_.back(), runTrackLevels(track)));
  }
  newPlaylist();
}

// The loop file's sound loads now; its bed stays silent until it has.
LoopFader GameAudio::bedFor(const char* file) {
  return LoopFader(loopingSource(Sound::fromFile(device_, (options_.assets / file).string())));
}

std::optional<std::string> GameAudio::update(const AudioStep& step) {
  device_.poll();
  if (runJustStarted(previousState_, step.state) || settings_.musicMode() != playlistMode_) newPlaylist();
  previousState_ = step.state;
  const MusicWanted wanted = musicWanted(step.state, settings_.music());
  menuPlayer_->update(wanted == MusicWanted::Menu, kStep);
  std::optional<std::string> moved = playlist_->update(wanted == MusicWanted::Run, kStep);
  // Tracks left behind by a new playlist fade out.
  for (const auto& player : runPlayers_) {
    // The playlist has already updated the players it carries; updating them here as well would
    // tell the current one it is unwanted.
    if (!playlist_->carries(*player)) player->update(false, kStep);
  }
  updateBeds(step);
  return moved;
}

void GameAudio::newPlaylist() {
  // Remembering the mode here is what stops update() from building another playlist on the next
  // step.
  playlistMode_ = settings_.musicMode();
  std::vector<TrackPlayer*> players;
  std::vector<std::string> titles;
  for (const std::size_t index : playlistOrder(runTracks(), playlistMode_, options_.random)) {
    players.push_back(runPlayers_[index].get());
    titles.emplace_back(runTracks()[index].title);
  }
  // Replaces the old playlist and its labels, so a title reference obtained from it earlier is no
  // longer valid.
  playlist_.emplace(std::move(players), std::move(titles));
  playlist_->restart();
}

void GameAudio::updateBeds(const AudioStep& step) {
  const bool active = settings_.sound() && step.state == RunState::Playing;
  // Outside play, or with sound off, every bed gets target 0 and fades out. While active, a fire
  // intensity of 0.5 gives 0.5 * 0.65 = 0.325.
  const auto target = [active](double level) { return active ? level : 0.0; };
  const double presence = staticPresence(step.runTime + options_.skyOffset, options_.crt, options_.saucers);
  beds_[static_cast<std::size_t>(LoopBed::Fire)].update(target(step.fireIntensity * kFireBedLevel), kStep);
  beds_[static_cast<std::size_t>(LoopBed::Bolt)].update(target(step.boltIntensity * kBoltBedLevel), kStep);
  beds_[static_cast<std::size_t>(LoopBed::Static)].update(target(presence * kStaticBedLevel), kStep);
  const SaucerCues cues = saucerCues(active ? step.saucer : std::nullopt, cueMemory_);
  // Carried into the next step's saucerCues() call, also when inactive, where the cues are worked
  // out for no saucer.
  cueMemory_ = cues.remember;
  if (cues.beep) facade_.saucerBeep();
  if (cues.caught) facade_.saucerCatch();
  beds_[static_cast<std::size_t>(LoopBed::Tractor)].update(target(cues.hum * kTractorBedLevel), kStep);
}

}  // namespace podem
