// StartupGate: holds background start-up work (decoding and synthesising sounds, opening the music)
// back until the game's first frame is on screen, so on a machine with few cores it does not compete
// with the work that puts that frame up. Nothing is lost by the wait: sound is silent until the
// player's first input, and that can only follow the first frame. The gate is open unless the desktop
// host closes it; the host opens it once the first frame is shown, and a closed gate opens by itself
// after kLongestHoldMs whatever happens.
#pragma once

namespace podem {

class StartupGate {
 public:
  static constexpr int kLongestHoldMs = 3000;

  static void close();
  static void open();
  // Blocks the calling background thread while the gate is closed.
  static void wait();
};

}  // namespace podem
