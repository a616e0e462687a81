// SoundBuilder: makes the Sound for a name — from its sample file under the asset folder when the
// sound table has one, else from the given patch — and is the build function the facade's unlock
// calls for each of the 25 names.
//
// Synthesising all fifteen patches takes longer than a frame, and unlock runs on the frame of the
// player's first input. prepareAhead() therefore synthesises the patch table on a worker thread at
// start; buildSound then only picks up the finished buffers (waiting for the worker in the rare
// case that the first input comes sooner). Nothing is playable before unlock either way.
#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "audio/sound.h"
#include "audio/synthesize.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/task_worker.h"

namespace podem {

class SoundBuilder {
 public:
  SoundBuilder(AudioDevice& device, std::filesystem::path assets);

  void prepareAhead();
  // The patch table has been synthesised ahead (false when preparation was never started).
  bool prepared() const;

  // A file sound when the name has a sample file, else a synthesised one from `patch`; throws
  // std::invalid_argument "sound \"<name>\" has neither a file nor a patch" when there is neither.
  std::shared_ptr<Sound> buildSound(std::string_view name, const Patch* patch);

 private:
  std::optional<PreparedPatch> takePrepared(std::string_view name, const Patch& patch);

  AudioDevice& device_;
  std::filesystem::path assets_;
  std::optional<std::shared_future<std::vector<PreparedPatch>>> prepared_;  // in sound-table order
  TaskWorker worker_;  // last member: joined before the rest goes away
};

}  // namespace podem
