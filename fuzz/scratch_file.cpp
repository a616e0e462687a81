/*
 * Holds a temporary file whose path is fixed at construction, whose content each write replaces,
 * and which destruction deletes.
 */
#include "fuzz/scratch_file.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_input.h"

namespace podem {

ScratchFile::ScratchFile(const std::string& extension)
    : path_((std::filesystem::temp_directory_path() /
             ("podem-fuzz-" + std::to_string(::getpid()) + extension))
                .string()) {}

ScratchFile::~ScratchFile() {
  // Taking the error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

void ScratchFile::write(const std::uint8_t* data, std::size_t size) const {
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Flushing first makes errors on still buffered bytes count.
  fuzzCheck(static_cast<bool>(out.flush()), "the scratch file can be written");
}

}  // namespace podem
