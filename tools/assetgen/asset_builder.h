// AssetBuilder: the list of every asset the game reads — effect samples, loop beds, music tracks,
// the studio sign and the icons — and the runner that writes a chosen set of them into an asset
// folder, the costly music tracks spread over worker threads. Each asset is a pure function of our
// own code, so two runs write the same bytes whatever the thread count.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace podem::assetgen {

struct AssetJob {
  std::string name;  // the main file it writes, relative to the asset folder
  double cost;       // rough relative work, to start the longest first
  // Writes the asset under the folder; returns a one-line note for the log (may be empty).
  std::function<std::string(const std::filesystem::path& root)> write;
};

class AssetBuilder {
 public:
  static std::vector<AssetJob> jobs();

  // Writes the jobs whose names are in `only` (all when empty) under `root` with `threads` workers,
  // logging one line per asset. Throws std::runtime_error with the first failure's message, or for
  // a name in `only` that matches no job.
  static void build(const std::filesystem::path& root, const std::vector<std::string>& only, int threads,
                    std::ostream& log);
};

}  // namespace podem::assetgen
