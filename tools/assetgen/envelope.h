// Envelope: an attack–decay–sustain–release level curve, evaluated at any time after the note starts
// for a note held `gate` seconds. Attack rises linearly; decay and release fall exponentially and the
// release ends exactly at silence, so no note ends with a click.
#pragma once

namespace podem::assetgen {

struct Envelope {
  double attack = 0.005;
  double decay = 0.2;
  double sustain = 1.0;
  double release = 0.1;

  double level(double t, double gate) const;
  // How long a note held `gate` seconds sounds, release included.
  double length(double gate) const { return gate + release; }

 private:
  double held(double t) const;
};

}  // namespace podem::assetgen
