#pragma once
// Runs the game binary (or any program) as a child in a chosen working folder, its output into a
// file, and waits for it with a deadline: a child that hangs is killed and reported, so a test of
// "never spins" fails instead of hanging the suite. The arguments go to the program as they are, with
// no shell in between, so paths with spaces or quotes need no quoting.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace testsupport {

// Every member has its initializer, so callers may give only the first few.
struct SpawnOptions {
  std::filesystem::path workingFolder{};                            // empty: this process's
  std::filesystem::path output{};                                   // stdout and stderr together; empty: /dev/null
  std::vector<std::string> unsetVariables{};                        // taken out of the child's environment
  std::vector<std::pair<std::string, std::string>> setVariables{};  // name, value: added or replaced
};

// This process's environment less the unset names, with the set ones in their place.
inline std::vector<std::string> ChildEnvironment(const SpawnOptions& inOptions) {
  auto named = [](const std::string& entry, const std::string& name) {
    return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=';
  };
  std::vector<std::string> out;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    const bool dropped =
        std::any_of(inOptions.unsetVariables.begin(), inOptions.unsetVariables.end(),
                    [&](const std::string& n) { return named(entry, n); }) ||
        std::any_of(inOptions.setVariables.begin(), inOptions.setVariables.end(),
                    [&](const std::pair<std::string, std::string>& v) { return named(entry, v.first); });
    if (!dropped) out.push_back(entry);
  }
  for (const auto& [name, value] : inOptions.setVariables) out.push_back(name + "=" + value);
  return out;
}

inline pid_t Spawn(const std::vector<std::string>& inArgs, const SpawnOptions& inOptions = {}) {
  // Everything the child needs is built here: between fork and exec only async-signal-safe calls.
  std::vector<char*> argv;
  for (const std::string& a : inArgs) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::vector<std::string> environment = ChildEnvironment(inOptions);
  std::vector<char*> envp;
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const std::string output = inOptions.output.empty() ? "/dev/null" : inOptions.output.string();
  pid_t pid = fork();
  if (pid != 0) return pid;
  if (!inOptions.workingFolder.empty() && chdir(inOptions.workingFolder.c_str()) != 0) _exit(126);
  int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0) _exit(126);
  execve(argv[0], argv.data(), envp.data());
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

struct RunResult {
  int status = -1;     // as WaitFor gives it
  std::string output;  // stdout and stderr together
};

// Below the suites' ctest timeout, so a run that hangs fails its own test with what it printed.
constexpr double kRunSeconds = 540.0;

// Runs the program to its end and hands back its status and output. The output goes to
// inOptions.output when one is named (and is read back from there), else to a file of its own that
// is removed afterwards.
inline RunResult Run(const std::vector<std::string>& inArgs, SpawnOptions inOptions = {},
                     double inSeconds = kRunSeconds) {
  const bool ownOutput = inOptions.output.empty();
  if (ownOutput) {
    static int sRuns = 0;
    inOptions.output = std::filesystem::temp_directory_path() /
                       ("frostwake-child-" + std::to_string(::getpid()) + "-" + std::to_string(++sRuns) + ".txt");
  }
  RunResult result;
  const pid_t pid = Spawn(inArgs, inOptions);
  if (pid > 0) result.status = WaitFor(pid, inSeconds);
  std::ifstream in(inOptions.output, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  result.output = text.str();
  if (ownOutput) std::filesystem::remove(inOptions.output);
  return result;
}

}  // namespace testsupport
