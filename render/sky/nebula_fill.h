// The sky's nebulae as soft radial glows over the whole surface. The arena sky and the title
// backdrop both paint them, so they look the same behind the menu and behind a run.
#pragma once

#include "engine/canvas.h"

namespace podem {

// Fills every nebula placed at time t on a width × height surface; warmth shifts their tones.
// Leaves global alpha and fill style changed: callers wrap it in save / restore.
void fillNebulae(Canvas& c, double width, double height, double t, double warmth);

}  // namespace podem
