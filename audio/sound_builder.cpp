/*
 * Picks the source of a named sound, sample file first and patch second, and can render the whole
 * patch table on a worker ahead of time. prepareAhead() stores a shared future that prepared()
 * polls without blocking and takePrepared() reads. Without that call, patches are synthesised on
 * the calling thread.
 */
#include "audio/sound_builder.h"

#include <chrono>
#include <stdexcept>
#include <string>

#include "audio/sound_table.h"

namespace podem {
namespace {

std::vector<PreparedPatch> prepareTable() {
  std::vector<PreparedPatch> prepared;
  for (const NamedPatch& entry : soundPatches()) prepared.push_back(Sound::prepare(entry.patch));
  return prepared;
}

}  // namespace

SoundBuilder::SoundBuilder(AudioDevice& device, std::filesystem::path assets)
    : device_(device), assets_(std::move(assets)) {}

void SoundBuilder::prepareAhead() {
  if (prepared_) return;
  // Held by shared_ptr so that the posted lambda can be copied; a packaged_task itself can only be
  // moved.
  auto task = std::make_shared<std::packaged_task<std::vector<PreparedPatch>()>>(prepareTable);
  prepared_ = task->get_future().share();
  worker_.post([task] { (*task)(); });
}

bool SoundBuilder::prepared() const {
  return prepared_ && prepared_->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<Sound> SoundBuilder::buildSound(std::string_view name, const Patch* patch) {
  if (const auto file = soundFile(name)) return Sound::fromFile(device_, (assets_ / *file).string());
  if (patch == nullptr) {
    throw std::invalid_argument("sound \"" + std::string(name) + "\" has neither a file nor a patch");
  }
  if (auto prepared = takePrepared(name, *patch)) return Sound::fromPrepared(device_, std::move(*prepared));
  return Sound::fromPatch(device_, *patch);
}

// The buffer prepared ahead for this exact patch of the table, if preparation was started.
std::optional<PreparedPatch> SoundBuilder::takePrepared(std::string_view name, const Patch& patch) {
  if (!prepared_) return std::nullopt;
  const auto& table = soundPatches();
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Name and patch must both match, so a different patch under a known name is synthesised
    // afresh. get() blocks until the worker is done and rethrows what the task threw. The entry is
    // copied out, so the same sound can be built again.
    if (table[i].name == name && table[i].patch == patch) return prepared_->get()[i];
  }
  return std::nullopt;
}

}  // namespace podem
