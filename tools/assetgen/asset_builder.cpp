/*
 * Turns each recipe, song plan, the studio sign and the icon set into a job with a name, a rough
 * cost and a write function, then runs the chosen jobs on a small thread pool. Workers share one
 * atomic index into the sorted job list, so each entry is taken once without a queue. A mutex
 * guards the log and the first failure message, which is thrown again in the calling thread after
 * every worker has joined.
 */
#include "tools/assetgen/asset_builder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "tools/assetgen/app_icon_set.h"
#include "tools/assetgen/music_track.h"
#include "tools/assetgen/sample_recipe.h"
#include "tools/assetgen/sample_shaping.h"
#include "tools/assetgen/studio_sign.h"
#include "tools/assetgen/track_catalog.h"
#include "tools/assetgen/wav_writer.h"

namespace podem::assetgen {
namespace {

AssetJob sampleJob(const SampleRecipe& recipe) {
  // The recipe is captured by value, so the job stays valid after the list it came from is gone.
  return {recipe.file, 1.0, [recipe](const std::filesystem::path& root) {
            writeWav(root / recipe.file, recipe.make(), kSampleRate);
            return std::string();
          }};
}

AssetJob musicJob(const SongPlan& plan) {
  // The base of 100 puts every track ahead of the samples (1), the sign (3) and the icons (5);
  // among tracks, more voices start earlier.
  const double cost = 100.0 + static_cast<double>(plan.voices.size());
  return {plan.file, cost, [plan](const std::filesystem::path& root) {
            const double loudness = MusicTrack::write(plan, root / plan.file);
            char note[160];
            std::snprintf(note, sizeof note, "\"%s\", %.2f LUFS", plan.title.c_str(), loudness);
            return std::string(note);
          }};
}

std::vector<AssetJob> selected(const std::vector<std::string>& only) {
  std::vector<AssetJob> all = AssetBuilder::jobs();
  if (only.empty()) return all;
  std::vector<AssetJob> chosen;
  for (const std::string& name : only) {
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const AssetJob& job) { return job.name == name; });
    // Runs before any thread starts, so a mistyped name stops the build with nothing written.
    if (found == all.end()) throw std::runtime_error("no asset named " + name);
    chosen.push_back(*found);
  }
  return chosen;
}

}  // namespace

std::vector<AssetJob> AssetBuilder::jobs() {
  std::vector<AssetJob> list;
  for (const SampleRecipe& recipe : effectSampleRecipes()) list.push_back(sampleJob(recipe));
  for (const SampleRecipe& recipe : loopBedRecipes()) list.push_back(sampleJob(recipe));
  for (const SongPlan& plan : trackCatalog()) list.push_back(musicJob(plan));
  list.push_back({StudioSign::kFile, 3.0, [](const std::filesystem::path& root) {
                    StudioSign::write(root);
                    return std::string();
                  }});
  list.push_back(
      {AppIconSet::kFolder, 5.0, [](const std::filesystem::path& root) { return AppIconSet::write(root); }});
  return list;
}

void AssetBuilder::build(const std::filesystem::path& root, const std::vector<std::string>& only, int threads,
                         std::ostream& log) {
  std::vector<AssetJob> work = selected(only);
  // A long track started last would leave the other workers idle while it finishes.
  std::stable_sort(work.begin(), work.end(),
                   [](const AssetJob& a, const AssetJob& b) { return a.cost > b.cost; });
  std::atomic<std::size_t> next{0};
  std::mutex guard;
  std::string failure;
  const auto worker = [&] {
    for (std::size_t i = next++; i < work.size(); i = next++) {
      const auto started = std::chrono::steady_clock::now();
      try {
        const std::string note = work[i].write(root);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        char line[256];
        std::snprintf(line, sizeof line, "assetgen: %-26s %5.2f s  %s", work[i].name.c_str(), seconds,
                      note.c_str());
        const std::lock_guard<std::mutex> lock(guard);
        log << line << '\n' << std::flush;
      } catch (const std::exception& error) {
        const std::lock_guard<std::mutex> lock(guard);
        // Later failures from jobs already under way are dropped, so the first message survives.
        if (failure.empty()) failure = error.what();
        // Moving the index to the end makes the other workers leave their loops after their
        // current job.
        next = work.size();  // no point writing more
      }
    }
  };
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread is a worker too: 4 threads means 3 extra, and 1 or
  // less means none.
  for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& thread : pool) thread.join();
  if (!failure.empty()) throw std::runtime_error(failure);
}

}  // namespace podem::assetgen
