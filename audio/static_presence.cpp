#include "audio/static_presence.h"

#include "sky/saucer_signal.h"

namespace podem {
namespace {

constexpr double kPictureMiddle = 0.5;
constexpr double kFloor = 0.55;  // share of the signal heard between two passes of the bar

}  // namespace

double staticPresence(double skyTime, bool crt, bool saucers) {
  if (!crt || !saucers) return 0;
  return saucerSignal(skyTime) * (kFloor + (1 - kFloor) * rollBar(kPictureMiddle, skyTime));
}

}  // namespace podem
