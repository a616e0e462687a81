// Fuzzes the window placement record: a record that reads must be written and read back the same.
#include "engine/window_placement_record.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace podem;
  const auto placement = WindowPlacementRecord::parse(inputText(data, size));
  if (!placement) return 0;
  const auto again = WindowPlacementRecord::parse(WindowPlacementRecord::format(*placement));
  fuzzCheck(again == placement, "a written placement reads back the same");
  return 0;
}
