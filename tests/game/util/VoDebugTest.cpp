/*
 * Checks the debug helpers by what they leave behind: text in the log capture, segments in the
 * DebugLines list, and rectangles and click results in a GUI context. The line list and its
 * current colour are shared by every test in the program, so the fixture puts both back to a known
 * state first, and a test that counts a second drawing clears the list in between. The GUI test
 * makes its own context current and takes it away again at the end.
 */
#include <gtest/gtest.h>

#include "engine/render/DebugLines.h"
#include "engine/scene/Log.h"
#include "game/util/VoDebug.h"
#include "game/util/VoUtilTime.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

using fw::Color;
using fw::DebugLines;
using fw::Vector3;

class VoDebugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Segments left over from an earlier test would upset the exact counts below, and a leftover
    // colour would break the checks that drawing ends on white.
    DebugLines::Clear();
    DebugLines::SetColor(Color::white());
    testsupport::ResetEngineState();
  }
};

TEST_F(VoDebugTest, LogJoinsDefaultTexts) {
  VoDebug::Log("a", 1, 2.5f);
  EXPECT_TRUE(fw::LogCapture::Contains("a  |  1  |  2.5"));
  VoDebug::Log(std::vector<std::string>{});
  // An empty list still logs one line with empty text; the assert keeps back() from being called
  // on an empty log.
  ASSERT_FALSE(fw::LogCapture::Lines().empty());
  EXPECT_EQ(fw::LogCapture::Lines().back().text, "");
  // Numbers come out in short form: 0.1f without its binary tail, and 1e8f in exponent form with a
  // capital E and a two-digit exponent.
  VoDebug::Log(true, 0.1f, 1e8f);
  EXPECT_TRUE(fw::LogCapture::Contains("True  |  0.1  |  1E+08"));
  VoUtilTime::Log(VoUtilTime(1, 2, 3, 4, 5, 6));
  // The labels H and T each appear twice, so only position tells hour 1 from 5 and 4 from 6.
  EXPECT_TRUE(fw::LogCapture::Contains("H:1  |  M:2  |  S:3  |  T:4  |  H:5  |  T:6"));
}

TEST_F(VoDebugTest, CircleOfFourIsASquareAndColourReturnsToWhite) {
  VoDebug::DrawCircle({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 2.0f, Color::red(), 4);
  const auto& lines = DebugLines::lines();
  ASSERT_EQ(lines.size(), 4u);
  for (const auto& l : lines) {
    // Four points on a circle of radius 2 lie a quarter turn apart, so each chord is 2 * sqrt(2),
    // about 2.83.
    EXPECT_EQ(l.color, Color::red());
    EXPECT_NEAR((l.from - Vector3(1, 0, 0)).magnitude(), 2.0f, 1e-5f);
    EXPECT_NEAR((l.to - l.from).magnitude(), 2.0f * std::sqrt(2.0f), 1e-5f);
  }
  // The first point is the centre plus the radius along the second argument: (1, 0, 0) + 2 * (0,
  // 1, 0).
  EXPECT_EQ(lines.front().from, Vector3(1, 2, 0));
  EXPECT_EQ(lines.back().to, lines.front().from);  // closed
  EXPECT_EQ(DebugLines::color(), Color::white());
}

TEST_F(VoDebugTest, LocatorsAndArrows) {
  VoDebug::DrawLocator({0, 0, 0}, 1.0f);
  ASSERT_EQ(DebugLines::lines().size(), 6u);
  EXPECT_EQ(DebugLines::lines()[0].color, Color::green());
  EXPECT_EQ(DebugLines::lines()[0].to, Vector3(0, 1, 0));
  EXPECT_EQ(DebugLines::lines()[1].color, Color::red());
  EXPECT_EQ(DebugLines::lines()[2].color, Color::gray());
  DebugLines::Clear();
  VoDebug::DrawArrow(Vector3(0, 0, 0), Vector3(0, 0, 4), Vector3(0, 1, 0), 1.0f, Color::blue(), false);
  EXPECT_EQ(DebugLines::lines().size(), 3u);
  DebugLines::Clear();
  VoDebug::DrawArrow(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0), 2.0f, 3.0f, Color::blue(), true);
  ASSERT_EQ(DebugLines::lines().size(), 5u);
  // Given direction (0, 0, 1) and length 3, this overload's shaft ends at z = -3, on the opposite
  // side of the start.
  EXPECT_EQ(DebugLines::lines()[0].to, Vector3(0, 0, -3));
  EXPECT_NEAR((DebugLines::lines()[1].to).magnitude(), 4.0f, 1e-5f);  // head size applied twice
  EXPECT_EQ(DebugLines::color(), Color::white());
}

