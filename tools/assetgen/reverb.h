// Reverb: a stereo room made of damped feedback combs in parallel followed by allpass diffusers, with
// a short pre-delay. The music renderer feeds it each track's reverb send; `size` stretches the room
// from a small studio (0) to a stone hall (1).
#pragma once

#include <cstddef>
#include <vector>

namespace podem::assetgen {

class Reverb {
 public:
  struct Settings {
    double size = 0.5;       // 0 … 1: room length and decay
    double damping = 0.4;    // 0 … 1: how fast the highs die away
    double preDelay = 0.02;  // seconds
  };

  Reverb(const Settings& settings, double rate);

  // Adds the room's answer to the mono `send` into `left` and `right` (all the same length).
  void process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right);
  // Runs `send` through the room without output, so a loop's start hears its end.
  void prime(const std::vector<float>& send);

 private:
  struct Comb {
    std::vector<double> line;
    std::size_t at = 0;
    double store = 0.0;
  };
  struct Allpass {
    std::vector<double> line;
    std::size_t at = 0;
  };
  struct Side {
    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
  };

  double run(Side& side, double input);
  double delayed(float input);

  double feedback_;
  double damping_;
  std::vector<double> preDelay_;
  std::size_t preAt_ = 0;
  Side left_;
  Side right_;
};

}  // namespace podem::assetgen
