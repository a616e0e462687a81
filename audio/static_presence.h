// staticPresence: how strongly the saucer's signal disturbs the sound at sky time t — the signal's
// envelope, swelling each time the picture's roll bar crosses the middle of the screen, so the
// static bed and the picture disturbance rise together. GameAudio drives the static bed with it.
#pragma once

namespace podem {

// 0 … 1; always 0 unless both the CRT disturbance and the saucers are on.
double staticPresence(double skyTime, bool crt, bool saucers);

}  // namespace podem
