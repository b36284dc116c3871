#pragma once
// One data folder, one game: a lock on a file in the folder, held while the game runs. Two copies on
// one folder would each save over the other's progress. The lock is the kernel's (flock), dropped
// when the process ends however it ends, so a crashed copy never leaves the folder locked.
#include <string>

namespace fw {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "frostwake.lock";

  enum class Outcome { kHeld, kInUse, kFailed };

  // Takes the lock on the folder for this process (until Release or the process ends). kInUse when
  // another process holds it; kFailed, with the reason in outError, when the lock file cannot be opened.
  static Outcome Acquire(const std::string& inFolder, std::string* outError = nullptr);
  static void Release();
  static bool held();
};

}  // namespace fw
