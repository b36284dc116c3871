/*
 * Claims a data folder by locking a file in it. Acquire opens and checks the file, takes the lock
 * without waiting, and parks the descriptor in Held(), which keeps the lock alive until Release
 * closes it.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/platform/SafeFile.h"

namespace fw {
namespace {

FileHandle& Held() {
  static FileHandle sHeld;
  return sHeld;
}

}  // namespace

DataFolderLock::Outcome DataFolderLock::Acquire(const std::string& inFolder, std::string* outError) {
  const std::string path = (std::filesystem::path(inFolder) / kFileName).string();
  // Close-on-exec: a child the game starts must not keep the folder locked after the game is gone.
  FileHandle fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
  if (!fd.valid()) {
    if (outError)
      outError->assign("cannot open the lock file ")
          .append(path)
          .append(": ")
          .append(errno == ELOOP ? "it is a link, which is not followed" : std::strerror(errno));
    return Outcome::kFailed;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    if (outError) outError->assign("cannot open the lock file ").append(path).append(": it is not a regular file");
    return Outcome::kFailed;
  }
  while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // flock belongs to the open file, not the process, so a second Acquire on the same folder
    // without a Release ends here too. outError is left untouched.
    if (errno == EWOULDBLOCK) return Outcome::kInUse;
    if (outError) outError->assign("cannot lock ").append(path).append(": ").append(std::strerror(errno));
    return Outcome::kFailed;
  }
  Held() = std::move(fd);
  return Outcome::kHeld;
}

void DataFolderLock::Release() { Held().Close(); }

bool DataFolderLock::held() { return Held().valid(); }

}  // namespace fw
