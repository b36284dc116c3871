/*
 * Checks the hub's options panel, first the stepping and printing of a value as plain functions,
 * then the panel in a built hub scene. The fixture puts HubButtons, whose handler opens the panel,
 * and HubOptions, whose handler closes it, on the same root once the hub exists. Cases act through
 * handlers, key taps or a pointer click, then read the outcome from the stats, from the labels and
 * buttons, and from fw::Prefs. These are checked apart because a stat can change without being
 * stored yet.
 */
#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "engine/scene/Log.h"
#include "game/frontend/HubButtons.h"
#include "game/frontend/HubFixture.h"
#include "game/frontend/HubOptions.h"

namespace frostwake {
namespace {

TEST(HubOptionsValues, StepsClampAndRoundToOneDecimal) {
  const struct {
    float value, delta, expected;
  } cases[] = {{0.0f, -0.1f, 0.0f}, {1.0f, 0.1f, 1.0f}, {0.7f, 0.1f, 0.8f}, {0.5f, -0.1f, 0.4f}, {0.95f, 0.1f, 1.0f}};
  // The compare is exact, so Step has to return the very float nearest to the tenth. 0.95 + 0.1
  // passes the upper end and is held at 1.0.
  for (const auto& c : cases) EXPECT_EQ(HubOptions::Step(c.value, c.delta), c.expected) << c.value << " " << c.delta;
  // Ten steps up and ten down land exactly on the ends: no drift.
  float v = 0.0f;
  for (int i = 0; i < 10; ++i) v = HubOptions::Step(v, 0.1f);
  EXPECT_EQ(v, 1.0f);
  // The clamp can hide an overshoot at 1.0, but 0.3 lies between the ends, so an exact match here
  // rests on the rounding done in each step.
  for (int i = 0; i < 7; ++i) v = HubOptions::Step(v, -0.1f);
  EXPECT_EQ(v, 0.3f);
}

TEST(HubOptionsValues, TextHasOneDecimal) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{0.5f, "0.5"}, {1.0f, "1.0"}, {0.0f, "0.0"}, {0.8f, "0.8"}, {0.3f, "0.3"}};
  for (const auto& c : cases) EXPECT_EQ(HubOptions::ValueText(c.value), c.text);
}

class HubOptionsTest : public hubtest::HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    // Set before the hub is built and the components are added, so code that runs on creation
    // already sees Android.
    fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);
    BuildHub();
    buttons = root->AddComponent<HubButtons>();
    options = root->AddComponent<HubOptions>();
    stats = VoStats::Instance();
  }
  HubButtons* buttons = nullptr;
  HubOptions* options = nullptr;
  VoStats* stats = nullptr;
};

TEST_F(HubOptionsTest, OpensWithTheStoredValuesShown) {
  // The panel starts hidden, yet its labels are already filled: TextAt and Find reach into it
  // while it is not shown.
  EXPECT_FALSE(Shown("Options"));
  EXPECT_EQ(TextAt("Options/Touch/Value"), "0.5");
  EXPECT_EQ(TextAt("Options/Tilt/Value"), "0.5");
  // Touch steering chosen: its button is the live one.
  EXPECT_TRUE(Find("Options/Touch/OnButton")->GetComponent<fw::Button>()->interactable());
  EXPECT_FALSE(Find("Options/Tilt/OnButton")->GetComponent<fw::Button>()->interactable());
}

TEST_F(HubOptionsTest, LoweringTouchAtZeroStaysAtZeroAndChoosesTouch) {
  // At 0.0 a step down cannot change the value, so the switch of IsTouch below comes from the
  // press itself and not from a changed number.
  stats->GetFloatStat("Touch")->SetStat(0.0f);
  stats->GetBoolStat("IsTouch")->SetStat(false);
  options->OnTouchDownButton();
  EXPECT_EQ(stats->GetFloatStat("Touch")->value(), 0.0f);
  EXPECT_EQ(TextAt("Options/Touch/Value"), "0.0");
  EXPECT_TRUE(stats->GetBoolStat("IsTouch")->value());
  // The choice is stored at once, and every other stat with it: the store never holds one without the other.
  EXPECT_EQ(fw::Prefs::GetInt("IsTouch", -1), 1);
  // The fallback is -1, which differs from the expected 0, so a match proves that the key was
  // written.
  EXPECT_EQ(fw::Prefs::GetFloat("Touch", -1.0f), 0.0f);
}

