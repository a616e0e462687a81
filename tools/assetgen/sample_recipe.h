// SampleRecipe: one sound file under "sfx/" — its name, its exact length and the code that makes
// its samples. effectSampleRecipes() lists the ten one-shot effects, loopBedRecipes() the four loop
// beds; the asset builder writes each as a 16-bit mono WAV file.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace podem::assetgen {

struct SampleRecipe {
  std::string file;  // relative to the asset folder, e.g. "sfx/score.wav"
  double seconds;
  bool loop;
  std::function<std::vector<float>()> make;  // exactly samplesFor(seconds) samples, peak below −1 dBFS
};

std::vector<SampleRecipe> effectSampleRecipes();
std::vector<SampleRecipe> loopBedRecipes();

}  // namespace podem::assetgen
