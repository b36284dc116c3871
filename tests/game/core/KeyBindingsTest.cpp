/*
 * Checks that the steering and pause keys can be rebound, that clashes are refused with a readable
 * reason, and that the steering axis obeys the result. Bindings live in the preferences as key
 * codes. Bind writes them, Key reads them back, and Apply hands them to the input system, so a
 * steering check needs Apply before the key is pressed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Prefs.h"
#include "game/core/KeyBindings.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

using Action = KeyBindings::Action;

class KeyBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetEngineState(); }
  // Preferences and input are global, so a binding or held key left here would leak into the next
  // test.
  void TearDown() override {
    fw::Prefs::Reset();
    fw::Input::Reset();
  }
  // The keyboard axis after holding a key for a second.
  static float AxisHolding(int inKey) {
    // Drops the key held by an earlier call, which would otherwise still pull on the axis.
    fw::Input::Reset();
    KeyBindings::Apply();
    fw::Input::scripted().Press(inKey);
    // The axis needs time to reach its end, so 30 frames of 1/30 s pass before it is read.
    for (int i = 0; i < 30; ++i) fw::Input::BeginFrame(1.0f / 30.0f);
    return fw::Input::GetAxis("Horizontal");
  }
};

TEST_F(KeyBindingsTest, DefaultsAreAAndDAndEscapeAndBadStoredKeysReadAsThem) {
  EXPECT_EQ(KeyBindings::Key(Action::kSteerLeft), fw::kKeyA);
  EXPECT_EQ(KeyBindings::Key(Action::kSteerRight), fw::kKeyD);
  EXPECT_EQ(KeyBindings::Key(Action::kPause), fw::kKeyEscape);
  // Numbers the game never stores: no key, an arrow, a key without a name.
  for (int stored : {0, -5, static_cast<int>(fw::kKeyLeftArrow), static_cast<int>(fw::kKeyReturn), 100000}) {
    // Written past Bind, which would refuse some of these. Key has to judge the stored number on
    // each read.
    fw::Prefs::SetInt(KeyBindings::kSteerLeftKey, stored);
    EXPECT_EQ(KeyBindings::Key(Action::kSteerLeft), fw::kKeyA) << stored;
  }
}

// The rows run in order on one set of bindings, so a refusal depends on the rows above it. L is
// refused for the left because the row before the last J row's opposite, the fourth, gave it to
// the right.
TEST_F(KeyBindingsTest, BindStoresTheKeyOrSaysWhyNot) {
  struct Case {
    Action action;
    int key;
    std::string refusal;  // empty: bound
  };
  const Case cases[] = {
      {Action::kSteerLeft, 'j', ""},
      {Action::kSteerRight, 'j', "J already steers left"},
      {Action::kPause, 'j', "J already steers left"},
      {Action::kSteerRight, 'l', ""},
      {Action::kSteerLeft, 'l', "L already steers right"},
      {Action::kSteerLeft, fw::kKeyEscape, "Escape always pauses"},
      {Action::kPause, fw::kKeyLeftArrow, "Left arrow always steers"},
      {Action::kPause, fw::kKeyF12, "F12 takes screenshots"},
      {Action::kPause, fw::kKeyF11, "F11 switches fullscreen"},
      {Action::kSteerLeft, fw::kKeyF3, "F3 shows the debug overlay"},
      {Action::kPause, fw::kKeyReturn, "Return moves through the menus"},
      {Action::kPause, 'p', ""},
      {Action::kSteerLeft, 'p', "P already pauses"},
      // Binding a key to the action that has it already is no conflict.
      {Action::kSteerLeft, 'j', ""},
      {Action::kPause, fw::kKeyEscape, ""},
      {Action::kSteerLeft, fw::kKeySpace, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyBindings::Bind(c.action, c.key), c.refusal) << KeyBindings::KeyName(c.key);
  // Each action ends with its last accepted key: Space replaced J, L stayed from the fourth row,
  // and Escape replaced P.
  EXPECT_EQ(fw::Prefs::GetInt(KeyBindings::kSteerLeftKey), fw::kKeySpace);
  EXPECT_EQ(fw::Prefs::GetInt(KeyBindings::kSteerRightKey), 'l');
  EXPECT_EQ(fw::Prefs::GetInt(KeyBindings::kPauseKey), fw::kKeyEscape);
}

TEST_F(KeyBindingsTest, SteeringFollowsTheBoundKeysAndTheArrowsAlwaysSteer) {
  EXPECT_LT(AxisHolding(fw::kKeyA), -0.99f);
  EXPECT_GT(AxisHolding(fw::kKeyD), 0.99f);
  ASSERT_EQ(KeyBindings::Bind(Action::kSteerLeft, 'j'), "");
  ASSERT_EQ(KeyBindings::Bind(Action::kSteerRight, 'l'), "");
  EXPECT_LT(AxisHolding('j'), -0.99f);
  EXPECT_GT(AxisHolding('l'), 0.99f);
  // A replaced default no longer steers at all, hence exactly 0, while the arrows below keep
  // working beside the new keys.
  EXPECT_EQ(AxisHolding(fw::kKeyA), 0.0f);
  EXPECT_EQ(AxisHolding(fw::kKeyD), 0.0f);
  EXPECT_LT(AxisHolding(fw::kKeyLeftArrow), -0.99f);
  EXPECT_GT(AxisHolding(fw::kKeyRightArrow), 0.99f);
}

// Letter codes are lower case but show as capitals. A code with no name, such as a mouse button or
// 0, gives a question mark instead of an empty string.
TEST_F(KeyBindingsTest, KeysHaveNames) {
  struct Case {
    int key;
    const char* name;
  } cases[] = {{'a', "A"},
               {'z', "Z"},
               {'7', "7"},
               {',', ","},
               {fw::kKeySpace, "Space"},
               {fw::kKeyEscape, "Escape"},
               {fw::kKeyF5, "F5"},
               {fw::kKeyLeftShift, "Left Shift"},
               {fw::kKeyMouse0, "?"},
               {0, "?"}};
  for (const Case& c : cases) EXPECT_EQ(KeyBindings::KeyName(c.key), c.name) << c.key;
}

}  // namespace
}  // namespace frostwake
