/*
 * Streams a music file by decoding it on a thread of its own into a ring that the audio callback
 * drains. The game thread steers through StreamedTrackState: it raises a seek counter or the
 * stopping flag and wakes the decoder. decodeTrack opens the file, posts the outcome back through
 * the device, then runs TrackFeeder until stopping is set. Plays requested before the file is open
 * wait in pendingPlays until settleLoad answers them during poll().
 */
#include "engine/audio/streamed_track.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/audio/music_module.h"
#include "engine/startup_gate.h"

namespace podem {
namespace {

// Failed is final: the decoder thread is started at most once per track.
enum class LoadState { Unloaded, Loading, Ready, Failed };

// At 48000 Hz this asks for a ring of 72000 frames.
constexpr double kRingSeconds = 1.5;
constexpr std::size_t kRefillFrames = 4096;
// The callback drains the ring without signalling; the decoder looks again at this interval.
constexpr auto kRefillInterval = std::chrono::milliseconds(50);

}  // namespace

// State shared by the game thread, the decoder thread and the results posted back to the game thread.
struct StreamedTrackState {
  explicit StreamedTrackState(std::size_t ringFrames) : stream(std::make_shared<TrackStream>(ringFrames)) {}

  // Counters rather than a flag: several requests collapse into one rewind, and one that arrives
  // during a rewind still shows as pending afterwards.
  bool seekPending() const { return seekHandled.load() != seekRequested.load(); }

  std::shared_ptr<TrackStream> stream;
  std::mutex mutex;
  std::condition_variable wake;
  // Guarded by mutex, unlike the atomics below.
  bool stopping = false;
  std::atomic<LoadState> load{LoadState::Unloaded};
  std::atomic<std::uint64_t> seekRequested{0};
  std::atomic<std::uint64_t> seekHandled{0};
  std::vector<std::function<void(bool)>> pendingPlays;  // game thread only
};

namespace {

// Game thread: answers the plays that waited for the file to open.
void settleLoad(const std::weak_ptr<StreamedTrackState>& weak, bool ok) {
  // The posted result can outlive the track. Once locked, the state also survives a callback that
  // destroys the track.
  const auto state = weak.lock();
  if (!state) {
    return;
  }
  // Moved out first, so a callback that calls play() or pause() does not change the list being
  // walked.
  auto waiting = std::move(state->pendingPlays);
  state->pendingPlays.clear();
  // With no play waiting (a preload, or a pause during loading) the track stays stopped.
  if (ok && !waiting.empty()) {
    state->stream->setPlaying(true);
  }
  for (auto& done : waiting) {
    done(ok);
  }
}

// Decoder thread: keeps the ring ahead of the callback, loops or marks the end, and serves seeks.
class TrackFeeder {
 public:
  TrackFeeder(StreamedTrackState& state, MusicStream& decoder, bool loop)
      : state_(state), stream_(*state.stream), decoder_(decoder), loop_(loop) {}

  void run() {
    while (waitForWork()) {
      if (state_.seekPending()) {
        applySeek();
      }
      fill();
    }
  }

 private:
  bool waitForWork() {
    std::unique_lock lock(state_.mutex);
    // The result is ignored: after a timeout fill() also tops up less than kRefillFrames of room.
    // The threshold only decides when to skip or cut short the wait.
    state_.wake.wait_for(lock, kRefillInterval, [this] {
      return state_.stopping || state_.seekPending() ||
             (!atEnd_ && stream_.writableFrames() >= kRefillFrames);
    });
    return !state_.stopping;
  }

  void applySeek() {
    // Read before rewinding, so a request made from here on is not marked as handled.
    const std::uint64_t target = state_.seekRequested.load();
    decoder_.rewind();
    pending_.clear();
    pendingAt_ = 0;
    atEnd_ = false;
    producedSinceRewind_ = false;
    stream_.clearEnd();
    stream_.discardWritten();
    // Stored last: until then ended() sees a pending seek and ignores the old end mark.
    state_.seekHandled = target;
  }

  void fill() {
    while (!atEnd_ && !state_.seekPending() && stream_.writableFrames() > 0) {
      // pendingAt_ counts frames and pending_ holds two floats per frame. If write takes 1000 of
      // 1024 frames, 2000 is below 2048, so the other 24 go out before more is decoded.
      if (pendingAt_ * 2 >= pending_.size() && !decodeNext()) {
        return;
      }
      pendingAt_ += stream_.write(pending_.data() + pendingAt_ * 2, pending_.size() / 2 - pendingAt_);
    }
  }

