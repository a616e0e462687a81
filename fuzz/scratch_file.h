// ScratchFile: one file of this process in the temporary folder, rewritten with each fuzz input,
// for the parsers that only read from a path (the WAV decoder and the music decoder). Removed
// when the target exits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace podem {

class ScratchFile {
 public:
  explicit ScratchFile(const std::string& extension);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Replaces the file's content; aborts when it cannot be written.
  void write(const std::uint8_t* data, std::size_t size) const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace podem
