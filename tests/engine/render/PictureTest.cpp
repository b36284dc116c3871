// Whole pictures: a lit scene written as PNG and read back, and the game's own --screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Light.h"
#include "engine/render/RenderTestScene.h"
#include "engine/scene/Log.h"
#include "support/ChildProcess.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace fw::test {
namespace {

// A failed decode keeps the zero size, so the size checks catch it. At needs x and y inside that
// size; it indexes row by row, so in a 160 wide picture (5, 2) is pixel 325.
struct DecodedPng {
  int width = 0, height = 0;
  std::vector<Color32> pixels;  // top row first, as in the file
  Color32 At(int x, int yFromTop) const { return pixels[static_cast<size_t>(yFromTop) * width + x]; }
};

DecodedPng Decode(const std::vector<uint8_t>& bytes) {
  DecodedPng d;
  int channels = 0;
  // Asking for 4 channels makes the decoder return RGBA whatever the file holds, so every pixel is
  // four bytes and can be copied as a Color32.
  unsigned char* data =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &d.width, &d.height, &channels, 4);
  if (!data) return {};
  d.pixels.assign(reinterpret_cast<Color32*>(data), reinterpret_cast<Color32*>(data) + d.width * d.height);
  stbi_image_free(data);
  return d;
}

// A file that cannot be opened gives an empty vector. Decode turns that into a 0x0 picture, so a
// missing file fails at the caller's size check.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    uint8_t buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  return bytes;
}

TEST_F(RenderScene, LitSceneRoundTripsThroughPngTheRightWayUp) {
  AddCamera({0, 3, -7}, {0, 0.5f, 0});
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<Light>();
  MeshRenderer* ground = AddMesh("Ground", MakeCube(1), std::make_shared<Material>(Color(0.3f, 0.6f, 0.3f)));
  // The slab's top is at y = 0.05. The boxes are one unit high and centred at 0.55, so they stand
  // exactly on it.
  ground->transform().SetLocalScale({20, 0.1f, 20});
  const Color colours[3] = {Color(0.9f, 0.2f, 0.2f), Color(0.2f, 0.4f, 0.9f), Color(0.95f, 0.8f, 0.2f)};
  for (int i = 0; i < 3; ++i) {
    MeshRenderer* box =
        AddMesh("Box", MakeCube(1), std::make_shared<Material>(colours[i]), {-2.0f + 2.0f * i, 0.55f, 0});
    box->transform().SetEulerAngles({0, 25.0f * i, 0});
  }
  Texture2DPtr shot = Frame();
  std::vector<uint8_t> png = shot->EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  // The first byte of a PNG signature is not a letter; the name follows in bytes 1 to 3.
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  std::string path = ::testing::TempDir() + "frostwake_lit_scene.png";
  ASSERT_TRUE(shot->WritePNG(path));
  DecodedPng file = Decode(ReadFile(path));
  ASSERT_EQ(file.width, kWidth);
  ASSERT_EQ(file.height, kHeight);
  // The sky is at the top of the file, the ground at the bottom.
  EXPECT_TRUE(Near(file.At(kWidth / 2, 0), Camera::kSkyColor));
  Color32 bottom = file.At(kWidth / 2, kHeight - 1);
  EXPECT_GT(bottom.g, bottom.r);
  EXPECT_GT(bottom.g, bottom.b);
  // GetPixel32 counts rows from the bottom and the file from the top, so row 0 of the shot is row
  // 119 of the file. PNG is lossless, so the sampled pixels must match exactly, with no tolerance.
  for (int y = 0; y < kHeight; y += 7)
    for (int x = 0; x < kWidth; x += 5) ASSERT_EQ(file.At(x, kHeight - 1 - y), shot->GetPixel32(x, y));
  // The middle box is blue and lit from its upper side.
  Vector3 middle = Camera::main()->WorldToScreenPoint({0, 0.55f, -0.5f});
  // The box is turned 25 degrees, which puts this point just inside its front face, so the pixel
  // lands well on the box. Only the channels are compared, because the lighting changes the
  // brightness.
  Color32 c = shot->GetPixel32(int(middle.x), int(middle.y));
  EXPECT_GT(c.b, c.r);
  EXPECT_GT(c.b, c.g);
}

