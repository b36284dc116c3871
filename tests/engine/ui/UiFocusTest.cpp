// Clicks shorter than a frame, and the keyboard focus: Tab, the arrows and Return on the screen's buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiFocus.h"
#include "engine/ui/UiTestScene.h"

namespace fw {
namespace {

class UiFocusTest : public UiTest {
 protected:
  Button* AddButton(const char* name, Vector2 pos, GameObject* parent = nullptr, int priority = 0) {
    Image* image = AddImage(name, parent, {0.5f, 0.5f}, {200, 80}, pos);
    Button* b = image->gameObject()->AddComponent<Button>();
    b->focusPriority = priority;
    b->onClick.Add([this, name] { clicks.push_back(name); });
    return b;
  }
  // A key pressed and let go between two frames, as a quick typist or a gamepad does.
  void Tap(int key, bool shift = false) {
    if (shift) Input::scripted().Press(kKeyLeftShift);
    Input::scripted().Press(key);
    Input::scripted().Release(key);
    if (shift) Input::scripted().Release(kKeyLeftShift);
    Frame();
    Frame();
  }
  std::string Focused() {
    GameObject* g = UiSystem::focused();
    return g ? g->name() : "";
  }
  int HighlightQuads() {
    int n = 0;
    for (const UiQuad& q : UiSystem::CollectQuads())
      if (q.color.r == UiFocus::kHighlightColor.r && q.color.g == UiFocus::kHighlightColor.g &&
          q.color.b == UiFocus::kHighlightColor.b && !q.texture)
        ++n;
    return n;
  }
  std::vector<std::string> clicks;
};

TEST_F(UiFocusTest, AClickOrATapWithinOneFrameStillClicksTheButton) {
  AddButton("Play", {0, 0});
  Recorder* rec = UiSystem::HandlerAt({640, 360})->AddComponent<Recorder>();
  InputDevice& d = Input::scripted();
  d.pointer = {640, 360};
  d.PressButton(0);
  d.ReleaseButton(0);
  Frame();
  Frame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
  EXPECT_EQ(rec->log,
            (std::vector<std::string>{"enter -1 @640,360", "down -1 @640,360", "up -1 @640,360", "click -1 @640,360"}));
  Frame();  // the scripted pointer lets go of the button
  rec->log.clear();
  d.BeginTouch(2, {650, 350});
  d.EndTouch(2, {650, 350});
  Frame();
  Frame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Play"}));
  EXPECT_EQ(rec->log, (std::vector<std::string>{"enter 2 @650,350", "down 2 @650,350", "up 2 @650,350",
                                                "click 2 @650,350", "exit 2 @650,350"}));
}

TEST_F(UiFocusTest, TabStepsInHierarchyOrderAndArrowsGoToTheNearestButtonThatWay) {
  // Two rows of two, the lower right one a little out of line, and one below.
  AddButton("A", {-150, 150});
  AddButton("B", {150, 150});
  AddButton("C", {-150, 0});
  AddButton("D", {170, -8});
  AddButton("Bottom", {0, -200});
  Frame();
  EXPECT_EQ(Focused(), "A");
  std::vector<std::string> order;
  for (int i = 0; i < 5; ++i) {
    Tap(kKeyTab);
    order.push_back(Focused());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "D", "Bottom", "A"}));
  Tap(kKeyTab, true);
  EXPECT_EQ(Focused(), "Bottom");

  struct Step {
    int key;
    const char* to;
  } steps[] = {{kKeyUpArrow, "C"},   {kKeyRightArrow, "D"}, {kKeyUpArrow, "B"},        {kKeyRightArrow, "B"},
               {kKeyLeftArrow, "A"}, {kKeyDownArrow, "C"},  {kKeyDownArrow, "Bottom"}, {kKeyDownArrow, "Bottom"},
               {kKeyRightArrow, "D"}};  // nothing within 45 degrees: the nearest on that side
  for (const Step& s : steps) {
    Tap(s.key);
    EXPECT_EQ(Focused(), s.to) << "key " << s.key;
  }
  EXPECT_TRUE(clicks.empty()) << "moving the focus presses nothing";
}

