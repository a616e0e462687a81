// DeviceAudioFacade: the AudioFacade that sounds. It owns the 25 named sounds, builds them all on
// the first user input (unlock) through the given build function, and plays the named sound(s) of
// each game event on the AudioDevice — unless sound is switched off in the AudioSettings or unlock
// has not run yet. GameAudio makes the one the run session and the controller call.
//
// Effect voices are bounded: when kMaxVoices of its plays are still sounding, a new play stops the
// oldest, so a burst of events can neither grow memory nor crowd out the loop beds in the mixer.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "audio/sound.h"
#include "audio/sound_instance.h"
#include "audio/synthesize.h"
#include "core/audio_facade.h"
#include "store/audio_settings.h"

namespace podem {

// Makes the sound of a name from its file or, failing that, the patch (none for file sounds).
using BuildSound = std::function<std::shared_ptr<Sound>(std::string_view name, const Patch* patch)>;

class DeviceAudioFacade : public AudioFacade {
 public:
  static constexpr std::size_t kMaxVoices = 32;

  DeviceAudioFacade(const AudioSettings& settings, BuildSound build);

  void unlock() override;
  void scoreTick() override { play("score"); }
  void slowmoTick() override { play("slowmo"); }
  void rushTick() override { play("rush"); }
  void fireTick() override { play("fire"); }
  void bonusTick() override { play("bonus"); }
  void starCollect() override { play("starCollect"); }
  void teleportTick() override { play("teleport"); }
  void driftTick() override { play("drift"); }
  void warpTick() override { play("warp"); }
  void resonanceTick() override { play("resonance"); }
  void burnTick() override { play("burn"); }
  void boltTick() override { play("bolt"); }
  void boltZap() override { play("zap"); }
  void shieldTick() override { play("shield"); }
  void shieldAbsorb() override { play("absorb"); }
  void reverseTick() override { play("reverse"); }
  void death() override { play("death"); }
  void deathBoom() override { play("deathBoom"); }
  void collapse() override { play("collapse"); }
  void toll() override { play("toll"); }
  void fanfare() override;
  void press() override { play("press"); }
  void saucerBeep() override { play("saucerBeep"); }
  void saucerCatch() override { play("saucerCatch"); }

  // Plays the named sound once at volume 1, rate 1 with its own pitch variation, centred.
  void play(std::string_view name);

  bool unlocked() const { return unlocked_; }
  // The built sound of a name; nothing before unlock.
  std::shared_ptr<const Sound> sound(std::string_view name) const;
  // Plays of this facade that are still sounding.
  std::size_t voices();

 private:
  void keep(std::shared_ptr<SoundInstance> voice);

  const AudioSettings& settings_;
  BuildSound build_;
  bool unlocked_ = false;
  std::unordered_map<std::string, std::shared_ptr<Sound>> sounds_;
  std::deque<std::shared_ptr<SoundInstance>> voices_;  // oldest first
};

}  // namespace podem
