#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fw {
namespace {

// Appended piece by piece: GCC 12 warns falsely of an overlapping copy on literal + string.
bool Fail(std::string* outError, const char* inWhat, const std::string& inPath) {
  if (!outError) return false;
  const char* reason = std::strerror(errno);
  outError->assign(inWhat);
  outError->append(inPath).append(": ").append(reason);
  return false;
}

bool WriteAll(int inFd, std::string_view inText) {
  size_t done = 0;
  while (done < inText.size()) {
    ssize_t n = ::write(inFd, inText.data() + done, inText.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& inPath, std::string_view inText, std::string* outError) {
  const std::string tmp = inPath + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(outError, "cannot write ", tmp);
  // Fail records errno before close or remove can change it.
  if (!WriteAll(fd, inText) || ::fsync(fd) != 0) {
    Fail(outError, "cannot write ", tmp);
    ::close(fd);
    std::remove(tmp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    Fail(outError, "cannot write ", tmp);
    std::remove(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), inPath.c_str()) != 0) {
    Fail(outError, "cannot replace ", inPath);
    std::remove(tmp.c_str());
    return false;
  }
  // The rename lives in the folder's entry: without this a power cut can still bring back the old file.
  std::string folder = std::filesystem::path(inPath).parent_path().string();
  if (folder.empty()) folder = ".";
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return Fail(outError, "cannot open folder ", folder);
  if (::fsync(dir) != 0) {
    Fail(outError, "cannot flush folder ", folder);
    ::close(dir);
    return false;
  }
  ::close(dir);
  return true;
}

}  // namespace fw
