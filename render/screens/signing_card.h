// SigningCard: draws the card on which a record is signed — the place (with a trophy for the
// podium), three letter slots that preview the suggestion, a blinking cursor while typing, the
// hint and the done button — over the card sky.
#pragma once

#include "engine/canvas.h"
#include "render/shared/screen_state.h"

namespace podem {

class SigningCard {
 public:
  // W × H: the surface; t: the card clock.
  static void draw(Canvas& c, double width, double height, double t, const ScreenState& screen);

 private:
  static void drawPlace(Canvas& c, double width, double s, double y, double size, int place);
  static void drawSlots(Canvas& c, const SignView& sign, double t, double w, double h, double p);
  static void drawDone(Canvas& c, double x, double y, double radius, double s, double t);
};

// The podium tones of places 1 to 3; the hall tone otherwise.
struct PodiumTone {
  const char* shell;
  const char* core;
};
inline constexpr PodiumTone kHallTone{"#ffcf87", "#fff4cf"};
PodiumTone podiumTone(int place);
bool onPodium(int place);

}  // namespace podem