TEST_F(HubOptionsTest, RaisingTiltChoosesTiltAndRaisingAtOneStaysAtOne) {
  stats->GetFloatStat("Tilt")->SetStat(0.9f);
  options->OnTiltUpButton();
  EXPECT_EQ(TextAt("Options/Tilt/Value"), "1.0");
  // The first press goes from 0.9 to 1.0. The second would reach 1.1 and is held at 1.0.
  options->OnTiltUpButton();
  EXPECT_EQ(stats->GetFloatStat("Tilt")->value(), 1.0f);
  EXPECT_FALSE(stats->GetBoolStat("IsTouch")->value());
  EXPECT_EQ(fw::Prefs::GetInt("IsTouch", -1), 0);
  EXPECT_FALSE(Find("Options/Touch/OnButton")->GetComponent<fw::Button>()->interactable());
  EXPECT_TRUE(Find("Options/Tilt/OnButton")->GetComponent<fw::Button>()->interactable());
}

TEST_F(HubOptionsTest, ChoosingBySteeringButtonsIsNotStoredAtOnce) {
  options->OnTiltOnButton();
  EXPECT_FALSE(stats->GetBoolStat("IsTouch")->value());
  // HasKey tells an untouched store from a stored false, which reading with a default of 0 could
  // not do.
  EXPECT_FALSE(fw::Prefs::HasKey("IsTouch"));
  options->OnTouchOnButton();
  EXPECT_TRUE(stats->GetBoolStat("IsTouch")->value());
}

TEST_F(HubOptionsTest, ClosingLeavesShareAndLeaderboardHidden) {
  std::vector<bool> seen;
  hub->HandleOptions.Add(root, [&](bool on) { seen.push_back(on); });
  buttons->OnOptionsButton();
  EXPECT_TRUE(Shown("Options"));
  for (const char* b :
       {"NextButton", "OptionsButton", "BodyButton", "MoreGamesButton", "ShareButton", "LeaderboardButton"})
    EXPECT_FALSE(Shown(b)) << b;
  // Opening hid six buttons, but closing brings back four of them.
  options->OnCloseButton();
  EXPECT_FALSE(Shown("Options"));
  for (const char* b : {"NextButton", "OptionsButton", "BodyButton", "MoreGamesButton"}) EXPECT_TRUE(Shown(b)) << b;
  EXPECT_FALSE(Shown("ShareButton"));
  EXPECT_FALSE(Shown("LeaderboardButton"));
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(HubOptionsTest, BackKeyClosesAnOpenPanelAndQuitsOtherwise) {
  buttons->OnOptionsButton();
  Tap(fw::kKeyEscape);
  EXPECT_FALSE(Shown("Options"));
  EXPECT_TRUE(fw::LogCapture::Contains("Close Options"));
  EXPECT_FALSE(fw::Application::quitRequested());
  // The same key again: with the panel now closed it asks the application to quit.
  Tap(fw::kKeyEscape);
  EXPECT_TRUE(fw::Application::quitRequested());
  EXPECT_TRUE(fw::LogCapture::Contains("Quit"));
}

TEST_F(HubOptionsTest, ButtonsActOnTheDelayedClick) {
  // A click on Options: nothing yet, the panel a fifth of a second later.
  VoButtonEvents* events = Find("OptionsButton")->GetComponent<VoButtonEvents>();
  events->OnPointerClick(fw::PointerEventData{});
  Frame();
  EXPECT_FALSE(Shown("Options"));
  // 0.3 seconds leaves a margin over the 0.2 second delay, so the check does not depend on the
  // exact frame.
  Seconds(0.3f);
  EXPECT_TRUE(Shown("Options"));
}

}  // namespace
}  // namespace frostwake
