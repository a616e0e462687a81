// The folders form a strict order: every #include of the game's own code points to a folder at
// the same level or below, and no set of folders includes each other round in a circle. The
// order lives here, in one table, so a new include that breaks it fails the suite at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace podem {
namespace {

namespace fs = std::filesystem;

// Levels from the bottom: a folder may include its own level and the levels below.
const std::map<std::string, int>& folderLevels() {
  static const std::map<std::string, int> levels = {
      {"core", 0},      {"engine", 0}, {"patterns", 1}, {"sky", 2}, {"sim", 3},   {"store", 4},
      {"telemetry", 5}, {"audio", 5},  {"render", 5},   {"app", 6}, {"tools", 6},
  };
  return levels;
}

// The folder a file belongs to: the folder holding it, relative to the source root.
std::string folderOf(const fs::path& relative) {
  return relative.parent_path().generic_string();
}

std::string topFolder(const std::string& folder) {
  return folder.substr(0, folder.find('/'));
}

struct Include {
  std::string from;  // the including file, relative to the source root
  std::string to;    // the included file as written
};

std::vector<Include> projectIncludes(const fs::path& root) {
  static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
      std::vector<Include>
          includes;
  for (const auto& [folder, level] : folderLevels()) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const auto extension = entry.path().extension();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::string line;
      std::smatch match;
      while (std::getline(in, line)) {
        if (!std::regex_search(line, match, includeLine)) continue;
        if (folderLevels().count(topFolder(match[1].str())) == 0) continue;
        includes.push_back({fs::relative(entry.path(), root).generic_string(), match[1].str()});
      }
    }
  }
  return includes;
}

using FolderGraph = std::map<std::string, std::map<std::string, std::string>>;  // from → to → example

FolderGraph folderGraph(const std::vector<Include>& includes) {
  FolderGraph graph;
  for (const Include& include : includes) {
    const std::string from = folderOf(include.from);
    const std::string to = folderOf(include.to);
    if (from != to) graph[from].emplace(to, include.from + " includes " + include.to);
  }
  return graph;
}

// One circle of folders, if there is any: depth-first search for an edge back onto the path.
std::optional<std::vector<std::string>> findCircle(const FolderGraph& graph) {
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::optional<std::vector<std::string>> circle;
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    path.push_back(folder);
    const auto edges = graph.find(folder);
    if (edges != graph.end()) {
      for (const auto& [next, example] : edges->second) {
        if (circle) break;
        if (state[next] == 1) {
          circle.emplace(std::find(path.begin(), path.end(), next), path.end());
          circle->push_back(next);
        } else if (state[next] == 0) {
          visit(next);
        }
      }
    }
    path.pop_back();
    state[folder] = 2;
  };
  for (const auto& [folder, edges] : graph) {
    if (!circle && state[folder] == 0) visit(folder);
  }
  return circle;
}

TEST(FolderGraph, NoIncludeGoesUpTheOrder) {
  const auto includes = projectIncludes(PODEM_SOURCE_DIR);
  ASSERT_FALSE(includes.empty());
  for (const Include& include : includes) {
    const int from = folderLevels().at(topFolder(include.from));
    const int to = folderLevels().at(topFolder(include.to));
    EXPECT_LE(to, from) << include.from << " includes " << include.to;
  }
}

TEST(FolderGraph, NoFoldersIncludeEachOtherInACircle) {
  const FolderGraph graph = folderGraph(projectIncludes(PODEM_SOURCE_DIR));
  const auto circle = findCircle(graph);
  if (!circle) return;
  std::string text;
  for (std::size_t i = 0; i + 1 < circle->size(); ++i) {
    text += "\n  " + graph.at((*circle)[i]).at((*circle)[i + 1]);
  }
  ADD_FAILURE() << "folders include each other in a circle:" << text;
}

TEST(FolderGraph, CircleFinderSeesACircleAndItsAbsence) {
  FolderGraph graph = {{"a", {{"b", "a→b"}}}, {"b", {{"c", "b→c"}}}};
  EXPECT_FALSE(findCircle(graph));
  graph["c"]["a"] = "c→a";
  EXPECT_EQ(findCircle(graph), (std::vector<std::string>{"a", "b", "c", "a"}));
}

}  // namespace
}  // namespace podem