  // Decodes the next frames into `pending_`; false at the end of a non-looping (or empty) stream.
  bool decodeNext() {
    pending_.clear();
    pendingAt_ = 0;
    // decode may succeed without yielding frames, so it is asked again until some arrive or the
    // stream ends.
    while (pending_.empty()) {
      if (decoder_.decode(pending_)) {
        continue;
      }
      // Without the produced check, a looping file that yields no frames would rewind forever.
      if (loop_ && producedSinceRewind_) {
        decoder_.rewind();
        producedSinceRewind_ = false;
        continue;
      }
      stream_.markEnd();
      atEnd_ = true;
      return false;
    }
    producedSinceRewind_ = true;
    return true;
  }

  StreamedTrackState& state_;
  TrackStream& stream_;
  MusicStream& decoder_;
  bool loop_;
  std::vector<float> pending_;
  std::size_t pendingAt_ = 0;
  bool atEnd_ = false;
  bool producedSinceRewind_ = false;
};

void decodeTrack(AudioDevice& device, std::shared_ptr<StreamedTrackState> state, std::string path,
                 bool loop) {
  std::unique_ptr<MusicStream> decoder;
  StartupGate::wait();
  try {
    decoder = MusicModule::open(path, device.sampleRate());
  } catch (const std::runtime_error&) {
    // A missing or damaged music file (or a missing music module) leaves the track silent; play()
    // reports the failure.
  }
  // Set before posting, so by the time settleLoad runs, play() no longer sees Loading.
  state->load = decoder ? LoadState::Ready : LoadState::Failed;
  device.post(
      [weak = std::weak_ptr<StreamedTrackState>(state), ok = decoder != nullptr] { settleLoad(weak, ok); });
  if (decoder) {
    TrackFeeder(*state, *decoder, loop).run();
  }
}

}  // namespace

StreamedTrack::StreamedTrack(AudioDevice& device, std::string path, TrackPreload preload, bool loop)
    : device_(device),
      path_(std::move(path)),
      loop_(loop),
      shared_(std::make_shared<StreamedTrackState>(
          static_cast<std::size_t>(device.sampleRate() * kRingSeconds))) {
  device_.attachTrack(shared_->stream);
  if (preload == TrackPreload::Auto) {
    startDecoder();
  }
}

StreamedTrack::~StreamedTrack() {
  device_.detachTrack(shared_->stream.get());
  {
    std::lock_guard lock(shared_->mutex);
    // Set under the mutex so the feeder cannot miss it between testing its condition and going to
    // sleep. The join then matters because the thread still uses the device reference.
    shared_->stopping = true;
  }
  shared_->wake.notify_all();
  if (decoder_.joinable()) {
    decoder_.join();
  }
}

void StreamedTrack::startDecoder() {
  // A finished thread stays joinable until joined, so this also blocks a second start after a
  // failed load.
  if (decoder_.joinable()) {
    return;
  }
  shared_->load = LoadState::Loading;
  decoder_ = std::thread(decodeTrack, std::ref(device_), shared_, path_, loop_);
}

void StreamedTrack::play(std::function<void(bool)> done) {
  const LoadState load = shared_->load.load();
  if (!device_.running() || load == LoadState::Failed) {
    // Posted rather than called directly, so the caller gets its answer during poll() and not
    // inside play().
    device_.post([done = std::move(done)] { done(false); });
    return;
  }
  if (ended()) {
    seekToStart();
  }
  if (load == LoadState::Ready) {
    shared_->stream->setPlaying(true);
    device_.post([done = std::move(done)] { done(true); });
    return;
  }
  // If loading finishes just after load was read, this play is still answered, because settleLoad
  // runs on the game thread in a later poll().
  shared_->pendingPlays.push_back(std::move(done));
  startDecoder();
}

void StreamedTrack::pause() {
  shared_->stream->setPlaying(false);
  // Emptying the list also keeps settleLoad from starting the track when loading completes.
  for (auto& done : shared_->pendingPlays) {
    device_.post([done = std::move(done)] { done(false); });
  }
  shared_->pendingPlays.clear();
}

void StreamedTrack::setVolume(double volume) {
  shared_->stream->setVolume(static_cast<float>(volume));
}

double StreamedTrack::volume() const {
  return shared_->stream->volume();
}

void StreamedTrack::seekToStart() {
  {
    std::lock_guard lock(shared_->mutex);
    ++shared_->seekRequested;
  }
  shared_->wake.notify_all();
}

bool StreamedTrack::ended() const {
  // A pending seek is tested first, as the end mark stays up until the decoder thread has served
  // it.
  return !shared_->seekPending() && shared_->stream->reachedEnd();
}

bool StreamedTrack::playing() const {
  return shared_->stream->playing() && !ended();
}

}  // namespace podem
