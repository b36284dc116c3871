#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/platform/SafeFile.h"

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

}  // namespace

bool WriteFileAtomically(const std::string& inPath, std::string_view inText, std::string* outError) {
  // Renaming over a link would replace the link rather than write through it, but a link planted at
  // the name says something is wrong: refuse it and say so.
  if (IsLink(inPath)) {
    if (outError) outError->assign("cannot replace ").append(inPath).append(": it is a link, which is not followed");
    return false;
  }
  std::string tmp;
  FileHandle fd(CreateTemporaryBeside(inPath, tmp, outError));
  if (!fd.valid()) return false;
  // Fail records errno before close or remove can change it.
  if (!WriteAll(fd.get(), inText) || ::fsync(fd.get()) != 0) {
    Fail(outError, "cannot write ", tmp);
    fd.Close();
    std::remove(tmp.c_str());
    return false;
  }
  if (!fd.Close()) {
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
