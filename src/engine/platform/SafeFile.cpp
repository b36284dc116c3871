/*
 * Opens, reads, creates and clears away files through raw descriptors, turning a refusal into -1
 * or false with a reason. The opens for existing files end in KeepIfRegular, which examines the
 * descriptor already held and not the path, so a name swapped in between changes nothing.
 * CreateTemporaryBeside and RemoveStaleTemporaries agree on the tag and the suffix shape, which is
 * how a leftover is recognised later. FileHandle owns a descriptor; the opening functions return a
 * bare one that the caller must close.
 */
#include "engine/platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

namespace fw {
namespace {

// UniqueSuffix and IsUniqueSuffix share this length; after a change, leftovers with suffixes of
// the old length are no longer recognised.
constexpr size_t kUniqueLength = 6;
constexpr const char* kTemporaryTag = ".tmp.";

// Appended piece by piece: GCC 12 warns falsely of an overlapping copy on literal + string.
int Fail(std::string* outError, const char* inWhat, const std::string& inPath, const char* inReason) {
  // The reason is optional, but -1 comes back either way, so callers can return this call
  // directly.
  if (outError) {
    outError->assign(inWhat);
    outError->append(inPath).append(": ").append(inReason);
  }
  return -1;
}

int FailErrno(std::string* outError, const char* inWhat, const std::string& inPath) {
  // Taken first, since the string work below may change errno; it is put back at the end for
  // callers that test it.
  const int saved = errno;
  // With O_NOFOLLOW a link at the name gives ELOOP, which the system words as a loop of links.
  const char* reason = saved == ELOOP ? "it is a link, which is not followed" : std::strerror(saved);
  Fail(outError, inWhat, inPath, reason);
  errno = saved;
  return -1;
}

// The descriptor when it names a regular file, else closed and -1.
int KeepIfRegular(int inFd, std::string* outError, const char* inWhat, const std::string& inPath) {
  struct stat info {};
  if (::fstat(inFd, &info) != 0) {
    // Reported before the close, which could overwrite errno.
    FailErrno(outError, inWhat, inPath);
    ::close(inFd);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(inFd);
    return Fail(outError, inWhat, inPath, "it is not a regular file");
  }
  // Opened without blocking only so that a FIFO could not hang the open; reads and writes block as usual.
  const int flags = ::fcntl(inFd, F_GETFL);
  // Clears this one bit only, so the O_APPEND of an appending open stays in force.
  if (flags >= 0) ::fcntl(inFd, F_SETFL, flags & ~O_NONBLOCK);
  return inFd;
}

std::string UniqueSuffix() {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<unsigned> sCounter{0};
  // Not the game's random numbers: a temporary's name must not move the race.
  std::random_device device;
  // The process id and the counter keep seeds apart even where random_device repeats itself.
  std::seed_seq seed{device(), static_cast<unsigned>(::getpid()), sCounter.fetch_add(1)};
  std::mt19937 draw(seed);
  std::string out(kUniqueLength, 'A');
  // sizeof counts the closing NUL, so 63 - 1 leaves 62 letters: a draw of 63 gives index 1, 'B'.
  for (char& c : out) c = kLetters[draw() % (sizeof kLetters - 1)];
  return out;
}

bool IsUniqueSuffix(std::string_view inText) {
  if (inText.size() != kUniqueLength) return false;
  // The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
  for (char c : inText)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

// The result of this close is lost, so a writer that must know calls Close() first.
FileHandle::~FileHandle() {
  if (mFd >= 0) ::close(mFd);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  // Without this test a move onto itself would close the descriptor it is meant to keep.
  if (this != &other) {
    if (mFd >= 0) ::close(mFd);
    mFd = other.Release();
  }
  return *this;
}

// Ownership passes to the caller, and the destructor then has nothing to close.
int FileHandle::Release() {
  const int fd = mFd;
  mFd = -1;
  return fd;
}

bool FileHandle::Close() {
  // An empty handle counts as closed, so a second Close() succeeds.
  if (mFd < 0) return true;
  // Release comes first: even after a failed close the destructor must not close the number again,
  // as another file may have it by then.
  return ::close(Release()) == 0;
}

int OpenRegularForReading(const std::string& inPath, std::string* outError, bool* outMissing) {
  if (outMissing) *outMissing = false;
  // O_NONBLOCK lets the open of a FIFO without a writer return at once, and O_CLOEXEC keeps the
  // descriptor out of programs the process starts.
  const int fd = ::open(inPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT && outMissing) *outMissing = true;
    return FailErrno(outError, "cannot read ", inPath);
  }
  return KeepIfRegular(fd, outError, "cannot read ", inPath);
}

bool ReadRegularFile(const std::string& inPath, size_t inMaxBytes, std::string& outText, std::string* outError,
                     bool* outMissing) {
  std::string why;
  FileHandle fd(OpenRegularForReading(inPath, &why, outMissing));
  // The last ": " is the one searched for, since the path may hold one too: "cannot read /a:
  // b/prefs: Permission denied" becomes "Permission denied".
  if (!fd.valid()) {
    // "cannot read PATH: reason": the caller names the file itself.
    if (size_t colon = why.rfind(": "); colon != std::string::npos) why.erase(0, colon + 2);
    if (outError) *outError = why;
    return false;
  }
  // A refused open leaves outText as it was; a failure further down leaves the part read so far in
  // it.
  outText.clear();
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (outError) *outError = std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    outText.append(buffer, static_cast<size_t>(n));
    // Counts the bytes read, not a size asked beforehand, so a file that grows meanwhile is also
    // stopped. Exactly inMaxBytes passes; the text can overshoot by at most one buffer before this
    // ends it.
    if (outText.size() > inMaxBytes) {
      if (outError) *outError = "it is larger than " + std::to_string(inMaxBytes) + " bytes";
      return false;
    }
  }
  return true;
}

int OpenRegularForAppending(const std::string& inPath, std::string* outError) {
  const int fd =
      ::open(inPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  // A FIFO without a reader already fails here with ENXIO; one with a reader gets through and is
  // turned away below.
  if (fd < 0) return FailErrno(outError, "cannot write ", inPath);
  return KeepIfRegular(fd, outError, "cannot write ", inPath);
}

int CreateNewFile(const std::string& inPath, std::string* outError) {
  const int fd = ::open(inPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd >= 0) return fd;
  // With O_EXCL a link at the name gives EEXIST, not ELOOP, so errno is changed for FailErrno to
  // word it as a link.
  if (errno == EEXIST && IsLink(inPath)) {
    errno = ELOOP;
    return FailErrno(outError, "cannot create ", inPath);
  }
  return FailErrno(outError, "cannot create ", inPath);
}

int CreateTemporaryBeside(const std::string& inPath, std::string& outTmpPath, std::string* outError) {
  // A clash with another name is all but impossible; a few tries cover it.
  for (int attempt = 0; attempt < 16; ++attempt) {
    outTmpPath = inPath + kTemporaryTag + UniqueSuffix();
    const int fd = ::open(outTmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    // Only a name clash is worth another draw; other errors, such as a full disk, end the tries.
    if (errno != EEXIST) return FailErrno(outError, "cannot write ", outTmpPath);
  }
  return FailErrno(outError, "cannot write ", outTmpPath);
}

void RemoveStaleTemporaries(const std::string& inPath) {
  namespace fs = std::filesystem;
  const fs::path path(inPath);
  const std::string prefix = path.filename().string() + kTemporaryTag;
  fs::path folder = path.parent_path();
  // A bare name such as "prefs" has an empty parent path, which cannot be listed.
  if (folder.empty()) folder = ".";
  std::error_code ec;
  // remove_all takes a link away, never what it points to.
  fs::remove_all(inPath + ".tmp", ec);
  // Collected first and removed after the walk, because whether a directory iterator sees changes
  // made under it is unspecified.
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // For "prefs" this takes "prefs.tmp.Ab3xY9" but leaves "prefs.tmp." and "prefs.tmp.old".
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        IsUniqueSuffix(std::string_view(name).substr(prefix.size())))
      stale.push_back(it->path());
  }
  for (const fs::path& p : stale) fs::remove_all(p, ec);
}

bool IsLink(const std::string& inPath) {
  struct stat info {};
  // lstat describes the name itself, where stat would describe the link's target; a name that is
  // not there gives false.
  return ::lstat(inPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool WriteAll(int inFd, std::string_view inText) {
  size_t done = 0;
  // A write may take only part: if 4 of 10 bytes go, the next call starts at byte 4 and asks for
  // 6.
  while (done < inText.size()) {
    const ssize_t n = ::write(inFd, inText.data() + done, inText.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      // A write of 0 sets no errno and would loop forever, so it is made an error with a reason.
      errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace fw
