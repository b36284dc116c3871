/*
 * Checks that analytics events end up as whole JSON lines in one file of limited size, and that
 * nothing else on disk is touched. Each test works in a temporary folder of its own, sends events
 * through the static Analytics interface and reads the file back as lines. Because that interface
 * keeps its state between calls, it is reset before and after each test and has to be opened on a
 * folder before an event is accepted. The later tests put links, a FIFO, a folder or a huge file
 * where the log belongs.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Analytics.h"
#include "engine/scene/Log.h"
#include "support/ReadFile.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// Analytics is static, so it is reset before opening, to drop what an earlier test left, and again
// before the folder is removed.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Analytics::Reset();
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders. A leftover folder of the same name is removed first.
    dir = fs::temp_directory_path() / ("frostwake-analytics-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    Analytics::Open(dir.string());
  }
  void TearDown() override {
    Analytics::Reset();
    fs::remove_all(dir);
  }
  // Reads the file afresh on each call. The newline that ends the last event adds no empty entry,
  // so the size equals the number of events.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(testsupport::ReadFile(dir / Analytics::kFileName));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  fs::path dir;
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithItsParametersInOrder) {
  // The time is passed in here, so the whole line can be compared exactly. Events sent through
  // CustomEvent get a time the test does not know, and those are matched up to the time field.
  EXPECT_EQ(
      Analytics::EventLine("RaceEnded", {{"Place", 3}, {"IsCrash", true}, {"Touch", 0.25f}, {"TrackName", "Oval"}},
                           "2024-05-01T12:00:00Z"),
      R"({"name":"RaceEnded","params":{"Place":3,"IsCrash":true,"Touch":0.25,"TrackName":"Oval"},)"
      R"("time":"2024-05-01T12:00:00Z"})");
  // Quotes, backslashes and control characters stay inside their string; a float JSON cannot hold is null.
  EXPECT_EQ(
      Analytics::EventLine("A\"b", {{"k\\", "line\nnext\x01"}, {"f", std::numeric_limits<float>::infinity()}}, "t"),
      R"({"name":"A\"b","params":{"k\\":"line\nnext\u0001","f":null},"time":"t"})");

  EXPECT_TRUE(Analytics::CustomEvent("PaintChanged", {{"Color", "Red"}}));
  EXPECT_TRUE(Analytics::CustomEvent("OptionsSet", {}));
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  // rfind with position 0 can match only at the start, so a result of 0 means the line begins with
  // this text.
  EXPECT_EQ(lines[0].rfind(R"({"name":"PaintChanged","params":{"Color":"Red"},"time":")", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind(R"({"name":"OptionsSet","params":{},"time":")", 0), 0u) << lines[1];
}

TEST_F(AnalyticsTest, SwitchedOffOrWithoutAFolderNothingIsWritten) {
  Analytics::SetEnabled(false);
  EXPECT_FALSE(Analytics::CustomEvent("RaceEnded", {{"Place", 1}}));
  EXPECT_FALSE(fs::exists(dir / Analytics::kFileName));
  Analytics::SetEnabled(true);
  EXPECT_TRUE(Analytics::CustomEvent("RaceEnded", {{"Place", 1}}));
  Analytics::Reset();
  EXPECT_FALSE(Analytics::CustomEvent("RaceEnded", {{"Place", 2}}));
  Analytics::Open(dir.string());
  // Three events were sent, but the one while switched off and the one after the reset were
  // refused. The single line also shows that opening the folder again keeps what was already
  // written.
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(AnalyticsTest, TheFileStaysWithinItsLimitDroppingTheOldestLines) {
  // 500 events come to far more than 2000 bytes, so the file has to be trimmed along the way.
  Analytics::SetLimitBytes(2000);
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(Analytics::CustomEvent("Event", {{"N", i}}));
  EXPECT_LE(fs::file_size(dir / Analytics::kFileName), 2000u);
  auto lines = Lines();
  ASSERT_GT(lines.size(), 10u);
  // Whole lines, newest kept, in order, ending with the last event.
  EXPECT_NE(lines.back().find(R"("N":499})"), std::string::npos) << lines.back();
  // With n lines kept, line i must hold event 500 - n + i. For n = 30 that runs from 470 to 499,
  // so a gap, a repeat or a swap fails. The closing brace in the search text stops 47 from
  // matching 470.
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].rfind("{\"name\":\"Event\"", 0), 0u) << lines[i];
    EXPECT_NE(lines[i].find("\"N\":" + std::to_string(500 - lines.size() + i) + "}"), std::string::npos) << lines[i];
  }
  // A line bigger than the whole limit is refused, not written over everything else.
  EXPECT_FALSE(Analytics::CustomEvent("Big", {{"Text", std::string(3000, 'x')}}));
  EXPECT_EQ(Lines().back(), lines.back());
}

TEST_F(AnalyticsTest, NeverWritesThroughALinkNorIntoAnythingButARegularFile) {
  const fs::path file = dir / Analytics::kFileName;
  const fs::path outside = dir / "outside.txt";
  std::ofstream(outside) << "outside\n";
  struct Case {
    const char* name;
    void (*make)(const fs::path& file, const fs::path& outside);
  };
  // The lambdas capture nothing, so they convert to the plain function pointer in Case. Each one
  // puts a different kind of obstacle at the log's path.
  const Case cases[] = {
      {"link", [](const fs::path& f, const fs::path& o) { fs::create_symlink(o, f); }},
      {"dangling link", [](const fs::path& f, const fs::path& o) { fs::create_symlink(o.string() + ".new", f); }},
      // Opening a FIFO for writing would wait for a reader for ever.
      {"fifo", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
      {"folder", [](const fs::path& f, const fs::path&) { fs::create_directories(f / "inside"); }},
  };
  for (const Case& c : cases) {
    // Clears the previous obstacle, including a folder with contents. For a link it removes the
    // link itself and leaves its target alone.
    fs::remove_all(file);
    c.make(file, outside);
    // Opening again for each case also lets the warning be logged again: the count is cleared
    // next, and two refused events must then yield exactly one message.
    Analytics::Open(dir.string());
    LogCapture::Clear();
    EXPECT_FALSE(Analytics::CustomEvent("RaceEnded", {{"Place", 1}})) << c.name;
    EXPECT_FALSE(Analytics::CustomEvent("RaceEnded", {{"Place", 2}})) << c.name;
    EXPECT_EQ(LogCapture::Count("Analytics: cannot write"), 1) << c.name;  // said once
    EXPECT_EQ(testsupport::ReadFile(outside), "outside\n") << c.name;
    // Matters for the dangling link: a write that followed it would create the missing target.
    EXPECT_FALSE(fs::exists(outside.string() + ".new")) << c.name;
  }
  fs::remove_all(file);
}

TEST_F(AnalyticsTest, TrimmingAHugeFileReadsOnlyTheTailItKeeps) {
  // A sparse gigabyte, then whole lines: what a long-lived or tampered install might hold.
  const fs::path file = dir / Analytics::kFileName;
  constexpr off_t kHuge = off_t{1} << 30;
  {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // Extending the file this way leaves a hole that reads as zero bytes, so the test gets a
    // gigabyte of length without writing it.
    ASSERT_EQ(::ftruncate(fd, kHuge), 0);
    ::close(fd);
  }
  {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    // These 100 lines take 2190 bytes, less than the 4000 allowed below. The limit alone would
    // therefore leave room for zero bytes from the hole, which the check on each line's first
    // character would catch.
    for (int i = 0; i < 100; ++i) out << "{\"name\":\"Old\",\"N\":" << i << "}\n";
  }
  // A link at the fixed temporary name must not be written through either.
  const fs::path outside = dir / "outside.txt";
  std::ofstream(outside) << "outside\n";
  fs::create_symlink(outside, file.string() + ".tmp");
  // ru_maxrss is the process's peak memory and never falls, so the difference is how far the trim
  // raised it. The bound is 64 MiB, a sixteenth of the file's length.
  rusage before{};
  ::getrusage(RUSAGE_SELF, &before);
  // The limit is lowered after the file has been filled, so the single event that follows must do
  // the whole trim.
  Analytics::SetLimitBytes(4000);
  ASSERT_TRUE(Analytics::CustomEvent("New", {{"N", 1}}));
  rusage after{};
  ::getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kilobytes more at the peak";
  EXPECT_LE(fs::file_size(file), 4000u);
  const auto lines = Lines();
  ASSERT_GT(lines.size(), 10u);
  // The newest old line must sit directly before the new event, which shows that the end of the
  // file was kept and the new line added after it.
  EXPECT_EQ(lines[lines.size() - 2], "{\"name\":\"Old\",\"N\":99}");
  EXPECT_EQ(lines.back().rfind("{\"name\":\"New\"", 0), 0u) << lines.back();
  for (const std::string& line : lines) EXPECT_EQ(line.front(), '{') << "a torn line was kept";
  EXPECT_EQ(testsupport::ReadFile(outside), "outside\n");
}

}  // namespace
}  // namespace fw
