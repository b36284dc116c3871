// The focus highlight as the renderer draws it: a bright frame just outside the focused button.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/RenderTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiSystem.h"

namespace fw::test {
namespace {

// Runs the UI and input subsystems in the render scene's loop, so a scripted key press reaches the
// focus during a frame.
class FocusHighlight : public RenderScene {
 protected:
  void SetUp() override {
    RenderScene::SetUp();
    // With no window open nothing is added to the loop; TearDown makes the same check before it
    // removes the two.
    if (!render.isOpen()) return;
    Input::Reset();
    loop.AddSubsystem(&input);
    loop.AddSubsystem(&ui);
  }
  void TearDown() override {
    // The loop was given pointers to members of this fixture, so they come out, last added first,
    // before the base tears down.
    if (render.isOpen()) {
      loop.RemoveSubsystem(&ui);
      loop.RemoveSubsystem(&input);
    }
    Input::Reset();
    RenderScene::TearDown();
  }
  InputSystem input;
  UiSystem ui;
};

TEST_F(FocusHighlight, ShowsAroundTheFocusedButtonOnceAKeyIsUsed) {
  AddCamera({0, 0, -5})->backgroundColor = Color(0, 0, 0, 1);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>()->Stretch();
  GameObject* b = GameObject::Create("Button", canvas);
  b->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {400, 300});
  b->AddComponent<Image>()->color = Color(0.1f, 0.2f, 0.6f, 1);
  b->AddComponent<Button>();

  Frame();
  const Rect r = UiPlacement(*b).rect;
  // Half the highlight's width past the gap beyond the right edge: the middle of the frame's right
  // side.
  const int x = static_cast<int>(r.xMax() + UiFocus::kHighlightGap + UiFocus::kHighlightWidth * 0.5f);
  const int y = static_cast<int>(r.center().y);
  // The same pixel is background before the key, so the later match can come from the highlight
  // alone.
  EXPECT_TRUE(Near(Frame()->GetPixel32(x, y), Color(0, 0, 0, 1)));
  Input::scripted().Press(kKeyTab);
  Texture2DPtr shot = Frame();
  EXPECT_TRUE(Near(shot->GetPixel32(x, y), UiFocus::kHighlightColor));
  EXPECT_TRUE(Near(shot->GetPixel32(static_cast<int>(r.center().x), y), Color(0.1f, 0.2f, 0.6f, 1)))
      << "the button itself is not covered";
}

}  // namespace
}  // namespace fw::test
