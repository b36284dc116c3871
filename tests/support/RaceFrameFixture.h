#pragma once
// A race drawn in a hidden window, for tests that look at the picture: the window at the size given,
// physics and the renderer on one game loop, the game's content and the source tree's tracks. Tests
// skip where there is no display. The player can wear a flat magenta that nothing else in a scene wears,
// so its pixels can be picked out of a frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/SkiVisTemplates.h"
#include "content/tracks/TrackLoader.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Material.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/race/GameRace.h"
#include "game/race/Loader.h"
#include "game/race/RaceSchedule.h"
#include "game/race/SpawnRacers.h"
#include "support/EngineState.h"
#include "support/RenderFixture.h"

namespace testsupport {

class RaceFrameFixture : public ::testing::Test {
 protected:
  RaceFrameFixture(int inWidth, int inHeight) : mWidth(inWidth), mHeight(inHeight) {}

  void SetUp() override {
    ResetEngineState();
    if (!mRender.Open(mWidth, mHeight)) GTEST_SKIP() << mRender.whyNot();
    fw::Physics::ResetSettings();
    fw::World::SetCurrent(&mWorld);
    mLoop.AddSubsystem(&mPhysics);
    mRender.AttachTo(mLoop);
    frostwake::TrackLoader::SetDirectory(fw::AssetFolder::SourceTreeFolder() + "/tracks");
    frostwake::RegisterContent();
  }

  void TearDown() override {
    if (!mRender.isOpen()) return;
    mWorld.DestroyAll();
    mLoop.Shutdown();
    mRender.Close();
    frostwake::TrackLoader::SetDirectory("");
    frostwake::GameRace::sLapCount = 0;
    frostwake::SpawnRacers::sIsTutorialAllowed = true;
    fw::Resources::Clear();
    fw::SceneManager::Clear();
    fw::Prefs::Reset();
    fw::Physics::ResetSettings();
    fw::World::SetCurrent(nullptr);
  }

  // A two-lap race on a track as the schedule hands it over, without its tutorial, run to inSeconds.
  void RunRace(const std::string& inTrack, float inSeconds) {
    frostwake::GameRace::sLapCount = 2;
    frostwake::GameRace::sIsGate = false;
    frostwake::SpawnRacers::sIsTutorialAllowed = false;
    frostwake::Loader::sTrackName = inTrack;
    fw::SceneManager::LoadSceneNow(mWorld, frostwake::RaceSchedule::kLoaderScene);
    RunUntil(inSeconds);
  }

  void RunUntil(float inSeconds) {
    while (fw::Time::time() < inSeconds && !fw::Application::quitRequested()) mLoop.Frame(1.0f / 30.0f);
  }

  // The player's paint becomes the flat marker; false when the paint is missing.
  static bool PaintPlayerWithMarker() {
    frostwake::VoMathEncryption::SetString("RacerBodyMat0", "Pink");
    auto* marker = fw::Resources::Load<fw::Material>(std::string(frostwake::SkiPaints::kMaterialFolder) + "Pink");
    if (!marker) return false;
    marker->SetColor(fw::Color(1.0f, 0.0f, 1.0f));
    marker->lit = false;
    return true;
  }

  static bool IsMarker(const fw::Color32& c) { return c.r > 150 && c.b > 150 && c.g < 40 && std::abs(c.r - c.b) < 30; }

  const int mWidth, mHeight;
  RenderFixture mRender;
  fw::World mWorld;
  fw::GameLoop mLoop{mWorld};
  fw::PhysicsWorld mPhysics;
};

}  // namespace testsupport
