/*
 * Replaces a file by way of a sibling named with .tmp, and reaches the rename only if write, flush
 * and close all succeeded. Fail reads errno, so it has to run before another system call can
 * change it.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fw {
namespace {

bool Fail(std::string* outError, const std::string& inWhat) {
  if (outError) *outError = inWhat + ": " + std::strerror(errno);
  return false;
}

bool WriteAll(int inFd, std::string_view inText) {
  while (!inText.empty()) {
    ssize_t n = ::write(inFd, inText.data(), inText.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A write may take only part of the text: 4 of 10 bytes leaves 6 for the next round.
    inText.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& inPath, std::string_view inText, std::string* outError) {
  const std::string tmp = inPath + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(outError, "cannot create " + tmp);
  bool ok = WriteAll(fd, inText) && ::fsync(fd) == 0;
  if (!ok) Fail(outError, "cannot write " + tmp);
  // Closes even after a failed write, but then keeps the first error as the reported one.
  if (::close(fd) != 0 && ok) ok = Fail(outError, "cannot close " + tmp);
  if (ok && std::rename(tmp.c_str(), inPath.c_str()) != 0) ok = Fail(outError, "cannot rename " + tmp);
  if (!ok) {
    std::remove(tmp.c_str());
    return false;
  }
  // The rename lives in the folder's entry: flush the folder too.
  std::filesystem::path folder = std::filesystem::path(inPath).parent_path();
  if (folder.empty()) folder = ".";
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened does not fail the call, since the new file is already in place.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace fw
