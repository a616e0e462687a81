// AudioFacade: the one-shot sounds of the game as one method per game event. The run session,
// the application controller and the saucer cues call it; the audio subsystem provides the
// real implementation, and SilentAudioFacade serves headless runs and tests.
#pragma once

namespace podem {

class AudioFacade {
 public:
  virtual ~AudioFacade() = default;

  // Builds every sound on the first call (the first user input); later calls do nothing.
  virtual void unlock() = 0;

  virtual void scoreTick() = 0;
  virtual void slowmoTick() = 0;
  virtual void rushTick() = 0;
  virtual void fireTick() = 0;
  virtual void bonusTick() = 0;
  virtual void starCollect() = 0;
  virtual void teleportTick() = 0;
  virtual void driftTick() = 0;
  virtual void warpTick() = 0;
  virtual void resonanceTick() = 0;
  virtual void burnTick() = 0;
  virtual void boltTick() = 0;
  virtual void boltZap() = 0;
  virtual void shieldTick() = 0;
  virtual void shieldAbsorb() = 0;
  virtual void reverseTick() = 0;
  virtual void death() = 0;
  virtual void deathBoom() = 0;
  virtual void collapse() = 0;
  virtual void toll() = 0;
  // Plays "fanfare" together with "fanfareSwell".
  virtual void fanfare() = 0;
  virtual void press() = 0;
  virtual void saucerBeep() = 0;
  virtual void saucerCatch() = 0;
};

// Plays nothing: for headless runs and tests.
class SilentAudioFacade : public AudioFacade {
 public:
  void unlock() override {}
  void scoreTick() override {}
  void slowmoTick() override {}
  void rushTick() override {}
  void fireTick() override {}
  void bonusTick() override {}
  void starCollect() override {}
  void teleportTick() override {}
  void driftTick() override {}
  void warpTick() override {}
  void resonanceTick() override {}
  void burnTick() override {}
  void boltTick() override {}
  void boltZap() override {}
  void shieldTick() override {}
  void shieldAbsorb() override {}
  void reverseTick() override {}
  void death() override {}
  void deathBoom() override {}
  void collapse() override {}
  void toll() override {}
  void fanfare() override {}
  void press() override {}
  void saucerBeep() override {}
  void saucerCatch() override {}
};

}  // namespace podem
