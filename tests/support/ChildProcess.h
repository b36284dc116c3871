#pragma once
// Runs the game binary (or any program) as a child in a chosen working folder, its output into a
// file, and waits for it with a deadline: a child that hangs is killed and reported, so a test of
// "never spins" fails instead of hanging the suite.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct SpawnOptions {
  std::filesystem::path workingFolder;      // empty: this process's
  std::filesystem::path output;             // stdout and stderr together; empty: /dev/null
  std::vector<std::string> unsetVariables;  // taken out of the child's environment
};

inline pid_t Spawn(const std::vector<std::string>& inArgs, const SpawnOptions& inOptions = {}) {
  std::vector<char*> argv;
  for (const std::string& a : inArgs) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::string output = inOptions.output.empty() ? "/dev/null" : inOptions.output.string();
  pid_t pid = fork();
  if (pid != 0) return pid;
  // The child: only async-signal-safe calls until exec.
  if (!inOptions.workingFolder.empty() && chdir(inOptions.workingFolder.c_str()) != 0) _exit(126);
  for (const std::string& name : inOptions.unsetVariables) unsetenv(name.c_str());
  int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0) _exit(126);
  execv(argv[0], argv.data());
  _exit(127);
}

// Whether the child is still running; a child that has ended stays waitable for WaitFor.
inline bool IsRunning(pid_t inPid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(inPid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// The child's exit status; -1 when it was killed by a signal, or -2 when it was still running at the
// deadline (it is then killed).
inline int WaitFor(pid_t inPid, double inSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(inSeconds));
  int raw = 0;
  while (true) {
    pid_t done = waitpid(inPid, &raw, WNOHANG);
    if (done == inPid) return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (done < 0) return -1;
    if (Clock::now() >= deadline) {
      kill(inPid, SIGKILL);
      waitpid(inPid, &raw, 0);
      return -2;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace testsupport
