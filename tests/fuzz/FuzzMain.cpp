// The fuzz loop of the test build: mutates a seed corpus and feeds it to one reader for a while.
//   fuzz_inputs --target track|json|prefs --seconds S [--seed N] [--corpus DIR]... [--out DIR]
//   fuzz_inputs --target T --replay FILE    (runs one saved input)
// Prints "fuzz TARGET: runs=N" every second and a last line with the figures. An input that crashes
// (or breaks a property) is written to OUT/crash-TARGET-PID before the process aborts; one that runs
// longer than --hang-seconds is written to OUT/hang-TARGET-PID and the process exits with status 3.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Log.h"
#include "engine/scene/ProcessState.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/Mutator.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What the crash handler writes out: set before each run, read only from the handler.
std::string sCrashPath;
const std::string* sCurrentInput = nullptr;

void WriteInput(const char* inPath) {
  if (!sCurrentInput) return;
  int fd = ::open(inPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  const char* data = sCurrentInput->data();
  size_t left = sCurrentInput->size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n <= 0) break;
    data += n;
    left -= static_cast<size_t>(n);
  }
  ::close(fd);
}

void OnAbort(int inSignal) {
  WriteInput(sCrashPath.c_str());
  ::signal(inSignal, SIG_DFL);
  ::raise(inSignal);
}

std::vector<std::string> ReadCorpus(const std::vector<std::string>& inFolders) {
  std::vector<std::string> seeds;
  for (const std::string& folder : inFolders) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());  // the same order, so a seed number means the same inputs
    for (const fs::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      seeds.push_back(text.str());
    }
  }
  return seeds;
}

// A store as the game writes one, so the store target starts from its own format too.
std::string StoreSeed() {
  return "i\tRaceIndex\t5\ni\tRaceIndex_used_key\t2\ns\tRaceIndex_encryption_check\t0f1e2d3c4b5a69788796a5b4c3d2e1f0\n"
         "f\tTouchSensitivity\t0.5\ns\tPlayerName\tSkier\\tOne\\n\\\\\ni\tTutorialRace\t1\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string target = "track";
  double seconds = 3.0;
  double hangSeconds = 10.0;
  uint32_t seed = 1;
  std::vector<std::string> corpus;
  std::string out = fs::temp_directory_path().string();
  std::string replay;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--target" && hasValue)
      target = argv[++i];
    else if (arg == "--seconds" && hasValue)
      seconds = std::atof(argv[++i]);
    else if (arg == "--hang-seconds" && hasValue)
      hangSeconds = std::atof(argv[++i]);
    else if (arg == "--seed" && hasValue)
      seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else if (arg == "--corpus" && hasValue)
      corpus.push_back(argv[++i]);
    else if (arg == "--out" && hasValue)
      out = argv[++i];
    else if (arg == "--replay" && hasValue)
      replay = argv[++i];
    else {
      std::fprintf(stderr, "fuzz_inputs: unknown argument %s\n", arg.c_str());
      return 2;
    }
  }
  const fuzz::Target* chosen = nullptr;
  for (const fuzz::Target& t : fuzz::kTargets)
    if (target == t.name) chosen = &t;
  if (!chosen) {
    std::fprintf(stderr, "fuzz_inputs: unknown target %s (track, json or prefs)\n", target.c_str());
    return 2;
  }

  fw::ResetProcessState();
  fw::LogCapture::SetEcho(false);
  fw::LogCapture::SetCapacity(16);
  const fs::path scratch = fs::temp_directory_path() / ("frostwake-fuzz-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  fs::create_directories(out);
  fuzz::SetScratchFolder(scratch.string());

  if (!replay.empty()) {  // one finding again, to see it under a debugger
    std::ifstream in(replay, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    chosen->run(text.str());
    std::printf("fuzz %s: %s runs clean\n", target.c_str(), replay.c_str());
    return 0;
  }
  std::vector<std::string> seeds = ReadCorpus(corpus);
  seeds.push_back(StoreSeed());
  fuzz::Mutator mutator(seeds, seed);
  sCrashPath = (fs::path(out) / ("crash-" + target + "-" + std::to_string(::getpid()))).string();
  const std::string hangPath = (fs::path(out) / ("hang-" + target + "-" + std::to_string(::getpid()))).string();
  ::signal(SIGABRT, OnAbort);

  // The watchdog: an input that takes too long is a hang; the loop cannot notice one itself.
  std::atomic<int64_t> runStart{Clock::now().time_since_epoch().count()};
  std::atomic<bool> done{false};
  std::atomic<long> runs{0};
  std::thread watchdog([&] {
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const auto started = Clock::time_point(Clock::duration(runStart.load()));
      if (std::chrono::duration<double>(Clock::now() - started).count() > hangSeconds) {
        WriteInput(hangPath.c_str());
        std::printf("fuzz %s: runs=%ld crashes=0 hangs=1 (input in %s)\n", target.c_str(), runs.load(),
                    hangPath.c_str());
        std::fflush(stdout);
        std::_Exit(3);
      }
    }
  });

  const auto begin = Clock::now();
  auto lastReport = begin;
  std::string input;
  for (const std::string& s : seeds) {  // the seeds themselves first
    input = s;
    sCurrentInput = &input;
    runStart = Clock::now().time_since_epoch().count();
    chosen->run(input);
    ++runs;
  }
  while (std::chrono::duration<double>(Clock::now() - begin).count() < seconds) {
    input = mutator.Next();
    runStart = Clock::now().time_since_epoch().count();
    chosen->run(input);
    ++runs;
    if (Clock::now() - lastReport > std::chrono::seconds(1)) {
      lastReport = Clock::now();
      std::printf("fuzz %s: runs=%ld\n", target.c_str(), runs.load());
      std::fflush(stdout);
    }
  }
  done = true;
  watchdog.join();
  sCurrentInput = nullptr;
  std::error_code ec;
  fs::remove_all(scratch, ec);
  std::printf("fuzz %s: runs=%ld crashes=0 hangs=0 seconds=%.1f\n", target.c_str(), runs.load(),
              std::chrono::duration<double>(Clock::now() - begin).count());
  return 0;
}
