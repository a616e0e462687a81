// EchoDelay: a tempo-synced ping-pong echo. Each repeat crosses to the other side and loses some
// treble, as tape echoes do. The music renderer feeds it each track's delay send.
#pragma once

#include <utility>
#include <vector>

namespace podem::assetgen {

class EchoDelay {
 public:
  EchoDelay(double seconds, double feedback, double rate);

  // Adds the echoes of the mono `send` into `left` and `right`.
  void process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right);
  // Runs `send` through the echo without output, so a loop's start hears its end.
  void prime(const std::vector<float>& send);

 private:
  std::vector<double> leftLine_;
  std::vector<double> rightLine_;
  double feedback_;
  double toneLeft_ = 0.0;
  double toneRight_ = 0.0;
  std::size_t at_ = 0;

  // One sample through the lines; returns the left and right echoes leaving them.
  std::pair<double, double> step(float input);
};

}  // namespace podem::assetgen
