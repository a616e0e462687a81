/*
 * Turns a timed effect's remaining time into a 0 to 1 share.
 */
#include "render/arena/power_up_look.h"

#include "render/shared/easing.h"

namespace podem {

double PowerUpLook::Timed::ratio() const {
  if (!active || !(duration > 0)) return 0.0;
  return clamp01(remaining / duration);
}

}  // namespace podem
