/*
 * Wraps a streamed track and judges from each failed start whether the file itself is to blame.
 */
#include "audio/streamed_music_track.h"

namespace podem {

StreamedMusicTrack::StreamedMusicTrack(AudioDevice& device, std::string path, TrackPreload preload, bool loop)
    : device_(device), track_(device, std::move(path), preload, loop) {}

void StreamedMusicTrack::play(std::function<void(bool)> done) {
  // Sampled before the request, since the device state may have changed by the time the answer
  // comes.
  const bool deviceRunning = device_.running();
  track_.play([done = std::move(done), deviceRunning, unplayable = unplayable_, pauses = pauses_,
               pausesAtRequest = *pauses_](bool ok) {
    if (!ok && deviceRunning && *pauses == pausesAtRequest) *unplayable = true;
    done(ok);
  });
}

void StreamedMusicTrack::pause() {
  ++*pauses_;
  track_.pause();
}

}  // namespace podem