TEST_F(VoDebugTest, TrajectoryStepsAndItsPoint) {
  // 0.01 / 0.01666 truncates to zero steps, so nothing is drawn, not even the locator that was
  // asked for at time 0.
  VoDebug::DrawTrajectory({0, 0, 0}, {1, 0, 0}, 0.01f, {0, -10, 0}, Color::red(), true, 0.0f, Color::blue(), 1.0f);
  EXPECT_TRUE(DebugLines::lines().empty());
  VoDebug::DrawTrajectory({0, 0, 0}, {1, 0, 0}, 0.1f, {0, -10, 0}, Color::yellow(), true, 0.05f, Color::blue(), 1.0f);
  int path = 0, diamond = 0;
  for (const auto& l : DebugLines::lines()) {
    if (l.color == Color::yellow()) ++path;
    if (l.color == Color::blue()) ++diamond;
  }
  EXPECT_EQ(path, 6);     // int(0.1 / 0.01666)
  EXPECT_EQ(diamond, 4);  // one locator, drawn once
  // The 6 path segments plus a locator's 6; two of the locator's lines are neither yellow nor
  // blue, which is why the counts above add up to only 10.
  EXPECT_EQ(DebugLines::lines().size(), 12u);
  EXPECT_LT(DebugLines::lines().back().to.y, 0.0f);
}

TEST_F(VoDebugTest, LineListIsBoundedAndExpires) {
  // Goes ten past the cap. Only the bound is checked, not which lines give way.
  for (size_t i = 0; i < DebugLines::kMaxLines + 10; ++i) DebugLines::DrawLine({0, 0, 0}, {1, 0, 0});
  EXPECT_LE(DebugLines::lines().size(), DebugLines::kMaxLines);
  DebugLines::Clear();
  DebugLines::Add({0, 0, 0}, {1, 0, 0}, Color::red(), 2.0f);
  DebugLines::Add({0, 0, 0}, {1, 0, 0}, Color::red(), 0.0f);
  // Times are measured from the line's own start, so the clock's value does not matter. One second
  // on, the line lasting 0 is gone and the one lasting 2 remains; at three seconds that goes too.
  DebugLines::Expire(DebugLines::lines()[0].startTime + 1.0);
  EXPECT_EQ(DebugLines::lines().size(), 1u);
  DebugLines::Expire(DebugLines::lines()[0].startTime + 3.0);
  EXPECT_TRUE(DebugLines::lines().empty());
}

// The GUI shortcuts draw into the context a tool made current, at the size asked for.
TEST_F(VoDebugTest, GuiBoxAndButtonTakeTheirSizeAndTheButtonIsTrueOnlyInTheFrameOfItsClick) {
  // No context: nothing drawn, never clicked.
  VoDebug::GuiBox(100, 30, "state");
  EXPECT_FALSE(VoDebug::GuiButton(100, 30, "Go"));

  fw::GuiContext gui;
  fw::GuiContext::SetCurrent(&gui);
  const fw::Vector2 screen{640, 480};
  fw::Rect box, button;
  // Runs one whole GUI frame. lastRect() describes the latest control, so each rectangle has to be
  // read before the next control is laid out.
  auto frame = [&](fw::Vector2 pointer, bool down) {
    fw::GuiInput in;
    in.pointer = pointer;
    in.pointerDown = down;
    gui.BeginFrame(in, screen);
    VoDebug::GuiBox(180, 40, "state");
    box = gui.lastRect();
    const bool clicked = VoDebug::GuiButton(90, 28, "Go");
    button = gui.lastRect();
    gui.EndFrame();
    return clicked;
  };
  // This first frame also fills in button, whose centre the later frames use as the pointer
  // position.
  EXPECT_FALSE(frame({0, 0}, false));
  EXPECT_EQ(box.size(), fw::Vector2(180, 40));
  EXPECT_EQ(button.size(), fw::Vector2(90, 28));
  // The box is drawn first yet has the larger y, so y grows upwards here.
  EXPECT_LT(button.yMax(), box.y) << "laid out one under the other";
  EXPECT_FALSE(frame(button.center(), true));
  // Pressing alone is not a click; the release over the button is, and the next frame with the
  // pointer still up reports nothing.
  EXPECT_TRUE(frame(button.center(), false));
  EXPECT_FALSE(frame(button.center(), false));
  // gui is a local, so it must stop being current before it goes out of scope.
  fw::GuiContext::SetCurrent(nullptr);
}

TEST_F(VoDebugTest, GuiOptionsArrayIsACopyOfItsOptions) {
  using O = fw::GuiLayoutOption;
  std::vector<O> options{O::Width(120), O::MaxHeight(30), O::MinWidth(40)};
  std::vector<O> copy = VoDebug::GuiOptionsArray(options);
  EXPECT_EQ(copy, options);
  options[0] = O::Height(5);
  EXPECT_EQ(copy[0], O::Width(120)) << "a copy, not a view";
  EXPECT_TRUE(VoDebug::GuiOptionsArray({}).empty());
}

}  // namespace
}  // namespace frostwake
