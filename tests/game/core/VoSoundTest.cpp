/*
 * Checks two audio components against a real AudioSystem. VoSound collects the scene's
 * AudioSources at its creation and then plays, stops and tunes them by name, first turning a
 * definition's key into one of its source names; VoSoundMusic is a single player that loads its
 * clip by path. Sources have to exist before Manager() is called, or be handed over with
 * AddSource. The mute state is static and carries over from one manager to the next, so the
 * fixture clears it around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/VoSound.h"
#include "game/fx/VoSoundMusic.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

class VoSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    // A fixed seed repeats the same random picks on each run, so the loops over Resolve can't fail
    // now and then by chance.
    fw::Random::InitState(7);
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&audio);
    VoSound::sIsMute = false;
    clip = fw::AudioClip::Create("Clip", 22050, 1, 22050);  // 1 s
  }
  void TearDown() override {
    world.DestroyAll();
    VoSound::sIsMute = false;
    fw::World::SetCurrent(nullptr);
  }
  fw::AudioSource* Source(const std::string& name, bool loop = false) {
    auto* s = fw::GameObject::Create(name)->AddComponent<fw::AudioSource>();
    s->SetClip(clip.get());
    s->SetLoop(loop);
    return s;
  }
  // The scope closes on return and the creation call that gathers the sources runs then, so
  // callers get a manager that is ready to use.
  VoSound* Manager(std::vector<VoSound::RandomSourceDefinition> defs = {}) {
    fw::World::BuildScope scope(world);  // the scene's data is set before the manager's creation
    auto* sound = fw::GameObject::Create("Sound")->AddComponent<VoSound>();
    sound->mRandomSourceDefinitions = std::move(defs);
    return sound;
  }
  // Steps are 1/30 s, so 30 frames play the one-second clip to its end at pitch 1.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(1.0f / 30.0f);
  }

  fw::World world;
  fw::GameLoop loop{world};
  fw::AudioSystem audio;
  std::shared_ptr<fw::AudioClip> clip;
};

TEST_F(VoSoundTest, GathersTheSceneSourcesByName) {
  Source("Button");
  Source("Wind", true);
  VoSound* sound = Manager();
  EXPECT_EQ(VoSound::sInstance, sound);
  EXPECT_EQ(sound->SourceNames(), (std::vector<std::string>{"Button", "Wind"}));
  EXPECT_NE(sound->GetSource("Wind"), nullptr);
  EXPECT_EQ(sound->GetPlacement("Wind"), &sound->GetSource("Wind")->transform());
  EXPECT_EQ(sound->GetSource("Nope"), nullptr);
  EXPECT_EQ(sound->GetPlacement("Nope"), nullptr);

  // Made after the manager: invisible until added.
  auto* late = Source("Late");
  EXPECT_EQ(sound->GetSource("Late"), nullptr);
  sound->AddSource(late);
  EXPECT_EQ(sound->GetSource("Late"), late);

  fw::DestroyImmediate(sound->gameObject());
  EXPECT_EQ(VoSound::sInstance, nullptr);
}

// Each racer clones the engine: the copies ride on their own skis and play apart from the original.
TEST_F(VoSoundTest, ClonedSourceFollowsItsParentAndPlaysOnItsOwn) {
  auto* engine = Source("Engine", true);
  engine->SetVolume(0.5f);
  engine->SetSpatialBlend(1.0f);
  engine->SetMinDistance(10.0f);
  VoSound* sound = Manager();
  auto* ski = fw::GameObject::Create("Ski");
  ski->transform().SetPosition({5.0f, 0.0f, 0.0f});
  fw::AudioSource* copy = sound->CloneSource("Engine", *ski);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, engine);
  EXPECT_EQ(copy->clip(), engine->clip());
  EXPECT_TRUE(copy->loop());
  EXPECT_EQ(copy->volume(), 0.5f);
  EXPECT_EQ(copy->spatialBlend(), 1.0f);
  EXPECT_EQ(copy->minDistance(), 10.0f);
  EXPECT_EQ(copy->transform().position(), fw::Vector3(5.0f, 0.0f, 0.0f));
  ski->transform().SetPosition({9.0f, 1.0f, 2.0f});
  EXPECT_EQ(copy->transform().position(), fw::Vector3(9.0f, 1.0f, 2.0f));

  copy->SetPitch(1.4f);
  // The original must stay silent and keep pitch 1, which would fail if the two shared any playing
  // state.
  copy->Play();
  Frames(3);
  EXPECT_TRUE(copy->isPlaying());
  EXPECT_FALSE(engine->isPlaying());
  EXPECT_EQ(engine->pitch(), 1.0f);
  EXPECT_EQ(sound->GetSource("Engine"), engine);  // the name still names the original
  // GetSource gives the original for this name, not the clone, yet the general mute has to stop
  // the clone too.
  sound->Mute();
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ(sound->CloneSource("Nope", *ski), nullptr);
}

TEST_F(VoSoundTest, PlayingSourceIsNotRestartedButTakesPositionAndPitch) {
  auto* boost = Source("Boost");
  VoSound* sound = Manager();
  sound->Play("Boost");
  Frames(10);
  // Ten frames in, the time is above zero, so a restart by the next Play would show as a jump back
  // to the start.
  float at = boost->time();
  sound->Play("Boost", fw::Vector3(1, 2, 3), 1.5f);
  EXPECT_TRUE(boost->isPlaying());
  EXPECT_EQ(boost->time(), at);
  EXPECT_EQ(boost->pitch(), 1.5f);
  EXPECT_EQ(boost->transform().position(), fw::Vector3(1, 2, 3));
  // About 2/3 s of the clip is left; at pitch 1.5 that takes some 0.44 s, or 14 frames, so after
  // 30 the next Play meets a stopped source.
  Frames(30);
  EXPECT_FALSE(boost->isPlaying());
  sound->Play("Boost", 0.5f);
  EXPECT_TRUE(boost->isPlaying());
  EXPECT_EQ(boost->pitch(), 0.5f);
}

TEST_F(VoSoundTest, MuteSilencesUntilUnMuteAlsoInANewScene) {
  auto* wind = Source("Wind", true);
  VoSound* sound = Manager();
  sound->Play("Wind");
  sound->Mute();
  EXPECT_FALSE(wind->isPlaying());
  sound->Play("Wind");
  sound->Play("Wind", 2.0f);
  EXPECT_FALSE(wind->isPlaying());
  EXPECT_EQ(wind->pitch(), 1.0f);  // muted: nothing is touched

  // Stands for a scene change: wind and sound must not be used after it. The mute survives because
  // sIsMute belongs to the class, not to the manager.
  world.DestroySceneObjects();
  auto* button = Source("Button");
  VoSound* next = Manager();
  next->Play("Button");
  EXPECT_FALSE(button->isPlaying());
  next->UnMute();
  EXPECT_FALSE(button->isPlaying());  // nothing restarts by itself
  next->Play("Button");
  EXPECT_TRUE(button->isPlaying());
}

TEST_F(VoSoundTest, StopPauseAndPerSourceSettings) {
  auto* wind = Source("Wind", true);
  VoSound* sound = Manager();
  sound->mIsDebugLog = true;
  sound->Play("Wind");
  EXPECT_TRUE(fw::LogCapture::Contains("VoSound:Play:Wind"));
  sound->Pause("Wind");
  EXPECT_TRUE(wind->isPaused());
  // Resumed on the source itself, so that Stop acts on a playing source.
  wind->UnPause();
  sound->Stop("Wind");
  EXPECT_FALSE(wind->isPlaying());
  sound->SetVolume("Wind", 0.25f);
  sound->Pitch("Wind", 2.0f);
  // With a name, Mute sets that source's own flag; without one, as further down, it mutes the
  // manager as a whole, and Pause then reports sIsMute.
  sound->Mute("Wind");
  EXPECT_EQ(wind->volume(), 0.25f);
  EXPECT_EQ(wind->pitch(), 2.0f);
  EXPECT_TRUE(wind->mute());
  sound->UnMute("Wind");
  EXPECT_FALSE(wind->mute());

  // Unknown names change nothing and say so with the debug log on.
  sound->Pause("Nope");
  EXPECT_TRUE(fw::LogCapture::Contains("VoSound: AudioSource Nope Not Found"));
  sound->Stop("Nope");
  sound->Play("Nope");
  sound->Mute();
  sound->Pause("Wind");
  EXPECT_TRUE(fw::LogCapture::Contains("VoSound: sIsMute"));
}

TEST_F(VoSoundTest, NonRepeatableDefinitionAlternatesStrictly) {
  Source("RankUp");
  Source("RankDown");
  VoSound* sound = Manager({{false, "Rank", {"RankUp", "RankDown"}}});
  std::string last = sound->Resolve("Rank");
  for (int i = 0; i < 20; ++i) {
    std::string next = sound->Resolve("Rank");
    // With two names, ruling out the last one leaves a single choice, so the picks must alternate.
    EXPECT_NE(next, last);
    last = next;
  }
  EXPECT_EQ(sound->Resolve("RankUp"), "RankUp");  // not a key: itself
}

TEST_F(VoSoundTest, NonRepeatableOfThreeNeverRepeatsAndReachesAll) {
  // No sources called A, B or C are made: Resolve picks a name and doesn't need a source behind
  // it.
  VoSound* sound = Manager({{false, "Hit", {"A", "B", "C"}}});
  std::string last = sound->Resolve("Hit");
  std::set<std::string> seen{last};
  for (int i = 0; i < 60; ++i) {
    std::string next = sound->Resolve("Hit");
    EXPECT_NE(next, last);
    seen.insert(next);
    last = next;
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(VoSoundTest, RepeatableDefinitionDrawsAmongAll) {
  VoSound* sound = Manager({{true, "Hit", {"A", "B"}}});
  std::set<std::string> seen;
  bool repeated = false;
  std::string last;
  for (int i = 0; i < 60; ++i) {
    std::string next = sound->Resolve("Hit");
    // last starts empty, so the first draw can't count as a repeat.
    repeated = repeated || next == last;
    seen.insert(next);
    last = next;
  }
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(repeated);
}

TEST_F(VoSoundTest, DefinitionWithOneSourceWarnsAndFallsThrough) {
  auto* only = Source("Only");
  auto* b = Source("B");
  VoSound* sound = Manager({{false, "Solo", {"Only"}}});
  // A definition with one source is passed over and the key is then taken as a source name. The
  // warning comes with each Play, hence the count of 2 below.
  sound->Play("Solo");  // the key is no source: nothing plays
  EXPECT_FALSE(only->isPlaying());
  EXPECT_EQ(fw::LogCapture::Count("VoSound: RandomAudioSourceDefinition Solo needs 2 or more sources"), 1);
  sound->Play("Solo");
  EXPECT_EQ(fw::LogCapture::Count("VoSound: RandomAudioSourceDefinition Solo needs 2 or more sources"), 2);

  // A later definition with the same key serves.
  VoSound* other = Manager({{false, "Solo", {"Only"}}, {true, "Solo", {"B", "B"}}});
  other->Play("Solo");
  EXPECT_TRUE(b->isPlaying());
}

TEST_F(VoSoundTest, MusicPlayerIsUniqueAndLoadsClipsByPath) {
  fw::Resources::Add("Test/Music/Theme", fw::AudioClip::Create("Theme", 44100, 2, 22050));
  auto* first = fw::GameObject::Create("Music")->AddComponent<VoSoundMusic>();
  EXPECT_EQ(VoSoundMusic::sInstance, first);
  EXPECT_TRUE(first->gameObject()->outlivesSceneLoads());
  // A second player removes its whole object at creation and leaves the first in charge.
  fw::GameObject::Create("Music2")->AddComponent<VoSoundMusic>();
  EXPECT_EQ(fw::GameObject::Find("/Music2"), nullptr);
  EXPECT_EQ(VoSoundMusic::sInstance, first);

  EXPECT_FALSE(first->isMusicLoaded());
  // A path without a clip must leave the player unloaded, so isMusicLoaded() can be relied on
  // after a failed load.
  first->LoadMusic("Test/Music/Missing");
  EXPECT_FALSE(first->isMusicLoaded());
  first->LoadMusic("Test/Music/Theme");
  ASSERT_TRUE(first->isMusicLoaded());
  first->Play();
  Frames(10);
  float at = first->source()->time();
  first->Play();  // already playing: not restarted
  EXPECT_EQ(first->source()->time(), at);
  first->Mute(true);
  EXPECT_TRUE(first->source()->mute());
  first->UnloadMusic();
  EXPECT_FALSE(first->isMusicLoaded());
  EXPECT_FALSE(first->source()->isPlaying());
  fw::DestroyImmediate(first->gameObject());
  EXPECT_EQ(VoSoundMusic::sInstance, nullptr);
}

}  // namespace
}  // namespace frostwake
