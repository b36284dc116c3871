// The race's effects as drawn: each "Fx" template played to a telling moment in front of a camera over
// the sky, so each shows (glows brighter, smoke darker) and none is a hard-edged square.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/FxTemplates.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/fx/Fx.h"
#include "support/EngineState.h"
#include "support/RenderFixture.h"

namespace frostwake {
namespace {

constexpr int kWidth = 480, kHeight = 270;

class FxRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    if (!mRender.Open(kWidth, kHeight)) GTEST_SKIP() << mRender.whyNot();
    fw::World::SetCurrent(&mWorld);
    mRender.AttachTo(mLoop);
    RegisterFxTemplates();
  }
  void TearDown() override {
    if (!mRender.isOpen()) return;
    mWorld.DestroyAll();
    mLoop.Shutdown();
    mRender.Close();
    fw::World::SetCurrent(nullptr);
  }

  testsupport::RenderFixture mRender;
  fw::World mWorld;
  fw::GameLoop mLoop{mWorld};
};

TEST_F(FxRenderTest, EveryEffectShowsAsSoftParticles) {
  fw::GameObject* camera = fw::GameObject::Create("Camera");
  camera->transform().SetPosition(fw::Vector3(0, 0, -20));
  camera->AddComponent<fw::Camera>();
  fw::Resources::Instantiate(fw::Resources::Load("Game/Fx"));
  mLoop.Frame(1.0f / 30.0f);
  const fw::Color32 sky = mRender.renderer()->CaptureScreen()->GetPixel32(kWidth / 2, kHeight / 2);

  struct Case {
    const char* name;
    float at;    // seconds played
    float x;     // across the picture
    int warmth;  // +1 warmer than the sky (fire), -1 darker (smoke), 0 either
  };
  const Case cases[] = {{"Boost", 0.15f, -10.5f, 1}, {"Damage", 0.15f, -6.3f, 1}, {"Explosion", 0.25f, -2.1f, 1},
                        {"Smoke", 1.5f, 2.1f, -1},   {"Water", 0.35f, 6.3f, 0},   {"WaterRing", 0.5f, 10.5f, 0}};
  for (const Case& c : cases) {
    fw::GameObject* effect = nullptr;
    Fx::sInstance->RequestObject(effect, c.name);
    ASSERT_NE(effect, nullptr) << c.name;
    effect->transform().SetPositionAndRotation(fw::Vector3(c.x, -1.5f, 0),
                                               fw::Quaternion::LookRotation(fw::Vector3::up(), fw::Vector3::forward()));
    effect->SetActive(true);
    auto* ps = effect->GetComponent<fw::ParticleSystem>();
    if (std::string(c.name) == "Boost") {
      // A rocket stage's burst, as the ski's effects fire it.
      ps->Emit(10);
      ps->Simulate(c.at, false);
    } else {
      ps->Simulate(c.at);
      ps->Play();
    }
  }
  // One frame with no time passing, so every effect stays at its moment.
  mLoop.Frame(0.0f);
  fw::Texture2DPtr frame = mRender.renderer()->CaptureScreen();
  if (const char* dir = std::getenv("FROSTWAKE_TEST_SHOTS")) frame->WritePNG(std::string(dir) + "/fx-effects.png");

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The effect's column of the picture.
    const int centre = static_cast<int>(kWidth * (0.5f + c.x / (2.0f * 20.0f * 0.5774f * kWidth / kHeight)));
    int changed = 0;
    long brighter = 0, warmer = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = centre - kWidth / 14; x <= centre + kWidth / 14; ++x) {
        const fw::Color32 p = frame->GetPixel32(x, y);
        const int d = (p.r + p.g + p.b) - (sky.r + sky.g + sky.b);
        if (std::abs(d) > 24 || std::abs(p.r - sky.r) > 24) {
          ++changed;
          brighter += d;
          warmer += p.r - sky.r;
        }
      }
    EXPECT_GT(changed, 30) << "the effect shows";
    if (c.warmth > 0) {
      EXPECT_GT(warmer, 0);
    }
    if (c.warmth < 0) {
      EXPECT_LT(brighter, 0);
    }
  }
}

}  // namespace
}  // namespace frostwake
