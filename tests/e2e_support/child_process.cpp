/*
 * Runs child processes through posix_spawn and shell commands through popen. A pid that spawn
 * returns must be reaped once, by waitExit or killAndReap, and not used afterwards, since the
 * system may reuse the number.
 */
#include "tests/e2e_support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "tests/e2e_support/wait_until.h"

extern char** environ;

namespace podem::e2e {

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
            ChildOutput output) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  // These pointers borrow the strings of argv and env, so env must be complete before its
  // addresses are taken.
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (output.out >= 0) posix_spawn_file_actions_adddup2(&actions, output.out, STDOUT_FILENO);
  if (output.err >= 0) posix_spawn_file_actions_adddup2(&actions, output.err, STDERR_FILENO);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

int waitExit(pid_t pid, std::chrono::milliseconds limit) {
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child runs, which keeps the wait going; exit code 3
  // gives 3, death by a signal -1.
  if (waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit))
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  killAndReap(pid);
  return -2;
}

void killAndReap(pid_t pid, int signal) {
  // A failed spawn leaves -1, and kill(-1) would signal every process this user may signal.
  if (pid <= 0) return;
  kill(pid, signal);
  waitpid(pid, nullptr, 0);
}

std::string outputOf(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  return out;
}

}  // namespace podem::e2e
