// The headless runner as a user runs it: output, repeatability and argument errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace podem {
namespace {

// What one run printed and its exit code. The status stays -1 when the program could not be
// started through popen or did not exit normally, so it cannot be mistaken for an exit code.
struct Outcome {
  std::string out;
  int status = -1;
};

// Runs the built podem-sim through the shell and waits for it. The arguments are pasted in
// unquoted, so one string can carry several options separated by spaces. Error output is merged
// into out, which lets the tests read usage messages there too.
Outcome runSim(const std::string& arguments) {
  const std::string command =
      std::string(PODEM_BINARY_DIR) + "/tools/podem-sim/podem-sim " + arguments + " 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) outcome.out.append(buffer.data(), n);
  // Called once the pipe has been read to its end, so the child is not cut off while still
  // writing. pclose returns a wait status, from which the exit code may be taken only after a
  // normal exit.
  const int status = pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// Parses one JSON value per line. A line that is not JSON, such as an error message, throws and so
// fails the calling test. Empty text gives an empty list, and the newline that ends the last line
// adds no entry.
std::vector<nlohmann::json> jsonLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Fixed runs whose event streams must never change: a change to the simulation that alters a
// replay shows here. Each stream is held as its FNV-1a digest and line count; when a change is
// meant to alter play, the failure prints the new values to put in the table.
struct FixedRun {
  const char* arguments;
  std::uint64_t digest;
  std::size_t lines;
};

std::uint64_t fnv1a(const std::string& text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  // Bytes are read as unsigned char, since a negative char would be sign-extended and change the
  // upper bits of the hash. The multiplication is meant to wrap at 64 bits.
  for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ULL;
  return hash;
}

class FixedRunStream : public testing::TestWithParam<FixedRun> {};

TEST_P(FixedRunStream, ReplaysByteForByte) {
  const FixedRun& run = GetParam();
  const Outcome outcome = runSim(run.arguments);
  // Checked first, so that a run that failed shows its output instead of a digest mismatch.
  ASSERT_EQ(outcome.status, 0) << outcome.out;
  const auto lines = static_cast<std::size_t>(std::count(outcome.out.begin(), outcome.out.end(), '\n'));
  EXPECT_EQ(fnv1a(outcome.out), run.digest)
      << std::hex << "new digest 0x" << fnv1a(outcome.out) << std::dec << ", " << lines << " lines";
  EXPECT_EQ(lines, run.lines);
}

// The first twelve rows cross two seeds with two orbit counts and three difficulties. Then come
// one run steered by listed taps instead of the autopilot, eleven that each force one kind of item
// or effect, and two that set the launch keys skyAt and pattern. The digest covers the whole
// output, summary included, so a change to its format alters these values as well.
constexpr FixedRun kFixedRuns[] = {
    {"--seed=podem-demo --orbits=2 --difficulty=cadet --autopilot --steps=3600 --events",
     0x0c09663ed60fbbddULL, 289},
    {"--seed=podem-demo --orbits=2 --difficulty=pilot --autopilot --steps=3600 --events",
     0xa605e874dfecf202ULL, 306},
    {"--seed=podem-demo --orbits=2 --difficulty=singularity --autopilot --steps=3600 --events",
     0xce5a69ad919226d5ULL, 315},
    {"--seed=podem-demo --orbits=3 --difficulty=cadet --autopilot --steps=3600 --events",
     0x75016c002404243aULL, 283},
    {"--seed=podem-demo --orbits=3 --difficulty=pilot --autopilot --steps=3600 --events",
     0x8b4c7f38d855becaULL, 302},
    {"--seed=podem-demo --orbits=3 --difficulty=singularity --autopilot --steps=3600 --events",
     0x295d930313afd27bULL, 314},
    {"--seed=abc --orbits=2 --difficulty=cadet --autopilot --steps=3600 --events", 0x38132f72583ea2fdULL,
     287},
    {"--seed=abc --orbits=2 --difficulty=pilot --autopilot --steps=3600 --events", 0x23fe50475d883847ULL,
     308},
    {"--seed=abc --orbits=2 --difficulty=singularity --autopilot --steps=3600 --events",
     0x6f9c0b860a793e2aULL, 334},
    {"--seed=abc --orbits=3 --difficulty=cadet --autopilot --steps=3600 --events", 0xb74766a48939a602ULL,
     293},
    {"--seed=abc --orbits=3 --difficulty=pilot --autopilot --steps=3600 --events", 0xa02218a0a28184f5ULL,
     306},
    {"--seed=abc --orbits=3 --difficulty=singularity --autopilot --steps=3600 --events",
     0xc6b7fffac26be0b2ULL, 328},
    {"--seed=zeta-9 --orbits=3 --taps=40,95,150,200,260,330,400,480 --events", 0xdd126a399a6b4fefULL, 55},
    {"--seed=k-bonus --launch=force=bonus --autopilot --steps=3000 --events", 0xc31f1fa48d12517eULL, 237},
    {"--seed=k-shield --launch=force=shield --autopilot --steps=3000 --events", 0x4a469fc9344b7757ULL, 246},
    {"--seed=k-reverse --launch=force=reverse --autopilot --steps=3000 --events", 0x87085177d50b5032ULL, 242},
    {"--seed=k-fire --launch=force=fire --autopilot --steps=3000 --events", 0x9442c9f80c79e864ULL, 265},
    {"--seed=k-bolt --launch=force=bolt --autopilot --steps=3000 --events", 0x98fd68d71b972072ULL, 273},
    {"--seed=k-slowmo --launch=force=slowmo --autopilot --steps=3000 --events", 0x1db484b7d6402b89ULL, 214},
    {"--seed=k-rush --launch=force=rush --autopilot --steps=3000 --events", 0xf851876d0cb9d207ULL, 345},
    {"--seed=k-teleport --launch=force=teleport --autopilot --steps=3000 --events", 0xfa7419d9fa7bad04ULL,
     246},
    {"--seed=k-drift --launch=force=drift --autopilot --steps=3000 --events", 0x9342d4878e79c5a8ULL, 312},
    {"--seed=k-warp --launch=force=warp --autopilot --steps=3000 --events", 0x748ea651e9501ea6ULL, 262},
    {"--seed=k-resonance --launch=force=resonance --autopilot --steps=3000 --events", 0x5227830a8df6ade8ULL,
     271},
    {"--seed=sky --launch=skyAt=53 --autopilot --steps=4000 --events", 0x9da343e91392e169ULL, 319},
    {"--seed=sky --launch=pattern=gauntlet --autopilot --steps=2000 --events", 0xa5018385a1c58edbULL, 162}};

// Each row becomes a test of its own, numbered by its place in the table, so a row inserted in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(PodemSim, FixedRunStream, testing::ValuesIn(kFixedRuns));

TEST(PodemSim, RepeatsItsOutputExactly) {
  // The tap 95 is listed twice on purpose of input variety: a repeated value must be accepted and
  // replay the same way.
  const std::string args = "--seed=replay --orbits=2 --difficulty=cadet --taps=95,95,170,260 --events";
  const Outcome first = runSim(args);
  const Outcome second = runSim(args);
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_EQ(first.out, second.out);
  const auto lines = jsonLines(first.out);
  ASSERT_GT(lines.size(), 5u);
  // With --events the first line is the run_start event at frame 0, and the last line is the
  // summary, not an event.
  EXPECT_EQ(lines.front()["type"], "run_start");
  EXPECT_EQ(lines.front()["frame"], 0);
  EXPECT_EQ(lines.front()["payload"]["seed"], "replay");
  const auto& summary = lines.back()["summary"];
  EXPECT_EQ(summary["taps"].front(), 95);
  EXPECT_TRUE(summary.contains("runFrame"));
  EXPECT_TRUE(summary["score"].is_number_integer());
}

// The taps an autopilot run records replay the same run bit for bit.
TEST(PodemSim, RecordedTapsReplayTheRun) {
  // Shared by both runs, which differ only in where their taps come from: the autopilot first,
  // then the list it recorded.
  const std::string common = "--seed=soak --orbits=2 --difficulty=singularity --steps=12000 --events";
  const Outcome played = runSim(common + " --autopilot");
  ASSERT_EQ(played.status, 0);
  const auto lines = jsonLines(played.out);
  const auto& taps = lines.back()["summary"]["taps"];
  // Makes sure that there is enough play to replay; a run with hardly a tap would prove little.
  ASSERT_GT(taps.size(), 20u);
  std::string list;
  for (const auto& tap : taps) list += (list.empty() ? "" : ",") + std::to_string(tap.get<int>());
  const Outcome replayed = runSim(common + " --taps=" + list);
  // The summary is part of this comparison, so the replay must also record the same taps and reach
  // the same score.
  EXPECT_EQ(replayed.out, played.out);
  EXPECT_GT(lines.back()["summary"]["progressionScore"].get<int>(), 20);
}

TEST(PodemSim, StopsAfterTheStepLimitAndHonoursLaunchPairs) {
  // Only the first equals sign ends the option name; the rest, pattern=stay_put, is a launch pair
  // of its own.
  const auto lines = jsonLines(runSim("--steps=30 --launch=pattern=stay_put --best=7 --events").out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0]["payload"]["bestScore"], 7);
  EXPECT_EQ(lines[2]["payload"]["patternId"], "stay_put");
  const auto& summary = lines.back()["summary"];
  // The limit of 30 steps stops the run while it is still being played, so there is a frame count
  // but no death reason.
  EXPECT_EQ(summary["state"], "PLAYING");
  EXPECT_EQ(summary["runFrame"], 30);
  EXPECT_FALSE(summary.contains("deathReason"));
  EXPECT_EQ(summary["bestScore"], 7);
}

TEST(PodemSim, WithoutEventsPrintsOnlyTheSummary) {
  const auto lines = jsonLines(runSim("").out);
  ASSERT_EQ(lines.size(), 1u);
  // With neither taps nor autopilot the default run still ends by itself, on a wrong route.
  EXPECT_EQ(lines[0]["summary"]["state"], "GAME_OVER");
  EXPECT_EQ(lines[0]["summary"]["deathReason"], "WRONG_ROUTE");
}

TEST(PodemSim, BadArgumentsExitWithStatusTwo) {
  // In turn: a count out of range, an unknown difficulty, a tap that is not a number, a negative
  // step count, a best score that is not a number, a launch pair without a key, an unknown option
  // and a stray word.
  for (const char* bad : {"--orbits=4", "--difficulty=hard", "--taps=1,x", "--steps=-1", "--best=abc",
                          "--launch==1", "--what", "stray"}) {
    const Outcome outcome = runSim(bad);
    EXPECT_EQ(outcome.status, 2) << bad;
    // The output must be a single line that holds the usage text, whichever stream it was written
    // to.
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 1) << bad;
    EXPECT_NE(outcome.out.find("usage: podem-sim"), std::string::npos) << bad;
  }
}

}  // namespace
}  // namespace podem
