// RunState: the states of a run session, and the state tests the controller and the music
// use. "BOOT" is never held by a session; it is the controller's remembered previous state
// before the first update.
#pragma once

namespace podem {

enum class RunState { Boot, Ready, Playing, Paused, Dying, GameOver };

inline const char* runStateName(RunState state) {
  switch (state) {
    case RunState::Boot:
      return "BOOT";
    case RunState::Ready:
      return "READY";
    case RunState::Playing:
      return "PLAYING";
    case RunState::Paused:
      return "PAUSED";
    case RunState::Dying:
      return "DYING";
    case RunState::GameOver:
      return "GAME_OVER";
  }
  return "BOOT";
}

// True when a run has just begun (not when a pause ends).
inline bool runJustStarted(RunState previous, RunState next) {
  return next == RunState::Playing &&
         (previous == RunState::Boot || previous == RunState::Ready || previous == RunState::GameOver);
}

enum class MusicWanted { None, Menu, Run };

inline MusicWanted musicWanted(RunState state, bool musicOn) {
  if (!musicOn) return MusicWanted::None;
  if (state == RunState::Ready) return MusicWanted::Menu;
  return state == RunState::Playing ? MusicWanted::Run : MusicWanted::None;
}

inline bool tracksMaySkip(RunState state) {
  return state == RunState::Playing || state == RunState::Paused;
}

}  // namespace podem
