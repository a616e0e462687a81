// Fuzzes the command line: each input line is one argument. The arguments are parsed, announced
// and read into launch settings; the run rules written back from those settings must read back to
// the same rules, or a replay would play under rules its run never had.
#include <sstream>

#include "fuzz/fuzz_input.h"
#include "patterns/pattern_library.h"
#include "store/launch_arguments.h"
#include "store/launch_parameters.h"
#include "store/run_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace podem;
  const LaunchArguments arguments = parseLaunchArguments(inputLines(data, size));
  std::ostringstream out;
  std::ostringstream err;
  announceLaunchArguments(arguments, out, err);
  const LaunchSettings settings = readLaunchSettings(arguments.pairs, 0, patternIds());
  readInsetOverride(arguments.pairs);
  const LaunchPairs rules = runRulePairs(settings);
  fuzzCheck(runRulePairs(readLaunchSettings(rules, 0, patternIds())) == rules, "run rules read back unchanged");
  return 0;
}
