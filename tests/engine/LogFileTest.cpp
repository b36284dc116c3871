/*
 * Checks the log file and the folder lock against a real data folder on disk, mainly where
 * something unexpected already sits at a name they use. Each test plants a file, folder or link,
 * opens the log or takes the lock, and then reads the disk and LogCapture to see what happened.
 * The log and the lock are both static state, so the fixture closes and releases them after each
 * test. A file named outside serves as the target of planted links and must keep its text.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/DataFolderLock.h"
#include "engine/scene/Log.h"
#include "support/ReadFile.h"

namespace fw {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

class DataFolderFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test runs in parallel from sharing a folder.
    root = fs::temp_directory_path() / ("frostwake-datafiles-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "data");
    // Lies beside data, not in it, so that wiping data between cases leaves it alone. The unnamed
    // stream closes at the end of the statement, which puts the text on disk.
    std::ofstream(root / "outside") << "outside\n";
    LogCapture::Clear();
  }
  void TearDown() override {
    // Let go of the log and the lock before their folder is removed.
    LogFile::Close();
    DataFolderLock::Release();
    fs::remove_all(root);
  }
  fs::path data() const { return root / "data"; }
  fs::path root;
};

TEST_F(DataFolderFiles, TheLogNeverWritesThroughALinkPlantedAtItsNames) {
  for (const char* planted : {LogFile::kName, LogFile::kPreviousName}) {
    // Removes a planted link itself, not the file it points to.
    fs::remove_all(data());
    fs::create_directories(data());
    fs::create_symlink(root / "outside", data() / planted);
    ASSERT_TRUE(LogFile::Open(data().string())) << planted;
    Log("a line of this run");
    // Close before reading, so that the line is in the file.
    LogFile::Close();
    EXPECT_EQ(ReadFile(root / "outside"), "outside\n") << planted;
    EXPECT_FALSE(fs::is_symlink(data() / LogFile::kName)) << planted;
    EXPECT_NE(ReadFile(data() / LogFile::kName).find("a line of this run"), std::string::npos) << planted;
  }
  // A dangling link is moved aside with the rest, never made into a file where it points.
  fs::remove_all(data());
  fs::create_directories(data());
  fs::create_symlink(root / "made", data() / LogFile::kName);
  ASSERT_TRUE(LogFile::Open(data().string()));
  // A plain open for writing would follow the link and create this file.
  EXPECT_FALSE(fs::exists(root / "made"));
}

TEST_F(DataFolderFiles, APreviousLogThatCannotBeKeptAsideIsNotLostSilently) {
  std::ofstream(data() / LogFile::kName) << "the run before\n";
  // A folder that is not empty can be neither replaced by a rename nor removed by a plain remove,
  // so the old log has nowhere to go.
  fs::create_directories(data() / LogFile::kPreviousName / "in the way");
  ASSERT_TRUE(LogFile::Open(data().string()));
  Log("this run");
  LogFile::Close();
  EXPECT_EQ(LogCapture::Count("cannot keep the previous log"), 1);
  const std::string log = ReadFile(data() / LogFile::kName);
  // The old text must still come first: the new run is appended to it, after the notice that it
  // could not be moved.
  EXPECT_EQ(log.rfind("the run before\n", 0), 0u) << log;
  EXPECT_NE(log.find("cannot keep the previous log"), std::string::npos) << log;
  EXPECT_NE(log.find("this run"), std::string::npos) << log;

  // The same with a link in the log's place: neither file written through it, and said so.
  fs::remove(data() / LogFile::kName);
  fs::create_symlink(root / "outside", data() / LogFile::kName);
  LogCapture::Clear();
  // Appending is no way out here, since it would write to the link's target, so Open has to fail.
  EXPECT_FALSE(LogFile::Open(data().string()));
  EXPECT_EQ(LogCapture::Count("cannot keep the previous log"), 1);
  EXPECT_TRUE(LogCapture::Contains("is a link"));
  EXPECT_EQ(ReadFile(root / "outside"), "outside\n");
}

TEST_F(DataFolderFiles, OneProcessHoldsTheFolderLockUntilItLetsGo) {
  using Outcome = DataFolderLock::Outcome;
  const fs::path lockFile = data() / DataFolderLock::kFileName;
  ASSERT_EQ(DataFolderLock::Acquire(data().string()), Outcome::kHeld);
  EXPECT_TRUE(DataFolderLock::held());
  // Another open of the file, as another copy would make, cannot take it.
  int other = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(other, 0);
  // flock belongs to the open file, not to the process, so a second open conflicts even within
  // this test. LOCK_NB makes it fail at once where it would otherwise wait forever.
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
  DataFolderLock::Release();
  EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  std::string error;
  // The lock is now held through the other descriptor. This must be told apart from kFailed, which
  // the link below gives.
  EXPECT_EQ(DataFolderLock::Acquire(data().string(), &error), Outcome::kInUse);
  ::close(other);  // as a copy that died: the kernel drops its lock
  EXPECT_EQ(DataFolderLock::Acquire(data().string(), &error), Outcome::kHeld) << error;
  DataFolderLock::Release();

  // A link in the lock file's place is not followed.
  fs::remove(lockFile);
  fs::create_symlink(root / "outside", lockFile);
  EXPECT_EQ(DataFolderLock::Acquire(data().string(), &error), Outcome::kFailed);
  EXPECT_NE(error.find("link"), std::string::npos) << error;
  EXPECT_EQ(ReadFile(root / "outside"), "outside\n");
}

}  // namespace
}  // namespace fw
