#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/platform/AtomicFile.h"
#include "support/ReadFile.h"

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("fw_atomic_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(AtomicFileTest, WritesAndReplacesWholeFilesLeavingNoTemporary) {
  const std::string path = (dir / "report.json").string();
  // A marker text shows that a successful write does not alter the caller's error string.
  std::string error = "untouched";
  ASSERT_TRUE(fw::WriteFileAtomically(path, "first, and longer than the second\n", &error));
  EXPECT_EQ(error, "untouched");
  ASSERT_TRUE(fw::WriteFileAtomically(path, "second\n"));
  EXPECT_EQ(testsupport::ReadFile(path), "second\n");
  ASSERT_TRUE(fw::WriteFileAtomically(path, ""));
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(AtomicFileTest, FailureSaysWhyAndLeavesTheOldFile) {
  // No folder to write the temporary file in.
  std::string error;
  EXPECT_FALSE(fw::WriteFileAtomically((dir / "missing" / "prefs").string(), "x", &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_FALSE(fw::WriteFileAtomically((dir / "missing" / "prefs").string(), "x"));  // no error wanted

  // The target is a folder that holds something: the rename fails, and nothing is left behind.
  const fs::path target = dir / "taken";
  fs::create_directories(target / "inside");
  // Drops the earlier message so the next check can only match a new one.
  error.clear();
  EXPECT_FALSE(fw::WriteFileAtomically(target.string(), "x", &error));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
}

TEST_F(AtomicFileTest, FailedWriteLeavesNoTemporary) {
  // A file size limit makes the write itself fail, as a full disk would.
  const std::string path = (dir / "report.json").string();
  ASSERT_TRUE(fw::WriteFileAtomically(path, "old\n"));
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process; when it is ignored, the oversized write returns an error
  // instead.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit drops, so the process may raise it again. The 4096 bytes below cannot fit
  // in 16.
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  // The result is kept rather than asserted here, so the limit and then the handler are restored
  // before any check can leave the test or print.
  const bool written = fw::WriteFileAtomically(path, std::string(4096, 'x'), &error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(testsupport::ReadFile(path), "old\n");
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(AtomicFileTest, NeverWritesThroughALinkAndTemporariesHaveUniqueNames) {
  const fs::path outside = dir / "outside";
  fs::create_directories(dir / "data");
  const std::string path = (dir / "data" / "prefs").string();
  {
    std::ofstream out(outside);
    out << "not ours\n";
  }
  // A link at the name itself is refused and left as it is.
  fs::create_symlink(outside, path);
  std::string error;
  EXPECT_FALSE(fw::WriteFileAtomically(path, "x\n", &error));
  EXPECT_NE(error.find("link"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_symlink(path));
  fs::remove(path);

  // Links at the fixed temporary name an older version used, pointing outside or nowhere, are never written.
  fs::create_symlink(outside, path + ".tmp");
  ASSERT_TRUE(fw::WriteFileAtomically(path, "ours\n", &error)) << error;
  fs::remove(path + ".tmp");
  fs::create_symlink(dir / "nowhere", path + ".tmp");
  ASSERT_TRUE(fw::WriteFileAtomically(path, "ours again\n", &error)) << error;
  EXPECT_EQ(testsupport::ReadFile(outside), "not ours\n");
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  EXPECT_EQ(testsupport::ReadFile(path), "ours again\n");
  EXPECT_FALSE(fs::is_symlink(path));
  // Nothing else was left beside the file.
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(dir / "data")) entries += entry.path().filename() != "prefs.tmp";
  EXPECT_EQ(entries, 1);
}

}  // namespace
