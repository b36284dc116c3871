// The files a run writes: one game per data folder, and the report wherever the command line names.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/platform/DataFolderLock.h"
#include "engine/scene/Log.h"
#include "support/ChildProcess.h"
#include "support/ReadFile.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

class DataFolderRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("frostwake-folderrun-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The exit status, the output in outText.
  int Run(const std::vector<std::string>& inArgs, std::string& outText, const std::vector<std::string>& inUnset = {}) {
    std::vector<std::string> args{FROSTWAKE_BINARY};
    args.insert(args.end(), inArgs.begin(), inArgs.end());
    const fs::path out = dir / ("out-" + std::to_string(++runs) + ".txt");
    const int status = testsupport::WaitFor(testsupport::Spawn(args, {{}, out, inUnset}), 120.0);
    outText = ReadFile(out);
    return status;
  }
  // Whether some process holds the folder's lock now.
  static bool LockHeld(const fs::path& inData) {
    int fd = ::open((inData / fw::DataFolderLock::kFileName).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return held;
  }
  static int Count(const std::string& inText, const std::string& inPart) {
    int n = 0;
    for (size_t at = inText.find(inPart); at != std::string::npos; at = inText.find(inPart, at + 1)) ++n;
    return n;
  }
  fs::path dir;
  int runs = 0;
};

TEST_F(DataFolderRun, ASecondCopyOnTheFolderStopsAndAKilledOneNeverBlocks) {
  const fs::path data = dir / "data";
  const pid_t first =
      testsupport::Spawn({FROSTWAKE_BINARY, "--headless", "--max-seconds", "100000", "--data-dir", data.string()},
                         {{}, dir / "first.txt", {}});
  bool held = false;
  for (int i = 0; i < 6000 && !held && testsupport::IsRunning(first); ++i) {
    held = LockHeld(data);
    if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(held) << ReadFile(dir / "first.txt");
  const std::string firstLog = ReadFile(data / fw::LogFile::kName);

  const std::string inUse = "The data folder " + data.string() + " is in use by another copy of Frostwake";
  std::string text;
  EXPECT_EQ(Run({"--headless", "--max-seconds", "1", "--data-dir", data.string()}, text), 1);
  EXPECT_EQ(text, "frostwake: " + inUse + "\n");
  // In a window the message also goes to a message box; with no display to show one, the line stands alone.
  EXPECT_EQ(Run({"--max-seconds", "1", "--data-dir", data.string()}, text, {"DISPLAY", "WAYLAND_DISPLAY"}), 1);
  EXPECT_EQ(text, "frostwake: " + inUse + "\n");
  // The first copy's log was not turned over by the second.
  EXPECT_FALSE(fs::exists(data / fw::LogFile::kPreviousName));
  EXPECT_EQ(ReadFile(data / fw::LogFile::kName).rfind(firstLog, 0), 0u);

  ASSERT_EQ(::kill(first, SIGKILL), 0);
  EXPECT_EQ(testsupport::WaitFor(first, 60.0), -1);
  EXPECT_TRUE(fs::exists(data / fw::DataFolderLock::kFileName));
  EXPECT_EQ(Run({"--headless", "--max-seconds", "1", "--data-dir", data.string()}, text), 0) << text;
  EXPECT_EQ(text.find("in use"), std::string::npos) << text;
}

TEST_F(DataFolderRun, TheReportIsWrittenIntoDevicesAndPipesAndNeverReplacesWhatIsNotAFile) {
  const fs::path data = dir / "data";
  std::string text;
  auto run = [&](const std::string& inReport) {
    return Run({"--headless", "--max-seconds", "0.5", "--data-dir", data.string(), "--report", inReport}, text);
  };

  // Refused before the run, with one line, leaving what is there as it was.
  fs::create_directories(dir / "folder" / "inside");
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  for (const char* refused : {"folder", "dangling"}) {
    fs::remove_all(data);
    EXPECT_EQ(run((dir / refused).string()), 1) << refused;
    EXPECT_EQ(Count(text, "\n"), 1) << text;
    EXPECT_NE(text.find("cannot write the report"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(data)) << refused;
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder" / "inside"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
  EXPECT_FALSE(fs::exists(dir / "nowhere"));

  // A device that fills up: one line and status 1, and the device stays a device. Named through a link
  // here, and standard output as /dev/fd/1, so that a build which replaced them could harm only this
  // test's folder.
  ASSERT_TRUE(fs::is_character_file("/dev/full"));
  fs::create_symlink("/dev/full", dir / "full");
  EXPECT_EQ(run((dir / "full").string()), 1) << text;
  EXPECT_EQ(Count(text, "cannot write the report '" + (dir / "full").string() + "'"), 1) << text;
  EXPECT_NE(text.find("No space left"), std::string::npos) << text;
  EXPECT_TRUE(fs::is_symlink(dir / "full"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));

  // Standard output, here a file the run's other lines go to as well: the report joins them.
  EXPECT_EQ(run("/dev/fd/1"), 0) << text;
  EXPECT_NE(text.find("\"seed\":1"), std::string::npos) << text;
  EXPECT_NE(text.find("Headless:"), std::string::npos) << text;

  // A FIFO someone reads.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  std::string read;
  std::thread reader([&] { read = ReadFile(dir / "fifo"); });
  EXPECT_EQ(run((dir / "fifo").string()), 0) << text;
  reader.join();
  EXPECT_NE(read.find("\"races\""), std::string::npos) << read;
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));

  // A link the user names leads to its file, replaced whole; the link stays.
  std::ofstream(dir / "real.json") << "old";
  fs::create_symlink(dir / "real.json", dir / "link.json");
  EXPECT_EQ(run((dir / "link.json").string()), 0) << text;
  EXPECT_TRUE(fs::is_symlink(dir / "link.json"));
  EXPECT_NE(ReadFile(dir / "real.json").find("\"seed\":1"), std::string::npos);
}

}  // namespace
}  // namespace frostwake
