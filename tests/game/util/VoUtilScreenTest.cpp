// The screen chores: the headset's click and the phones' defaults.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/VoButtonEvents.h"
#include "game/util/VoUtil.h"

namespace frostwake {
namespace {

// Fixture with a current world and a 1280 by 720 screen under one stretched canvas; the members
// record which widgets were clicked and through which camera.
class VoUtilScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::Screen::SetSize(1280, 720);
    fw::World::SetCurrent(&world);
    canvas = fw::GameObject::Create("Canvas");
    canvas->AddComponent<fw::Canvas>();
    canvas->AddComponent<fw::RectTransform>()->Stretch();
  }
  void TearDown() override {
    // The objects go while their world is still current, then the pointer to it is cleared before
    // the member itself is destroyed.
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
    // Platform, frame rate and sleep flag are static and outlive a test, so what MobileDefaults
    // changed is put back here.
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    fw::Application::SetTargetFrameRate(-1);
    fw::Screen::SetSleepAllowed(true);
  }
  // A widget at an offset from the screen's middle, counting the clicks its VoButtonEvents hears.
  fw::GameObject* AddWidget(const char* name, fw::Vector2 offset, bool withEvents = true) {
    fw::GameObject* g = fw::GameObject::Create(name, canvas);
    // At 100 by 100, a widget moved 20 sideways still covers the screen's middle, while one moved
    // 300 does not.
    g->AddComponent<fw::RectTransform>()->Place({0.5f, 0.5f}, {100, 100}, offset);
    g->AddComponent<fw::Image>();
    if (withEvents)
      g->AddComponent<VoButtonEvents>()->HandlePointerClick.Add(&world, [this, name](const fw::PointerEventData& e) {
        clicked.push_back(name);
        cameras.push_back(e.pressEventCamera());
      });
    return g;
  }
  fw::Camera* AddCamera(const char* tag) {
    fw::GameObject* g = fw::GameObject::Create("Camera");
    g->SetTag(tag);
    // Off-centre and tilted, so a click that lands cannot depend on the camera facing the canvas.
    g->transform().SetPosition({3, 1, -5});
    g->transform().SetEulerAngles({20, 40, 0});
    return g->AddComponent<fw::Camera>();
  }

  fw::World world;
  fw::GameObject* canvas = nullptr;
  std::vector<const char*> clicked;
  std::vector<fw::Camera*> cameras;
};

TEST_F(VoUtilScreenTest, VRClickClicksEveryButtonAtTheMiddleOfTheView) {
  AddWidget("Back", {0, 0});
  AddWidget("Front", {20, 0});
  AddWidget("Plain", {-20, 0}, false);
  AddWidget("Aside", {300, 0});
  VoUtil::VRClick();
  EXPECT_TRUE(clicked.empty()) << "no camera, no click";

  fw::Camera* main = AddCamera("MainCamera");
  VoUtil::VRClick();
  // Front was added after Back and is clicked first. Plain covers the middle too but has no
  // VoButtonEvents, so it adds no entry and blocks nobody.
  EXPECT_EQ(clicked, (std::vector<const char*>{"Front", "Back"}));
  EXPECT_EQ(cameras, (std::vector<fw::Camera*>{main, main}));

  // A camera given is the one looked through, wherever it points.
  clicked.clear();
  cameras.clear();
  fw::Camera* other = AddCamera("Untagged");
  other->transform().SetEulerAngles({-60, 170, 0});
  VoUtil::VRClick(other);
  EXPECT_EQ(clicked.size(), 2u);
  EXPECT_EQ(cameras.front(), other);
}

TEST_F(VoUtilScreenTest, MobileDefaultsHoldThePhonesAtTheirRateAndLeaveTheDesktopsSetting) {
  const std::pair<fw::RuntimePlatform, int> cases[] = {
      {fw::RuntimePlatform::kDesktop, 144}, {fw::RuntimePlatform::kAndroid, 30}, {fw::RuntimePlatform::kIos, 30}};
  for (auto [platform, expected] : cases) {
    fw::Application::SetPlatform(platform);
    // Set again for each platform; otherwise the iOS case would start from the 30 that the Android
    // case left and prove nothing.
    fw::Application::SetTargetFrameRate(144);  // the player's own setting
    fw::Screen::SetSleepAllowed(true);
    VoUtil::MobileDefaults(30);
    EXPECT_EQ(fw::Application::targetFrameRate(), expected) << static_cast<int>(platform);
    // Sleep is switched off on the desktop too; only the frame rate depends on the platform.
    EXPECT_FALSE(fw::Screen::sleepAllowed());
  }
}

}  // namespace
}  // namespace frostwake
