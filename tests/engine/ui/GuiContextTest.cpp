// The immediate-mode GUI: hot and active items, what makes a click, the keyboard focus's order, ids
// made from labels, the choices a Cycle steps through, the layout options' sizes, and the keys a panel
// takes from the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Font.h"
#include "engine/ui/GuiContext.h"
#include "support/EngineState.h"

namespace fw {
namespace {

// Drives a GuiContext with made-up input, frame by frame, and checks what it reports. A frame runs
// from BeginFrame through the widget calls to EndFrame, and the widgets answer within it. Hot,
// active and focused items are carried in the context from one frame to the next, so most tests
// are short sequences whose order matters. An item's rect is known only once it has been drawn, so
// a first frame lays the items out and later frames aim the pointer at their centres. The last two
// tests turn to state held outside a context: the engine's keys and the current context.
constexpr Vector2 kScreen{800, 600};

// Two buttons, one under the other, at the top left of the screen; the pointer away from both.
class GuiContextTest : public ::testing::Test {
 protected:
  // Key state, taken keys and the current context are reached through statics and would outlast a
  // test, so the reset runs on both sides of each one.
  void SetUp() override { testsupport::ResetEngineState(); }
  void TearDown() override { testsupport::ResetEngineState(); }

  struct Clicks {
    bool a = false, b = false;
  };
  // One frame of the two buttons with this input; where each button was drawn.
  Clicks Frame(const GuiInput& in) {
    Clicks c;
    gui.BeginFrame(in, kScreen);
    c.a = gui.Button("A");
    // lastRect speaks of the latest item only, so it has to be read before the next button is
    // drawn.
    rectA = gui.lastRect();
    c.b = gui.Button("B");
    rectB = gui.lastRect();
    gui.EndFrame();
    return c;
  }
  // Only the pointer fields are set; the navigation keys keep their defaults, so a frame built
  // from this tests the mouse alone.
  GuiInput At(Vector2 p, bool down) {
    GuiInput in;
    in.pointer = p;
    in.pointerDown = down;
    return in;
  }

