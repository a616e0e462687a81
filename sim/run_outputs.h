// RunOutputs: what the work of a run reports to beyond the run itself — the session's telemetry
// events, its sounds and its best score. The run session lends them to the pickup collector and
// the hazard breaker for one call at a time.
#pragma once

#include "core/audio_facade.h"
#include "sim/run_events.h"
#include "sim/session_best.h"

namespace podem {

struct RunOutputs {
  const RunEvents& events;
  AudioFacade& audio;
  SessionBest& best;
};

}  // namespace podem
