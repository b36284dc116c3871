/*
 * Tests that pictures are saved as dated, numbered PNG files under a data folder. Most tests call
 * the folder class directly with a fixed day and compare the path it returns, where an empty path
 * plus an error text means refusal. The last one drives a real window loop with a scripted key
 * press and then looks at the disk and the log. Each test works in its own temporary folder, which
 * the fixture makes and removes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/ScreenshotFolder.h"
#include "app/WindowLoop.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;

// std::tm counts years from 1900 and months from 0, so Day(2027, 1, 3) stores 127, 0 and 3. The
// other fields stay zero.
std::tm Day(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  return t;
}

// A file that cannot be opened reads as an empty string, so a missing picture fails the caller's
// check instead of throwing.
std::string Read(const fs::path& inPath) {
  std::ifstream in(inPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScreenshotFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    // Process id and test name together keep tests running in parallel out of each other's
    // folders.
    dir = fs::temp_directory_path() / ("frostwake-shots-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    picture.Fill(fw::Color::red());
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
  fw::Texture2D picture{4, 3};
};

TEST_F(ScreenshotFolderTest, NamesCarryTheDayAndANumber) {
  EXPECT_EQ(ScreenshotFolder::FileName(Day(2027, 1, 3), 1), "frostwake-2027-01-03-001.png");
  EXPECT_EQ(ScreenshotFolder::FileName(Day(2026, 12, 31), 42), "frostwake-2026-12-31-042.png");
  // Three digits is a minimum width: 1 is padded to 001, while 1234 keeps all four digits.
  EXPECT_EQ(ScreenshotFolder::FileName(Day(2027, 1, 3), 1234), "frostwake-2027-01-03-1234.png");
}

TEST_F(ScreenshotFolderTest, EachPictureTakesTheNextFreeNumberAndNeverReplacesAFile) {
  const ScreenshotFolder folder(dir.string());
  std::string error;
  // SetUp makes only the data folder, so this first save also has to create "screenshots" inside
  // it. The path returned is relative to the data folder.
  EXPECT_EQ(folder.Save(picture, Day(2027, 1, 3), error), "screenshots/frostwake-2027-01-03-001.png") << error;
  // Someone's own file under the next name stays as it is.
  std::ofstream(dir / "screenshots/frostwake-2027-01-03-002.png") << "mine";
  EXPECT_EQ(folder.Save(picture, Day(2027, 1, 3), error), "screenshots/frostwake-2027-01-03-003.png") << error;
  EXPECT_EQ(Read(dir / "screenshots/frostwake-2027-01-03-002.png"), "mine");
  // A new day counts from one again.
  EXPECT_EQ(folder.Save(picture, Day(2027, 1, 4), error), "screenshots/frostwake-2027-01-04-001.png") << error;
  const std::string png = Read(dir / "screenshots/frostwake-2027-01-03-001.png");
  ASSERT_GT(png.size(), 8u);
  // A PNG file opens with an 8-byte signature whose letters sit at bytes 1 to 3, after one
  // non-text byte.
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(ScreenshotFolderTest, RefusesLinksAndPicturesOfNothing) {
  const ScreenshotFolder folder(dir.string());
  std::string error;
  // A link planted at a picture's name is not followed, nor written through.
  fs::create_directories(dir / "screenshots");
  // The link's target does not exist, so a check that follows links would take the name for free.
  // A write through it would create elsewhere.png.
  fs::create_symlink(dir / "elsewhere.png", dir / "screenshots/frostwake-2027-01-03-001.png");
  EXPECT_EQ(folder.Save(picture, Day(2027, 1, 3), error), "");
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(dir / "elsewhere.png"));
  // Nor a link at the folder itself.
  fs::remove_all(dir / "screenshots");
  fs::create_directories(dir / "other");
  fs::create_directory_symlink(dir / "other", dir / "screenshots");
  EXPECT_EQ(folder.Save(picture, Day(2027, 1, 3), error), "");
  EXPECT_TRUE(fs::is_empty(dir / "other"));
  EXPECT_EQ(folder.Save(fw::Texture2D(0, 0), Day(2027, 1, 3), error), "");
}

// In a window, F12 keeps the frame it is pressed in and says where it went.
TEST_F(ScreenshotFolderTest, TheScreenshotKeyInAWindowSavesTheFrameAndSaysWhere) {
  fw::World world;
  fw::World::SetCurrent(&world);
  std::string error;
  std::unique_ptr<fw::Window> window = fw::Window::Open({320, 240, false, "Frostwake test"}, error);
  if (!window) GTEST_SKIP() << "no display: " << error;
  {
    // This scope ends the loop and its subsystems before the window they use is closed below.
    fw::GameLoop loop(world);
    fw::InputSystem input;
    loop.AddSubsystem(&input);
    fw::RenderSystem renderer;
    loop.AddSubsystem(&renderer);
    fw::GameObject::Create("Camera")->AddComponent<fw::Camera>();
    const ScreenshotFolder folder(dir.string());
    WindowLoop windowLoop(loop, *window, renderer);
    windowLoop.SetScreenshotFolder(&folder);
    // Pressed before the run and released only after it, the key stays down for the whole 0.3
    // seconds.
    fw::Input::scripted().Press(fw::kKeyF12);
    ScreenshotPlan none;
    windowLoop.Run(0.3, none);
    fw::Input::scripted().Release(fw::kKeyF12);
    world.DestroyAll();
  }
  window.reset();
  fw::World::SetCurrent(nullptr);
  fw::Input::Reset();
  // Held down, the key kept one picture, not one a frame.
  ASSERT_TRUE(fs::exists(dir / "screenshots"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "screenshots"), fs::directory_iterator()), 1);
  // No day is passed in here, so the name is checked only up to its fixed prefix.
  EXPECT_TRUE(fw::LogCapture::Contains("Screenshot: saved " + dir.string() + "/screenshots/frostwake-"));
}

}  // namespace
}  // namespace frostwake
