#include "app/StartupTiming.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {
namespace {

// The process's start on the boot-time clock, in seconds, from /proc/self/stat (field 22, in clock
// ticks since boot); negative when it cannot be read.
double ProcessStartSeconds() {
  std::ifstream in("/proc/self/stat");
  std::string stat;
  if (!std::getline(in, stat)) return -1.0;
  // The command name (field 2) may hold spaces: count from the parenthesis that closes it.
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1.0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  // Fields 3 to 21 come before the start time.
  for (int i = 3; i <= 21; ++i) fields >> field;
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) return -1.0;
  long perSecond = ::sysconf(_SC_CLK_TCK);
  return perSecond > 0 ? static_cast<double>(ticks) / static_cast<double>(perSecond) : -1.0;
}

// Where /proc cannot tell: the moment this library was first asked, close to main().
const auto kFallbackStart = std::chrono::steady_clock::now();

void LogAfter(const char* inLine, double inMs) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f ms", inMs);
  fw::Log(std::string(inLine) + text);
}

}  // namespace

double StartupTiming::MillisecondsSinceProcessStart() {
  static const double kStart = ProcessStartSeconds();
  timespec now{};
  if (kStart >= 0.0 && ::clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
    double seconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    return (seconds - kStart) * 1000.0;
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kFallbackStart).count();
}

void StartupTiming::OnFrameStart() {
  if (mFrameDone && !mFirstLogged) {
    mFirstLogged = true;
    LogAfter(kFirstFrameLine, MillisecondsSinceProcessStart());
  }
  if (mHubFrameDone && !mHubLogged) {
    mHubLogged = true;
    LogAfter(kHubFrameLine, MillisecondsSinceProcessStart());
  }
}

void StartupTiming::OnFrameEnd() {
  mFrameDone = true;
  if (fw::SceneManager::activeSceneName() == RaceSchedule::kHubScene) mHubFrameDone = true;
}

}  // namespace frostwake
