// The headless runner as a user runs it: output, repeatability and argument errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace podem {
namespace {

struct Outcome {
  std::string out;
  int status = -1;
};

Outcome runSim(const std::string& arguments) {
  const std::string command =
      std::string(PODEM_BINARY_DIR) + "/tools/podem-sim/podem-sim " + arguments + " 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) outcome.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

std::vector<nlohmann::json> jsonLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(PodemSim, RepeatsItsOutputExactly) {
  const std::string args = "--seed=replay --orbits=2 --difficulty=cadet --taps=95,95,170,260 --events";
  const Outcome first = runSim(args);
  const Outcome second = runSim(args);
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_EQ(first.out, second.out);
  const auto lines = jsonLines(first.out);
  ASSERT_GT(lines.size(), 5u);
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
  const std::string common = "--seed=soak --orbits=2 --difficulty=singularity --steps=12000 --events";
  const Outcome played = runSim(common + " --autopilot");
  ASSERT_EQ(played.status, 0);
  const auto lines = jsonLines(played.out);
  const auto& taps = lines.back()["summary"]["taps"];
  ASSERT_GT(taps.size(), 20u);
  std::string list;
  for (const auto& tap : taps) list += (list.empty() ? "" : ",") + std::to_string(tap.get<int>());
  const Outcome replayed = runSim(common + " --taps=" + list);
  EXPECT_EQ(replayed.out, played.out);
  EXPECT_GT(lines.back()["summary"]["progressionScore"].get<int>(), 20);
}

TEST(PodemSim, StopsAfterTheStepLimitAndHonoursLaunchPairs) {
  const auto lines = jsonLines(runSim("--steps=30 --launch=pattern=stay_put --best=7 --events").out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0]["payload"]["bestScore"], 7);
  EXPECT_EQ(lines[2]["payload"]["patternId"], "stay_put");
  const auto& summary = lines.back()["summary"];
  EXPECT_EQ(summary["state"], "PLAYING");
  EXPECT_EQ(summary["runFrame"], 30);
  EXPECT_FALSE(summary.contains("deathReason"));
  EXPECT_EQ(summary["bestScore"], 7);
}

TEST(PodemSim, WithoutEventsPrintsOnlyTheSummary) {
  const auto lines = jsonLines(runSim("").out);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["summary"]["state"], "GAME_OVER");
  EXPECT_EQ(lines[0]["summary"]["deathReason"], "WRONG_ROUTE");
}

TEST(PodemSim, BadArgumentsExitWithStatusTwo) {
  for (const char* bad : {"--orbits=4", "--difficulty=hard", "--taps=1,x", "--steps=-1", "--best=abc",
                          "--launch==1", "--what", "stray"}) {
    const Outcome outcome = runSim(bad);
    EXPECT_EQ(outcome.status, 2) << bad;
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 1) << bad;
    EXPECT_NE(outcome.out.find("usage: podem-sim"), std::string::npos) << bad;
  }
}

}  // namespace
}  // namespace podem
