// The sky model in one include: stars and their losses, the sky count, the falling star,
// nebulae, dust arcs, aurora, halo rings, comets, eyes, fog, the star restore, the saucer and
// its signal. Every function is pure in sky time and surface size; the keyed hash is the only
// source of variation. The sky drawing, the run session and the saucer sound cues use it.
#pragma once

#include "sky/aurora.h"
#include "sky/comet.h"
#include "sky/dust_arc.h"
#include "sky/falling_star.h"
#include "sky/fog_bank.h"
#include "sky/halo_ring.h"
#include "sky/nebula.h"
#include "sky/saucer.h"
#include "sky/saucer_signal.h"
#include "sky/sky_count.h"
#include "sky/sky_eyes.h"
#include "sky/sky_star.h"
#include "sky/sky_timetable.h"
#include "sky/star_loss.h"
#include "sky/star_restore.h"
