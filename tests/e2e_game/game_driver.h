// Helpers of the end-to-end game tests: starting processes with extra environment (and, when
// asked, their standard output on a pipe), waiting for them with a bound, and an Xvfb display of
// this test process on which podem runs and xdotool sends real X input.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace podem::e2e {

using namespace std::chrono_literals;

// Starts argv[0] (found on the PATH) with this process's environment plus `extraEnv`. With
// `stdoutFd` given, the child's standard output goes there and its standard input is empty.
inline pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                   int stdoutFd = -1) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdoutFd >= 0) {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
  }
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

// The exit code, -1 for a crash, -2 when it had to be killed after `limit`.
inline int waitExit(pid_t pid, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(50ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -2;
}

inline void killAndReap(pid_t pid, int signal = SIGKILL) {
  if (pid <= 0) return;
  kill(pid, signal);
  waitpid(pid, nullptr, 0);
}

// A display number of this process from `base` on, so parallel runs do not collide.
inline std::string displayName(int base) {
  return ":" + std::to_string(base + getpid() % 500);
}

// Runs a shell command on the display and returns what it printed.
inline std::string runOn(const std::string& display, const std::string& command) {
  std::string out;
  FILE* pipe = popen(("DISPLAY=" + display + " " + command).c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  return out;
}

// An Xvfb server on a display of this process.
class XDisplay {
 public:
  explicit XDisplay(int base) : name_(displayName(base)) {}
  ~XDisplay() { killAndReap(server_, SIGTERM); }
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool start(const std::string& screen = "900x1000x24") {
    server_ = spawn({"Xvfb", name_, "-screen", "0", screen, "-nolisten", "tcp"}, {});
    std::this_thread::sleep_for(1500ms);
    return server_ > 0;
  }
  const std::string& name() const { return name_; }

  std::string run(const std::string& command) const { return runOn(name_, command); }

  // Waits for podem's window to be viewable, focuses it and returns its id (empty if none came).
  std::string awaitGameWindow() const {
    std::string window = run("xdotool search --sync --onlyvisible --name 'Podem 3' 2>/dev/null | head -1");
    if (window.empty()) return window;
    window.erase(window.find_last_not_of("\n") + 1);
    std::this_thread::sleep_for(1000ms);
    run("xdotool windowfocus --sync " + window + " 2>/dev/null");
    return window;
  }

 private:
  std::string name_;
  pid_t server_ = -1;
};

}  // namespace podem::e2e
