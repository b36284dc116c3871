#include <gtest/gtest.h>

#include <vector>

#include "content/ResultsScreenFixture.h"
#include "content/ui/ButtonLook.h"
#include "content/ui/ButtonSheen.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFocus.h"

namespace frostwake {
namespace {

// The pre-race screen's buttons under a scripted mouse and keyboard: the look eases in, shows, and
// settles back to exactly the resting picture.
class MenuButtonLookTest : public testing::ScreensFixtureT<> {
 protected:
  void SetUp() override {
    ScreensFixtureT::SetUp();
    SeasonAt(3);
    Open("PreRace");
    button = Shown("NextButton");
    ASSERT_NE(button, nullptr);
    look = button->GetComponent<ui::ButtonLook>();
    sheen = button->GetComponent<ui::ButtonSheen>();
    ASSERT_NE(look, nullptr);
    ASSERT_NE(sheen, nullptr);
    rest = Quads();
  }
  std::vector<fw::UiQuad> Quads() {
    std::vector<fw::UiQuad> out;
    sheen->Populate(out);
    return out;
  }
  static bool Same(const std::vector<fw::UiQuad>& a, const std::vector<fw::UiQuad>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].rect.x != b[i].rect.x || a[i].rect.y != b[i].rect.y || a[i].rect.width != b[i].rect.width ||
          a[i].rect.height != b[i].rect.height || a[i].color.a != b[i].color.a)
        return false;
    return true;
  }
  // The window's pointer hovers; the scripted one presses where it stands.
  void MouseTo(fw::Vector2 inAt) {
    fw::Input::window().pointer = inAt;
    fw::Input::scripted().pointer = inAt;
    loop.Frame(1.0f / 30.0f);
  }
  fw::Vector2 Centre() const { return button->GetComponent<fw::RectTransform>()->screenRect().center(); }

  fw::GameObject* button = nullptr;
  ui::ButtonLook* look = nullptr;
  ui::ButtonSheen* sheen = nullptr;
  std::vector<fw::UiQuad> rest;
};

TEST_F(MenuButtonLookTest, HoverAndPressEaseInAndSettleBackToRest) {
  EXPECT_TRUE(look->settled());
  EXPECT_EQ(look->hover(), 0.0f);
  EXPECT_FALSE(rest.empty());  // the resting bevel

  MouseTo(Centre());
  // Eased, not snapped: part way after one frame, all the way soon after.
  EXPECT_GT(look->hover(), 0.0f);
  EXPECT_LT(look->hover(), 1.0f);
  Seconds(0.5);
  EXPECT_EQ(look->hover(), 1.0f);
  EXPECT_TRUE(look->settled());
  std::vector<fw::UiQuad> hovered = Quads();
  EXPECT_GT(hovered.size(), rest.size());  // the ring around it

  fw::Input::scripted().PressButton(0);
  Seconds(0.5);
  EXPECT_EQ(look->press(), 1.0f);
  EXPECT_FALSE(Same(Quads(), hovered));

  // Dragged off while held and let go away from it: no click, and the look goes back to rest.
  MouseTo({5, 5});
  fw::Input::scripted().ReleaseButton(0);
  Seconds(0.1);
  EXPECT_FALSE(look->settled());
  Seconds(0.6);
  EXPECT_TRUE(look->settled());
  EXPECT_EQ(look->hover(), 0.0f);
  EXPECT_EQ(look->press(), 0.0f);
  EXPECT_TRUE(Same(Quads(), rest));
  EXPECT_EQ(Scene(), "PreRace");  // the look changed nothing the button does
}

TEST_F(MenuButtonLookTest, TheKeyboardsFocusLightsItAndADisabledButtonStaysAtRest) {
  Key(fw::kKeyTab);
  Seconds(0.5);
  ASSERT_TRUE(fw::UiFocus::highlightShown());
  ui::ButtonLook* focused = fw::UiFocus::focused()->GetComponent<ui::ButtonLook>();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->hover(), 1.0f);

  // The mouse hides the focus highlight: the focused button eases back.
  MouseTo({5, 5});
  Seconds(0.6);
  EXPECT_EQ(focused->hover(), 0.0f);

  button->GetComponent<fw::Button>()->SetInteractable(false);
  MouseTo(Centre());
  Seconds(0.5);
  EXPECT_EQ(look->hover(), 0.0f);
  EXPECT_TRUE(look->settled());
}

}  // namespace
}  // namespace frostwake
