/*
 * Loads small scenes that hold nothing but a music cue and follows the one music player through
 * them. The player outlives scene loads: a cue with the same clip leaves it running, and a cue
 * with another clip starts that one from the beginning. Headless runs and muted sound start no
 * music, so the fixture turns headless off before any scene is loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/SceneMusic.h"
#include "content/SoundTemplates.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/VoSound.h"
#include "game/fx/VoSoundMusic.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

// Two menu scenes and a track scene, each with its music cue, in a window run (not headless).
class SceneMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::Application::SetHeadless(false);
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&audio);
    RegisterSoundTemplates();
    for (const char* menu : {"Hub", "PreRace"})
      fw::SceneManager::Register(menu, [] { SceneMusic::Add(kMenuMusicPath); });
    fw::SceneManager::Register("Oval", [] { SceneMusic::Add(kRaceMusicPath); });
  }
  // Headless and mute are statics that outlast the fixture, so they are put back for the tests
  // that follow. The music player is destroyed with the world, since loading a scene does not
  // remove it.
  void TearDown() override {
    world.DestroyAll();
    fw::Application::SetHeadless(true);
    VoSound::sIsMute = false;
    fw::SceneManager::Clear();
    fw::World::SetCurrent(nullptr);
  }
  // Thirty frames are one second of play; a test that wants to see where a clip stands right after
  // the change passes 1.
  void Load(const char* inScene, int inFrames = 30) {
    ASSERT_TRUE(fw::SceneManager::LoadSceneNow(world, inScene));
    for (int i = 0; i < inFrames; ++i) loop.Frame(1.0f / 30.0f);
  }
  static const fw::AudioClip* Clip(const char* inPath) { return fw::Resources::Load<fw::AudioClip>(inPath); }

  fw::World world;
  fw::GameLoop loop{world};
  fw::AudioSystem audio;
};

TEST_F(SceneMusicTest, MenusShareOneUnbrokenLoopAndTheRaceHasItsOwn) {
  Load("Hub");
  VoSoundMusic* music = VoSoundMusic::sInstance;
  ASSERT_NE(music, nullptr);
  fw::AudioSource* source = music->source();
  EXPECT_EQ(source->clip(), Clip(kMenuMusicPath));
  EXPECT_TRUE(source->isPlaying());
  const float inHub = source->time();
  EXPECT_GT(inHub, 0.5f);

  // The next menu goes on with the same tune where it was.
  Load("PreRace", 1);
  ASSERT_EQ(VoSoundMusic::sInstance, music);
  EXPECT_EQ(source->clip(), Clip(kMenuMusicPath));
  // Later than in the hub, so the clip was not started again.
  EXPECT_GT(source->time(), inHub);

  Load("Oval", 1);
  ASSERT_EQ(VoSoundMusic::sInstance, music);
  EXPECT_EQ(source->clip(), Clip(kRaceMusicPath));
  EXPECT_TRUE(source->isPlaying());
  // One frame is about 0.03 s, so a time under 0.1 means the race's tune began at its start.
  EXPECT_LT(source->time(), 0.1f);

  Load("Hub", 1);
  EXPECT_EQ(source->clip(), Clip(kMenuMusicPath));
  EXPECT_TRUE(source->isPlaying());
  // Four loads have still made just one player.
  EXPECT_EQ(world.FindObjectsOfType<VoSoundMusic>().size(), 1u);
}

TEST_F(SceneMusicTest, HeadlessRunsAndMutedSoundsStartNoMusic) {
  fw::Application::SetHeadless(true);
  Load("Hub");
  EXPECT_EQ(VoSoundMusic::sInstance, nullptr);
  EXPECT_EQ(fw::GameObject::Find("/SceneMusic"), nullptr);  // the scene is as it always was
  // Finding the clip by its path does not make its sound data, and a headless run must not make it
  // either.
  EXPECT_FALSE(Clip(kMenuMusicPath)->isDataMade());

  fw::Application::SetHeadless(false);
  VoSound::sIsMute = true;
  Load("Hub");
  // Either outcome is silence: no player at all, or one that is not playing.
  EXPECT_TRUE(VoSoundMusic::sInstance == nullptr || !VoSoundMusic::sInstance->source()->isPlaying());
}

}  // namespace
}  // namespace frostwake
