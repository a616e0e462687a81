// The main of a fuzz target in a build without libFuzzer: runs the target once over every file
// named on the command line or found in a named folder, so the sanitized test suite replays each
// seed corpus. Fails when a path names nothing or a folder holds no input.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void runFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::printf("%s (%zu bytes)\n", file.c_str(), bytes.size());
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

// The number of inputs run from `path`.
int runPath(const std::filesystem::path& path) {
  if (!std::filesystem::is_directory(path)) {
    if (!std::filesystem::is_regular_file(path)) return 0;
    runFile(path);
    return 1;
  }
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    if (!entry.is_regular_file()) continue;
    runFile(entry.path());
    ++count;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (runPath(argv[i]) == 0) {
      std::fprintf(stderr, "no input in %s\n", argv[i]);
      return 1;
    }
  }
  return argc > 1 ? 0 : 2;
}