  // Kept across Frame calls, since a press or the focus in one frame decides what the next one
  // does. Each test gets a new fixture and so a new context.
  GuiContext gui;
  Rect rectA, rectB;
  const Vector2 away{700, 20};
};

TEST_F(GuiContextTest, TheItemUnderThePointerIsHotAndTheOneItWentDownOnIsActiveUntilLetGo) {
  // Drawn only to fill rectA and rectB; before this frame their centres mean nothing.
  Frame(At(away, false));
  const Vector2 overA = rectA.center(), overB = rectB.center();
  Frame(At(overA, false));
  EXPECT_EQ(gui.hot(), gui.IdOf("A"));
  EXPECT_EQ(gui.active(), 0u);
  Frame(At(overA, true));
  EXPECT_EQ(gui.active(), gui.IdOf("A"));
  // Held and dragged onto B: A stays the one pressed, and B does not light up under it.
  Frame(At(overB, true));
  EXPECT_EQ(gui.active(), gui.IdOf("A"));
  // An id of 0 stands for no item, for hot as for active.
  EXPECT_EQ(gui.hot(), 0u);
  Frame(At(overB, false));
  // The release shows within its own frame: A is no longer active and B, under the pointer, is hot
  // at once.
  EXPECT_EQ(gui.active(), 0u);
  EXPECT_EQ(gui.hot(), gui.IdOf("B"));
}

TEST_F(GuiContextTest, AClickIsAPressAndAReleaseOverTheSameItem) {
  Frame(At(away, false));
  const Vector2 overA = rectA.center(), overB = rectB.center();
  struct Case {
    const char* what;
    // The first entry is where the press happens; any later ones are drags with the button still
    // down.
    std::vector<Vector2> held;  // where the pointer is on each frame it is held
    Vector2 releasedAt;
    bool clicksA;
  };
  const Case cases[] = {
      {"pressed and let go over A", {overA}, overA, true},
      {"held over A a while", {overA, overA, overA}, overA, true},
      {"pressed over A, let go over B", {overA}, overB, false},
      {"pressed over A, let go outside", {overA}, away, false},
      {"pressed outside, let go over A", {away}, overA, false},
      {"pressed over B, dragged onto A", {overB, overA}, overA, false},
      {"pressed over A, out and back", {overA, away, overA}, overA, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A frame with the pointer up, so that the first held frame counts as a new press in each
    // case.
    Frame(At(away, false));
    bool clicked = false;
    // Frame stands to the left of the || so that it runs for each position; the other way round, a
    // click seen early would skip the remaining frames.
    for (Vector2 p : c.held) clicked = Frame(At(p, true)).a || clicked;
    EXPECT_FALSE(clicked) << "a click waits for the release";
    const Clicks release = Frame(At(c.releasedAt, false));
    EXPECT_EQ(release.a, c.clicksA);
    // Holds for each case, also where the press or the release alone was over B.
    EXPECT_FALSE(release.b);
    EXPECT_FALSE(Frame(At(c.releasedAt, false)).a) << "one click, one frame";
  }
}

TEST_F(GuiContextTest, TheFocusGoesThroughTheItemsInTheOrderTheyCameAndReturnPressesIt) {
  GuiInput none;
  Frame(none);
  EXPECT_EQ(gui.focused(), gui.IdOf("A")) << "the first item takes the focus";
  struct Step {
    const char* key;
    GuiInput in;
    const char* focusAfter;
  };
  GuiInput tab, shiftTab, up, down;
  tab.next = true;
  shiftTab.previous = true;
  up.up = true;
  down.down = true;
  // The steps build on one another: from A the focus goes B, A, B, A, B and ends on A. Reordering
  // them changes what each should give.
  const Step steps[] = {{"Tab", tab, "B"}, {"Tab wraps", tab, "A"}, {"Shift+Tab wraps", shiftTab, "B"},
                        {"Up", up, "A"},   {"Down", down, "B"},     {"Down wraps", down, "A"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    Frame(s.in);
    EXPECT_EQ(gui.focused(), gui.IdOf(s.focusAfter));
  }
  GuiInput enter;
  enter.activate = true;
  // The steps left the focus on A; this moves it to B, so the activation that follows must press B
  // and not the first item.
  Frame(tab);
  const Clicks c = Frame(enter);
  EXPECT_FALSE(c.a);
  EXPECT_TRUE(c.b);

  // A click moves the focus to what was pressed.
  Frame(At(rectA.center(), true));
  Frame(At(rectA.center(), false));
  EXPECT_EQ(gui.focused(), gui.IdOf("A"));

  // The focused item gone: the focus goes to the first one there is.
  Frame(tab);
  // The next frame leaves B out, which proves something only if B holds the focus now.
  ASSERT_EQ(gui.focused(), gui.IdOf("B"));
  gui.BeginFrame(none, kScreen);
  gui.Button("C");
  gui.Button("A");
  gui.EndFrame();
  EXPECT_EQ(gui.focused(), gui.IdOf("C"));
  // The order is that of the last frame's calls: C before A, and B no longer in it.
  const std::vector<GuiId> order{gui.IdOf("C"), gui.IdOf("A")};
  EXPECT_EQ(gui.focusOrder(), order);
}

TEST_F(GuiContextTest, IdsComeFromTheWholeLabelInsideTheirScopeAndStayFromFrameToFrame) {
  EXPECT_EQ(gui.IdOf("Start"), gui.IdOf("Start"));
  // The part from ## on counts towards the id but is not shown, so two items can both read "Start"
  // and still be told apart.
  EXPECT_NE(gui.IdOf("Start##server"), gui.IdOf("Start##client"));
  EXPECT_EQ(GuiContext::Shown("Start##server"), "Start");
  EXPECT_EQ(GuiContext::Shown("Plain"), "Plain");
  const GuiId outside = gui.IdOf("Row");
  gui.PushId(1);
  const GuiId inOne = gui.IdOf("Row");
  gui.PopId();
  gui.PushId(2);
  const GuiId inTwo = gui.IdOf("Row");
  gui.PushId("inner");
  const GuiId nested = gui.IdOf("Row");
  gui.PopId();
  gui.PopId();
  EXPECT_NE(inOne, outside);
  EXPECT_NE(inOne, inTwo);
  EXPECT_NE(nested, inTwo);
  EXPECT_EQ(gui.IdOf("Row"), outside) << "popping the scopes brings the outer ids back";

  // Two buttons of the same text in two scopes: each keeps its own press across frames.
  auto frame = [&](const GuiInput& in, Rect* first, Rect* second) {
    bool clicked[2] = {};
    gui.BeginFrame(in, kScreen);
    for (int i = 0; i < 2; ++i) {
      // The scope has to surround the button and be popped before the next one: without it both
      // would be "Go" with the same id.
      gui.PushId(i);
      clicked[i] = gui.Button("Go");
      *(i == 0 ? first : second) = gui.lastRect();
      gui.PopId();
    }
    gui.EndFrame();
    return std::array<bool, 2>{clicked[0], clicked[1]};
  };
  Rect r0, r1;
  frame(At(away, false), &r0, &r1);
  frame(At(r1.center(), true), &r0, &r1);
  const std::array<bool, 2> released = frame(At(r1.center(), false), &r0, &r1);
  EXPECT_FALSE(released[0]);
  EXPECT_TRUE(released[1]);
}

TEST_F(GuiContextTest, ACycleStepsThroughItsChoicesWrappingOrStoppingAtTheEnds) {
  const std::array<std::string_view, 3> choices{"low", "mid", "high"};
  struct Case {
    const char* what;
    int start;
    bool wraps;
    // At most one of these is set in a case. The out-of-range cases set none, so there the
    // correction comes from Cycle itself.
    bool right, left, click;
    int after;
    bool changed;
  };
  const Case cases[] = {
      {"Right to the next", 0, true, true, false, false, 1, true},
      {"Left to the one before", 1, true, false, true, false, 0, true},
      {"a click to the next", 1, false, false, false, true, 2, true},
      {"Right past the last wraps", 2, true, true, false, false, 0, true},
      {"Left past the first wraps", 0, true, false, true, false, 2, true},
      {"Right past the last stays", 2, false, true, false, false, 2, false},
      {"Left past the first stays", 0, false, false, true, false, 0, false},
      {"a click on the last stays", 2, false, false, false, true, 2, false},
      {"an index above the choices comes to the last", 7, false, false, false, false, 2, true},
      {"an index below the choices comes to the first", -3, true, false, false, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new context for each case, so no focus or press carries over; its only item gets the focus
    // in the first frame.
    GuiContext g;
    // A frame to give it the focus, then one with the keys (or the press, then the release).
    int index = c.start;
    g.BeginFrame({}, kScreen);
    g.Cycle("Level", choices, index, c.wraps);
    const Rect r = g.lastRect();
    g.EndFrame();
    // The first frame may already have corrected the index: 7 becomes 2 there. Without setting it
    // back, the measured frame would find 2 and report no change.
    index = c.start;
    GuiInput in;
    in.right = c.right;
    in.left = c.left;
    if (c.click) {
      g.BeginFrame(At(r.center(), true), kScreen);
      g.Cycle("Level", choices, index, c.wraps);
      EXPECT_EQ(index, c.start) << "a click waits for the release";
      g.EndFrame();
      in = At(r.center(), false);
    }
    g.BeginFrame(in, kScreen);
    const bool changed = g.Cycle("Level", choices, index, c.wraps);
    g.EndFrame();
    EXPECT_EQ(index, c.after);
    EXPECT_EQ(changed, c.changed);
  }
  // Nothing to choose: the index is left alone.
  int index = 5;
  gui.BeginFrame({}, kScreen);
  // With no choices there is no range to bring the index into, so 5 stays and nothing is reported
  // as changed.
  EXPECT_FALSE(gui.Cycle("Empty", {}, index, true));
  gui.EndFrame();
  EXPECT_EQ(index, 5);
}

TEST_F(GuiContextTest, LayoutOptionsFixTheSizeOrBoundIt) {
  using O = GuiLayoutOption;
  const Vector2 natural{120, 30};
  struct Case {
    const char* what;
    std::vector<O> options;
    Vector2 size;
  };
  const Case cases[] = {
      {"none: the content's own", {}, natural},
      {"a width and a height", {O::Width(200), O::Height(50)}, {200, 50}},
      {"a fixed width is not bounded", {O::Width(300), O::MaxWidth(100)}, {300, 30}},
      {"a narrower maximum", {O::MaxWidth(80)}, {80, 30}},
      {"a wider minimum", {O::MinWidth(150)}, {150, 30}},
      {"bounds that hold it", {O::MinWidth(100), O::MaxWidth(130)}, natural},
      {"crossed bounds: the minimum", {O::MinWidth(160), O::MaxWidth(90)}, {160, 30}},
      {"heights", {O::MinHeight(40), O::MaxHeight(20)}, {120, 40}},
      {"a negative size is none", {O::Width(-5)}, {0, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fixed size wins over bounds. Otherwise the result is as if the maximum came first and the
    // minimum last: 120 with a maximum of 90 and a minimum of 160 goes to 90, then 160.
    EXPECT_EQ(GuiContext::ResolveSize(c.options, natural), c.size);
  }
  // An item laid out with them takes that size, and the next one goes below it.
  const O fixed[] = {O::Width(210), O::Height(44)};
  gui.BeginFrame({}, kScreen);
  gui.Box("content", fixed);
  const Rect box = gui.lastRect();
  gui.Label("below");
  const Rect below = gui.lastRect();
  gui.SameLine();
  gui.Label("beside");
  const Rect beside = gui.lastRect();
  gui.EndFrame();
  EXPECT_EQ(box.width, 210);
  EXPECT_EQ(box.height, 44);
  // y grows upwards, so yMax is an item's top edge and items further down have smaller y.
  EXPECT_EQ(box.yMax(), kScreen.y - gui.style.padding) << "from the top of the screen down";
  EXPECT_LT(below.yMax(), box.y);
  EXPECT_EQ(beside.yMax(), below.yMax());
  EXPECT_GT(beside.x, below.xMax());
}

TEST_F(GuiContextTest, APanelBacksItsItemsAndTheTextIsDrawnInsideThem) {
  Font* font = Font::Default();
  if (!font) GTEST_SKIP() << "no font";
  gui.SetFont(font);
  gui.BeginFrame({}, kScreen);
  // The point is the panel's top left corner and 300 its width. No height is given: it has to
  // follow from the items.
  gui.BeginPanel({20, 580}, 300);
  gui.Label("Places");
  gui.Button("Go");
  const Rect button = gui.lastRect();
  gui.EndPanel();
  gui.EndFrame();
  ASSERT_FALSE(gui.quads().empty());
  // The backing is the first quad, ahead of the items' own, so that they are drawn over it.
  const Rect backing = gui.quads().front().rect;
  EXPECT_EQ(backing.x, 20);
  EXPECT_EQ(backing.yMax(), 580);
  EXPECT_EQ(backing.width, 300);
  EXPECT_LT(backing.y, button.y) << "the backing reaches below its last item";
  int glyphs = 0;
  for (const UiQuad& q : gui.quads()) {
    // Quads without a texture are plain fills; those left are the glyphs, one for each letter.
    if (!q.texture) continue;
    ++glyphs;
    EXPECT_GE(q.rect.x, backing.x);
    EXPECT_LE(q.rect.xMax(), backing.xMax());
    EXPECT_GE(q.rect.y, backing.y);
    EXPECT_LE(q.rect.yMax(), backing.yMax());
  }
  EXPECT_EQ(glyphs, 8) << "P, l, a, c, e, s, G, o";
}

TEST_F(GuiContextTest, KeysAPanelTakesReachItAndNotTheGame) {
  InputDevice& hand = Input::scripted();
  auto frame = [] { Input::BeginFrame(1.0f / 30.0f); };
  Input::TakeKeys({kKeyReturn, kKeyRightArrow});
  hand.Press(kKeyReturn);
  hand.Press(kKeyRightArrow);
  hand.Press(kKeyD);
  frame();
  EXPECT_FALSE(Input::GetKeyDown(kKeyReturn));
  EXPECT_FALSE(Input::GetKey(kKeyRightArrow));
  EXPECT_TRUE(Input::GetKeyDown(kKeyD)) << "a key not taken still reaches the game";
  EXPECT_TRUE(Input::GetTakenKeyDown(kKeyReturn));
  EXPECT_TRUE(GuiInput::FromEngine().activate);
  EXPECT_TRUE(GuiInput::FromEngine().right);
  // D is let go so that the axis check concerns the right arrow, which is still held and still
  // taken.
  hand.Release(kKeyD);
  frame();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "a taken arrow does not steer";
  EXPECT_FALSE(Input::GetTakenKeyDown(kKeyReturn)) << "pressed once";
  EXPECT_TRUE(Input::GetTakenKey(kKeyReturn));
  // Given back while held: the game sees it held, but not pressed.
  Input::ReleaseTakenKeys();
  frame();
  EXPECT_TRUE(Input::GetKey(kKeyReturn));
  EXPECT_FALSE(Input::GetKeyDown(kKeyReturn));
  EXPECT_FALSE(Input::GetTakenKey(kKeyReturn));
  // The right arrow was never let go, so once given back it steers again without a new press.
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
}

TEST_F(GuiContextTest, TheCurrentContextIsForgottenWhenItGoes) {
  // The fixture's own context exists by now, so making one does not make it current; SetCurrent
  // does.
  EXPECT_EQ(GuiContext::Current(), nullptr);
  {
    // Lives only inside these braces: its destructor has to clear the current pointer, or that
    // would be left dangling.
    GuiContext made;
    GuiContext::SetCurrent(&made);
    EXPECT_EQ(GuiContext::Current(), &made);
  }
  EXPECT_EQ(GuiContext::Current(), nullptr);
}

}  // namespace
}  // namespace fw
