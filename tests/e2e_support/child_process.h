// Child processes of the end-to-end tests (the game, podem-sim, Xvfb, a window manager): started
// with extra environment and, when asked, their output on given descriptors; waited for with a
// limit; killed and reaped.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace podem::e2e {

// Where a child's standard output and error go; -1 leaves them with the test's own.
struct ChildOutput {
  int out = -1;
  int err = -1;
};

// Starts argv[0] (found on the PATH) with this process's environment plus `extraEnv`, its standard
// input empty. -1 when it could not be started.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
            ChildOutput output = {});

// The exit code; -1 for a crash; -2 when it had not exited after `limit` and was killed.
int waitExit(pid_t pid, std::chrono::milliseconds limit);

// Sends `signal` (no-op for no process) and reaps the child.
void killAndReap(pid_t pid, int signal = SIGKILL);

// Runs a shell command and returns what it printed.
std::string outputOf(const std::string& command);

}  // namespace podem::e2e
