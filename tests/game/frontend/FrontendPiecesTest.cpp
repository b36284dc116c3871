// The small screen components: platform switches, the safe-area fitting, swipes, share text.
#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/Log.h"
#include "engine/ui/Canvas.h"
#include "game/core/VoInputKey.h"
#include "game/frontend/CanvasHelper.h"
#include "game/frontend/HubFixture.h"
#include "game/frontend/VoButtonMoreGames.h"
#include "game/frontend/VoButtonShare.h"
#include "game/frontend/VoButtonSwipe.h"
#include "game/frontend/VoPlatformExit.h"
#include "game/frontend/VoPlatformSetActive.h"

namespace frostwake {
namespace {

using fw::RuntimePlatform;

// With kPlatform the object takes mIsActive on the named platform and the opposite elsewhere;
// kNotPlatform swaps the two. For example, kPlatform with iOS and false gives false on iOS but
// true on the desktop.
TEST(VoPlatformSetActiveTable, ActiveStateByPlatform) {
  const struct {
    VoPlatformSetActive::Type type;
    RuntimePlatform named;
    bool isActive;
    RuntimePlatform running;
    bool expected;
  } cases[] = {
      {VoPlatformSetActive::kNotPlatform, RuntimePlatform::kAndroid, true, RuntimePlatform::kAndroid, false},
      {VoPlatformSetActive::kNotPlatform, RuntimePlatform::kAndroid, true, RuntimePlatform::kDesktop, true},
      {VoPlatformSetActive::kNotPlatform, RuntimePlatform::kAndroid, true, RuntimePlatform::kIos, true},
      {VoPlatformSetActive::kPlatform, RuntimePlatform::kAndroid, true, RuntimePlatform::kAndroid, true},
      {VoPlatformSetActive::kPlatform, RuntimePlatform::kAndroid, true, RuntimePlatform::kIos, false},
      {VoPlatformSetActive::kPlatform, RuntimePlatform::kIos, false, RuntimePlatform::kIos, false},
      {VoPlatformSetActive::kPlatform, RuntimePlatform::kIos, false, RuntimePlatform::kDesktop, true},
  };
  for (const auto& c : cases) {
    // Needs no world or object, as WantedActive gets the running platform as an argument.
    VoPlatformSetActive s;
    s.mType = c.type;
    s.mPlatform = c.named;
    s.mIsActive = c.isActive;
    EXPECT_EQ(s.WantedActive(c.running), c.expected);
  }
}

class FrontendPiecesTest : public hubtest::HubFixture {
 protected:
  void TearDown() override {
    // The helper's events and orientation and the safe area are static, so they would outlast the
    // test's canvases.
    CanvasHelper::ResetShared();
    fw::SafeArea::Reset();
    HubFixture::TearDown();
  }
};

TEST_F(FrontendPiecesTest, SetActiveSwitchesItsObjectAtCreation) {
  // By default: shown on Android, hidden elsewhere.
  fw::GameObject* g = fw::GameObject::Create("Android only");
  g->AddComponent<VoPlatformSetActive>();
  EXPECT_FALSE(g->activeSelf());
  // Set before the component is added, since the component decides at creation and no frame runs
  // here.
  fw::Application::SetPlatform(RuntimePlatform::kAndroid);
  fw::GameObject* h = fw::GameObject::Create("Android only");
  h->AddComponent<VoPlatformSetActive>();
  EXPECT_TRUE(h->activeSelf());
}

TEST_F(FrontendPiecesTest, PlatformExitQuitsOnAndroidOnly) {
  fw::GameObject::Create("Exit")->AddComponent<VoPlatformExit>();
  Tap(fw::kKeyEscape);
  EXPECT_FALSE(fw::Application::quitRequested());
  fw::Application::SetPlatform(RuntimePlatform::kAndroid);
  fw::GameObject::Create("Exit")->AddComponent<VoPlatformExit>();
  // Held without a release, so the quit can come only from the press. The base TearDown clears the
  // request.
  fw::Input::scripted().Press(fw::kKeyEscape);
  Frame();
  EXPECT_TRUE(fw::Application::quitRequested());  // on the press, not the release
}

// The pointers don't own anything; they are good until the world destroys its objects.
struct Fitted {
  fw::GameObject* canvas;
  fw::RectTransform* safe;
};

// A canvas with its helper, made as a scene makes it: the helper's creation call comes after its
// safe area is set.
Fitted MakeCanvas(fw::World& world, const char* name) {
  fw::World::BuildScope scope(world);
  fw::GameObject* canvas = fw::GameObject::Create(name);
  canvas->AddComponent<fw::Canvas>();
  canvas->AddComponent<fw::RectTransform>()->Stretch();
  fw::GameObject* safe = fw::GameObject::Create("Safe area", canvas);
  auto* rect = safe->AddComponent<fw::RectTransform>();
  rect->Stretch();
  // The transform is assigned before the scope closes. Without the scope the helper would be
  // created inside AddComponent, still without a safe area, and log an error.
  canvas->AddComponent<CanvasHelper>()->safeAreaTransform = rect;
  return {canvas, rect};
}

TEST_F(FrontendPiecesTest, CanvasHelperFitsTheSafeAreaAndRefitsOnlyWhenItsSizeChanges) {
  fw::Application::SetPlatform(RuntimePlatform::kAndroid);
  fw::Screen::SetSize(2340, 1080);
  fw::SafeArea::Set(fw::Rect(117, 0, 2106, 1080));
  Fitted a = MakeCanvas(world, "A"), b = MakeCanvas(world, "B");
  Frame();
  // The anchors are the safe area as fractions of the screen: left 117 / 2340 = 0.05, right (117 +
  // 2106) / 2340 = 0.95, top 1080 / 1080 = 1.
  EXPECT_NEAR(a.safe->anchorMin.x, 0.05f, 1e-5f);
  EXPECT_NEAR(a.safe->anchorMax.x, 0.95f, 1e-5f);
  EXPECT_NEAR(b.safe->anchorMax.y, 1.0f, 1e-5f);

  // Turned the other way round with the notch now on the right: the same size, no refit.
  int turns = 0;
  // The event is shared by all helpers. Two canvases are alive, yet a turn must count once, not
  // once per canvas.
  CanvasHelper::onOrientationChange().Add(a.canvas, [&] { ++turns; });
  CanvasHelper::SetOrientation(CanvasHelper::Orientation::kLandscapeRight);
  fw::SafeArea::Set(fw::Rect(0, 0, 2106, 1080));
  Frame();
  EXPECT_EQ(turns, 1);
  EXPECT_TRUE(CanvasHelper::IsLandscape);
  // Still the old 0.05, although the new area starts at 0: the helper compares sizes, not
  // positions, and 2106 by 1080 is unchanged.
  EXPECT_NEAR(b.safe->anchorMin.x, 0.05f, 1e-5f);
  // Upright, with a new safe area size: every canvas fits again.
  CanvasHelper::SetOrientation(CanvasHelper::Orientation::kPortrait);
  fw::Screen::SetSize(1080, 2340);
  // The width and height both differ from before, so the refit runs: left becomes 0 / 1080 and the
  // bottom 100 / 2340.
  fw::SafeArea::Set(fw::Rect(0, 100, 1080, 2140));
  Frame();
  EXPECT_EQ(turns, 2);
  EXPECT_FALSE(CanvasHelper::IsLandscape);
  EXPECT_NEAR(b.safe->anchorMin.x, 0.0f, 1e-5f);
  EXPECT_NEAR(b.safe->anchorMin.y, 100.0f / 2340.0f, 1e-5f);
}

TEST_F(FrontendPiecesTest, CanvasHelperWithoutSafeAreaSaysSoAndDesktopWatchesResizes) {
  // Added without a BuildScope, so creation runs before a safe area could be assigned.
  fw::GameObject::Create("Bare")->AddComponent<CanvasHelper>();
  EXPECT_TRUE(fw::LogCapture::Contains("CanvasHelper: SafeAreaTransform not found! assign it in the inspector."));
  CanvasHelper::ResetShared();
  Fitted a = MakeCanvas(world, "A");
  int resizes = 0;
  CanvasHelper::onResolutionChange().Add(a.canvas, [&] { ++resizes; });
  Frame();
  EXPECT_EQ(resizes, 0);
  fw::Screen::SetSize(800, 1000);
  Frame();
  Frame();
  // Two frames ran after the one resize, so the new size must be remembered once it is reported.
  // 800 by 1000 is taller than wide, hence not landscape.
  EXPECT_EQ(resizes, 1);
  EXPECT_FALSE(CanvasHelper::IsLandscape);
}

TEST_F(FrontendPiecesTest, SwipeReportsTheMoveAndAStillSampleAsNothing) {
  fw::GameObject* g = fw::GameObject::Create("Body");
  g->AddComponent<fw::RectTransform>();
  auto* events = g->AddComponent<VoButtonEvents>();
  auto* swipe = g->AddComponent<VoButtonSwipe>();
  std::vector<std::pair<fw::Vector2, float>> seen;
  swipe->HandleSwipe.Add(g, [&](fw::Vector2 d, float dist) { seen.push_back({d, dist}); });
  fw::PointerEventData e;
  e.position = {100, 100};
  events->OnPointerDown(e);
  // Events enter through VoButtonEvents and come out of the swipe's HandleSwipe. The pointer
  // hasn't moved since the press, and a direction from a zero length would divide by zero, so a
  // zero vector is expected.
  events->OnDrag(e);
  e.position = {130, 140};
  events->OnDrag(e);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, fw::Vector2(0, 0));
  EXPECT_EQ(seen[0].second, 0.0f);
  // No camera: screen units.
  EXPECT_FLOAT_EQ(seen[1].second, 50.0f);
  EXPECT_NEAR(seen[1].first.x, 0.6f, 1e-5f);
  EXPECT_NEAR(seen[1].first.y, 0.8f, 1e-5f);
}

TEST(VoButtonShareText, MessageSubjectAndAddress) {
  VoButtonShare share;
  share.mGameName = "My Game";
  share.mAndroidID = "com.example.game";
  // The tag is the game's name in lower case without its space; the subject below keeps the name
  // as it is.
  EXPECT_EQ(share.Message(120), "I scored 120! #mygame");
  EXPECT_EQ(share.Subject(), "My Game!!!");
  // The store page on the phones; on the desktop only a link that was set.
  fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);
  EXPECT_EQ(share.URL(), "https://play.google.com/store/apps/details?id=com.example.game");
  fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
  EXPECT_EQ(share.URL(), "");
  fw::Prefs::SetString(VoButtonShare::kDesktopLinkKey, "https://frostwake.example/");
  EXPECT_EQ(share.URL(), "https://frostwake.example/");
  // This test has no fixture to clean up, so it empties the store itself, as it put the platform
  // back above.
  fw::Prefs::Reset();
  EXPECT_EQ(VoButtonMoreGames::StoreSearchAddress(), "market://search?q=pub:Vorlund");
}

}  // namespace
}  // namespace frostwake
