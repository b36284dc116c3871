// Runs a program and tells how long it took to write a given text on its standard error and to exit,
// in milliseconds from just before it was started, so the dynamic loader counts too:
//
//   time_to_line TEXT PROGRAM [ARGS...]     prints "<ms to the line> <ms to exit> <exit status>"
//
// The line's time is -1 when the text never came. A tool of bench/headless_startup.sh: a shell cannot
// take a timestamp closer than a millisecond or so to a program's start.
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: time_to_line TEXT PROGRAM [ARGS...]\n");
    return 2;
  }
  const std::string text = argv[1];
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    std::perror("time_to_line: pipe");
    return 1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", 0, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);

  const double start = NowMs();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[2], &actions, nullptr, argv + 2, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    std::fprintf(stderr, "time_to_line: cannot start %s\n", argv[2]);
    return 1;
  }

  // The text may be split over two reads: look for it in what came since the last line break.
  double lineMs = -1.0;
  std::string pending;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = read(pipeFds[0], buffer.data(), buffer.size());
    if (n <= 0) break;
    if (lineMs >= 0.0) continue;
    pending.append(buffer.data(), static_cast<size_t>(n));
    if (pending.find(text) != std::string::npos) {
      lineMs = NowMs() - start;
      pending.clear();
    } else if (const size_t lastBreak = pending.rfind('\n'); lastBreak != std::string::npos) {
      pending.erase(0, lastBreak + 1);
    }
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  const double exitMs = NowMs() - start;
  std::printf("%.3f %.3f %d\n", lineMs, exitMs, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  return 0;
}