TEST_F(UiFocusTest, ReturnPressesThePriorityButtonThroughThePointerPath) {
  AddButton("Back", {-300, 0});
  Button* next = AddButton("Next", {300, 0}, nullptr, 1);
  Recorder* rec = next->gameObject()->AddComponent<Recorder>();
  Frame();
  EXPECT_EQ(Focused(), "Next");
  EXPECT_EQ(HighlightQuads(), 0) << "no highlight until a key is used";

  Input::scripted().Press(kKeyReturn);
  Frame();
  EXPECT_TRUE(next->isPressed()) << "held down while the key is";
  EXPECT_TRUE(clicks.empty());
  Input::scripted().Release(kKeyReturn);
  Frame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Next"}));
  EXPECT_EQ(rec->log, (std::vector<std::string>{"enter -2 @940,360", "down -2 @940,360", "up -2 @940,360",
                                                "click -2 @940,360", "exit -2 @940,360"}));
  EXPECT_EQ(HighlightQuads(), 4);
  // The frame sits outside the button all round.
  std::vector<UiQuad> quads = UiSystem::CollectQuads();
  const Rect outer = quads[quads.size() - 4].rect;
  EXPECT_LT(outer.x, 840.0f);
  EXPECT_GT(outer.xMax(), 1040.0f);

  // Keypad Enter does the same; moving the mouse hides the highlight but keeps the focus.
  Tap(kKeyKeypadEnter);
  EXPECT_EQ(clicks.size(), 2u);
  Input::window().pointer = {10, 10};
  Frame();
  EXPECT_EQ(HighlightQuads(), 0);
  EXPECT_EQ(Focused(), "Next");
  // So does a finger landing.
  Tap(kKeyLeftArrow);
  EXPECT_EQ(HighlightQuads(), 4);
  Finger(1, {10, 10}, TouchPhase::kBegan);
  EXPECT_EQ(HighlightQuads(), 0);
}

TEST_F(UiFocusTest, HiddenDisabledAndNonInteractableButtonsAreSkippedAndReturnThenPressesNothing) {
  AddButton("Hidden", {-400, 0})->gameObject()->SetActive(false);
  AddButton("Dim", {-200, 0})->SetInteractable(false);
  AddButton("Off", {0, 0})->SetEnabled(false);
  Button* invisible = AddButton("Invisible", {200, 0});
  invisible->targetGraphic->SetEnabled(false);
  AddButton("Away", {2000, 0});  // off the screen
  Button* ok = AddButton("Ok", {400, 0});
  Frame();
  EXPECT_EQ(Focused(), "Ok");
  Tap(kKeyTab);
  Tap(kKeyLeftArrow);
  EXPECT_EQ(Focused(), "Ok");

  ok->SetInteractable(false);
  Recorder* rec = ok->gameObject()->AddComponent<Recorder>();
  Frame();
  EXPECT_EQ(UiSystem::focused(), nullptr);
  Tap(kKeyReturn);
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(rec->log.empty());
  EXPECT_EQ(HighlightQuads(), 0);
}

TEST_F(UiFocusTest, TheFocusStartsAgainWhenItsButtonGoesOrAnotherCanvasTakesOver) {
  AddButton("Play", {0, 100}, nullptr, 2);
  Button* options = AddButton("Options", {0, 0});
  Frame();
  Tap(kKeyDownArrow);
  EXPECT_EQ(Focused(), "Options");

  // A panel on a canvas above: its own main button, and Return presses that, not the screen below.
  GameObject* panel = GameObject::Create("Panel");
  panel->AddComponent<Canvas>()->sortingOrder = 3;
  panel->AddComponent<RectTransform>()->Stretch();
  AddButton("Cancel", {-150, -250}, panel);
  AddButton("Confirm", {150, -250}, panel, 1);
  Frame();
  EXPECT_EQ(Focused(), "Confirm");
  Tap(kKeyReturn);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Confirm"}));

  // Of canvases sorted alike, the later enabled is on top.
  GameObject* same = GameObject::Create("Same");
  same->AddComponent<Canvas>()->sortingOrder = 3;
  AddButton("Later", {0, 200}, same);
  Frame();
  EXPECT_EQ(Focused(), "Later");
  same->SetActive(false);

  // The panel goes: back on the screen's main button, not where the focus was before.
  panel->SetActive(false);
  Frame();
  EXPECT_EQ(Focused(), "Play");
  Tap(kKeyDownArrow);
  options->gameObject()->SetActive(false);
  Frame();
  EXPECT_EQ(Focused(), "Play");
  // A new screen: everything replaced.
  world.DestroyAll();
  GameObject* c = GameObject::Create("Canvas");
  canvas = c->AddComponent<Canvas>();
  AddButton("Start", {0, 0}, c);
  Frame();
  EXPECT_EQ(Focused(), "Start");
}

}  // namespace
}  // namespace fw
