/*
 * Takes the folder from the environment or from SDL and makes it if needed.
 */
#include "engine/sdl/data_folder.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace podem {

namespace {

std::filesystem::path preferencePath() {
  char* raw = SDL_GetPrefPath(DataFolder::kOrganisation, DataFolder::kApplication);
  if (!raw) return {};
  std::filesystem::path folder(raw);
  // The path holds its own copy by now, and SDL's string has to go back through SDL_free.
  SDL_free(raw);
  return folder;
}

}  // namespace

std::filesystem::path DataFolder::path() {
  const char* overridden = std::getenv(kEnvironmentVariable);
  std::filesystem::path folder =
      overridden && *overridden ? std::filesystem::path(overridden) : preferencePath();
  if (folder.empty()) return {};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // This check decides, not the error code.
  return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path{};
}

}  // namespace podem
