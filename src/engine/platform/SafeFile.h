#pragma once
// Opening the files the game keeps in its data folder. A link planted at a file's name is never
// followed (the folder itself may be a link), only regular files are opened, a FIFO never blocks,
// and new files are created exclusively. Each call returns a descriptor, or -1 with a one-line
// reason in outError when given.
#include <string>
#include <string_view>

namespace fw {

// Closes the descriptor it holds when it goes.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int inFd) : mFd(inFd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept : mFd(other.Release()) {}
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  int get() const { return mFd; }
  bool valid() const { return mFd >= 0; }
  int Release();
  // False, with errno set, when the close reports an error (a write that never reached the disk).
  bool Close();

 private:
  int mFd = -1;
};

// For reading. outMissing, when given, tells a file that is not there from one that was refused.
int OpenRegularForReading(const std::string& inPath, std::string* outError, bool* outMissing = nullptr);
// Reads a whole regular file of at most inMaxBytes into outText. False with the reason (not the path)
// in outError when it is missing (outMissing then set), refused, unreadable or larger than that.
bool ReadRegularFile(const std::string& inPath, size_t inMaxBytes, std::string& outText, std::string* outError,
                     bool* outMissing = nullptr);
// For appending, created when missing.
int OpenRegularForAppending(const std::string& inPath, std::string* outError);
// A new file; fails when anything, a link included, stands at the name.
int CreateNewFile(const std::string& inPath, std::string* outError);
// A new file with a unique name beside inPath ("NAME.tmp.XXXXXX"), created exclusively.
int CreateTemporaryBeside(const std::string& inPath, std::string& outTmpPath, std::string* outError);
// Takes away the temporaries an interrupted write left beside inPath, and the fixed NAME.tmp an
// older version used. Only for a folder no other copy of the game writes in.
void RemoveStaleTemporaries(const std::string& inPath);

// True when a link stands at the name itself.
bool IsLink(const std::string& inPath);
// Writes everything, going on after interrupted writes; false with errno set on failure.
bool WriteAll(int inFd, std::string_view inText);

}  // namespace fw
