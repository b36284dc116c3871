#include "app/ReportFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/SafeFile.h"

namespace frostwake {
namespace {

enum class Target { kFile, kStream, kRefused };

bool Refuse(std::string* outError, const std::string& /*inPath*/, const char* inWhy) {
  if (outError) outError->assign(inWhy);
  return false;
}

bool IsStream(const struct stat& inInfo) { return S_ISCHR(inInfo.st_mode) || S_ISFIFO(inInfo.st_mode); }

// What stands at the path; for a regular file behind a link, outFile is that file.
Target Classify(const std::string& inPath, std::string& outFile, std::string* outError) {
  outFile = inPath;
  struct stat info {};
  // /dev/stdout, /dev/fd/N: the stream the process was given, which may be a file the shell opened.
  if (inPath.rfind("/dev/", 0) == 0 && ::stat(inPath.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || IsStream(info)))
    return Target::kStream;
  if (::lstat(inPath.c_str(), &info) != 0) {
    if (errno == ENOENT) return Target::kFile;
    Refuse(outError, inPath, std::strerror(errno));
    return Target::kRefused;
  }
  if (S_ISLNK(info.st_mode)) {
    if (::stat(inPath.c_str(), &info) != 0) {
      Refuse(outError, inPath, "it is a link to nothing that can be written");
      return Target::kRefused;
    }
    if (S_ISREG(info.st_mode)) {
      std::error_code ec;
      outFile = std::filesystem::canonical(inPath, ec).string();
      if (ec) {
        Refuse(outError, inPath, "the file it links to cannot be found");
        return Target::kRefused;
      }
    }
  }
  if (S_ISREG(info.st_mode)) return Target::kFile;
  if (IsStream(info)) return Target::kStream;
  Refuse(outError, inPath, S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
  return Target::kRefused;
}

bool WriteInto(const std::string& inPath, std::string_view inText, std::string* outError) {
  // No O_CREAT, no O_TRUNC: what stands there is written into, never made or replaced; a file behind
  // /dev/stdout gets the report after what is in it.
  fw::FileHandle fd(::open(inPath.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) return Refuse(outError, inPath, std::strerror(errno));
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !(IsStream(info) || S_ISREG(info.st_mode)))
    return Refuse(outError, inPath, "it is not a regular file");
  if (!fw::WriteAll(fd.get(), inText) || !fd.Close()) return Refuse(outError, inPath, std::strerror(errno));
  return true;
}

}  // namespace

bool CanWriteReportTo(const std::string& inPath, std::string* outError) {
  std::string file;
  return Classify(inPath, file, outError) != Target::kRefused;
}

bool WriteReportFile(const std::string& inPath, std::string_view inText, std::string* outError) {
  std::string file;
  switch (Classify(inPath, file, outError)) {
    case Target::kRefused:
      return false;
    case Target::kStream:
      return WriteInto(inPath, inText, outError);
    case Target::kFile:
      break;
  }
  return fw::WriteFileAtomically(file, inText, outError);
}

}  // namespace frostwake