TEST_F(RenderScene, ScreenCaptureReadsWhatTheRendererDrew) {
  AddCamera({0, 0, -5})->backgroundColor = Color(0.1f, 0.7f, 0.2f);
  // The capture reads the picture of a frame already drawn, so one has to run first.
  loop.Frame(1.0f / 30.0f);
  Texture2DPtr shot = ScreenCapture::CaptureScreenshotAsTexture();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(Near(shot->GetPixel32(3, 3), Color(0.1f, 0.7f, 0.2f)));
  EXPECT_FALSE(shot->WritePNG("/nonexistent-folder/x.png"));
}

TEST_F(RenderScene, ScreenCaptureNeverWritesThroughALinkAtItsName) {
  namespace fs = std::filesystem;
  AddCamera({0, 0, -5})->backgroundColor = Color(0.1f, 0.7f, 0.2f);
  loop.Frame(1.0f / 30.0f);
  // The process id keeps parallel runs apart. Leftovers are cleared first because create_symlink
  // throws if the name is already taken.
  const fs::path dir = ::testing::TempDir() + "frostwake_capture_" + std::to_string(::getpid());
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  // The unnamed stream closes at the end of the statement, so the text is on disk before anything
  // reads it.
  std::ofstream(dir / "outside") << "not the game's";
  fs::create_symlink(dir / "outside", dir / "data" / "screen.png");
  EXPECT_FALSE(ScreenCapture::CaptureScreenshot((dir / "data" / "screen.png").string()));
  EXPECT_TRUE(LogCapture::Contains("is a link"));
  const std::vector<uint8_t> outside = ReadFile((dir / "outside").string());
  EXPECT_EQ(std::string(outside.begin(), outside.end()), "not the game's");
  EXPECT_TRUE(fs::is_symlink(dir / "data" / "screen.png"));

  // Removing a link leaves its target alone. The same path is then free for an ordinary file,
  // which shows that the link was the reason for the refusal.
  fs::remove(dir / "data" / "screen.png");
  ASSERT_TRUE(ScreenCapture::CaptureScreenshot((dir / "data" / "screen.png").string()));
  std::vector<uint8_t> png = ReadFile((dir / "data" / "screen.png").string());
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "data"), fs::directory_iterator()), 1);  // no temporary left
  fs::remove_all(dir);
}

// The game itself: a headless run keeps the frame at the given time as a PNG of the given size.
TEST(GameScreenshot, HeadlessRunWritesThePngOfTheRequestedSize) {
  std::string dir = ::testing::TempDir() + "frostwake_shot_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  std::string png = dir + "/shot.png";
  const testsupport::RunResult run =
      testsupport::Run({FROSTWAKE_BINARY, "--headless", "--data-dir", dir, "--screenshot", png, "--screenshot-at",
                        "0.2", "--size", "200x100"});
  // All three signs are needed to skip: exit status 1, no file and the window message. Any other
  // failure goes on to fail the test.
  if (run.status == 1 && !std::filesystem::exists(png) && run.output.find("cannot open a window") != std::string::npos)
    GTEST_SKIP() << run.output;
  ASSERT_EQ(run.status, 0);
  DecodedPng file = Decode(ReadFile(png));
  EXPECT_EQ(file.width, 200);
  EXPECT_EQ(file.height, 100);

  // A run that stops before the screenshot's time fails and writes nothing.
  std::string late = dir + "/late.png";
  // The screenshot is due at 5 seconds but the run ends at 0.5, so its moment never comes.
  EXPECT_EQ(testsupport::Run({FROSTWAKE_BINARY, "--headless", "--data-dir", dir, "--screenshot", late,
                              "--screenshot-at", "5", "--max-seconds", "0.5"})
                .status,
            1);
  EXPECT_FALSE(std::filesystem::exists(late));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fw::test
