// Helpers shared by the fuzz targets: the fuzzer's bytes as text or as lines, and the check that
// turns a broken promise of the code under test into a crash the fuzzer records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace podem {

std::string inputText(const std::uint8_t* data, std::size_t size);

// The input cut at every '\n' (the last piece may be empty).
std::vector<std::string> inputLines(const std::uint8_t* data, std::size_t size);

// Aborts, naming the broken promise, when `holds` is false.
void fuzzCheck(bool holds, const char* promise);

}  // namespace podem
