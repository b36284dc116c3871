/*
 * Checks when audio sources start, advance, pause and stop, and how loud they are, without a sound
 * device. A silent backend counts the plays and stops it is asked for, while the game loop's
 * frames move the sources' time forward. The clip lasts one second and a frame a thirtieth, so
 * expected times can be counted in frames. Two tests at the end need no fixture, as they only work
 * out values from settings.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Viewing.h"
#include "engine/scene/World.h"
#include "support/EngineState.h"

namespace {

constexpr float kDt = 1.0f / 30.0f;

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&audio);
    auto backend = std::make_unique<fw::NullAudioBackend>();
    null = backend.get();
    fw::Audio::SetBackend(std::move(backend));
    clip = fw::AudioClip::Create("Beep", 22050, 1, 22050);  // 1 s
  }
  // Sources end first, while the backend and their clip still exist. The listener's volume is
  // static and one test changes it, so it is put back for the next.
  void TearDown() override {
    world.DestroyAll();
    fw::Audio::SetBackend(nullptr);
    fw::AudioListener::SetVolume(1.0f);
    fw::World::SetCurrent(nullptr);
  }
  // The parameter hides the fixture's game loop of the same name. The source is handed a plain
  // pointer, so the fixture's clip has to outlive it.
  fw::AudioSource* MakeSource(bool loop = false) {
    auto* source = fw::GameObject::Create("Source")->AddComponent<fw::AudioSource>();
    source->SetClip(clip.get());
    source->SetLoop(loop);
    return source;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(kDt);
  }

  fw::World world;
  fw::GameLoop loop{world};
  fw::AudioSystem audio;
  // Looks into the backend that was handed over to Audio, so it may be used only until another one
  // is set.
  fw::NullAudioBackend* null = nullptr;
  std::shared_ptr<fw::AudioClip> clip;
};

TEST_F(AudioSourceTest, OneShotStopsAfterItsLengthOfGameTime) {
  auto* s = MakeSource();
  Frames(1);
  s->Play();  // between frames: the next frame's time counts
  EXPECT_TRUE(s->isPlaying());
  Frames(29);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 29.0f / 30.0f, 1e-4);
  // The 30th frame brings the time to the full second; the source then stops by itself, goes back
  // to time zero and tells the backend once.
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(null->plays, 1);
  EXPECT_EQ(null->stops, 1);
}

TEST_F(AudioSourceTest, PitchSpeedsPlaybackAndLoopWraps) {
  auto* fast = MakeSource();
  fast->SetPitch(2.0f);
  auto* looping = MakeSource(true);
  fast->Play();
  looping->Play();
  // At double pitch the one-second clip is over after 0.5 s, which is 15 frames. The looping
  // source has run 45 frames by the end, 1.5 s, and wraps to 0.5.
  Frames(15);
  EXPECT_FALSE(fast->isPlaying());
  Frames(30);
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_NEAR(looping->time(), 0.5f, 1e-4);
}

TEST_F(AudioSourceTest, DelayedPlayCountsAsPlayingAndStartsLater) {
  auto* s = MakeSource();
  s->PlayDelayed(0.5f);
  EXPECT_TRUE(s->isPlaying());
  // The delay of 0.5 s is 15 frames: after 14 the backend has heard nothing, and the next one
  // starts the clip.
  Frames(14);
  EXPECT_EQ(null->plays, 0);
  EXPECT_EQ(s->time(), 0.0f);
  Frames(1);
  EXPECT_EQ(null->plays, 1);
  Frames(30);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseKeepsTimeAndUnPauseResumes) {
  auto* s = MakeSource();
  s->Play();
  Frames(10);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  float at = s->time();
  // Much longer than the 20 frames the clip has left, so a clock that ran on during the pause
  // would show. After resuming, 10 + 20 frames make up the second.
  Frames(60);
  EXPECT_EQ(s->time(), at);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  Frames(20);
  EXPECT_FALSE(s->isPlaying());
  s->UnPause();  // stopped, not paused: nothing
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, NoClipOrSwitchedOffPlaysNothing) {
  auto* s = MakeSource();
  s->SetClip(nullptr);
  s->Play();
  EXPECT_FALSE(s->isPlaying());

  auto* t = MakeSource(true);
  t->Play();
  t->gameObject()->SetActive(false);
  EXPECT_FALSE(t->isPlaying());
  // Play is refused while the object is off, rather than kept for later.
  t->Play();
  EXPECT_FALSE(t->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourcesLeaveTheRegistry) {
  auto* s = MakeSource();
  EXPECT_EQ(fw::Audio::sources().size(), 1u);
  fw::Destroy(s->gameObject());
  // Destruction waits for the end of the frame, so one has to run before the registry is looked
  // at.
  Frames(1);
  EXPECT_TRUE(fw::Audio::sources().empty());
  EXPECT_EQ(null->lastSourceCount, 0u);
}

TEST_F(AudioSourceTest, EffectiveVolumeCombinesListenerMixerAndMute) {
  fw::AudioMixer mixer;
  mixer.ExposeParameter("MusicAttn", 0.0f);
  auto* group = mixer.AddGroup("Music", "MusicAttn");
  auto* s = MakeSource();
  s->SetVolume(0.5f);
  s->SetOutputAudioMixerGroup(group);
  fw::AudioListener::SetVolume(0.2f);
  // 0.5 from the source times 0.2 from the listener, with the group at 0 dB adding a factor of
  // one. At -20 dB the group gives 0.1, hence 0.01 below.
  EXPECT_NEAR(s->effectiveVolume(), 0.1f, 1e-6);
  ASSERT_TRUE(mixer.SetFloat("MusicAttn", -20.0f));
  EXPECT_NEAR(s->effectiveVolume(), 0.01f, 1e-6);
  ASSERT_TRUE(mixer.SetFloat("MusicAttn", -80.0f));
  // Exactly zero, although -80 dB works out to a gain of 0.0001: the bottom of the scale counts as
  // silence.
  EXPECT_EQ(s->effectiveVolume(), 0.0f);
  s->SetMute(true);
  // Cleared while the source is muted, so that the mute has to give the zero by itself.
  mixer.ClearFloat("MusicAttn");
  EXPECT_EQ(s->effectiveVolume(), 0.0f);
}

TEST_F(AudioSourceTest, OnlyABackendThatSoundsPresentsTheWorld) {
  struct Speaker : fw::NullAudioBackend {
    bool sounds() const override { return true; }
  };
  EXPECT_FALSE(fw::Viewing::active()) << "the null backend plays to nobody";
  fw::Audio::SetBackend(std::make_unique<Speaker>());
  EXPECT_TRUE(fw::Viewing::active());
  // A replaced backend must give up its claim on viewing as the new one makes its own; otherwise
  // the null set below would leave viewing active.
  fw::Audio::SetBackend(std::make_unique<Speaker>());
  EXPECT_TRUE(fw::Viewing::active()) << "one device in place of another";
  fw::Audio::SetBackend(nullptr);
  EXPECT_FALSE(fw::Viewing::active());
}

TEST(AudioMixerTest, OnlyExposedParametersAreSettable) {
  fw::AudioMixer mixer;
  mixer.ExposeParameter("GameMusicAttn");
  float db = 5.0f;
  EXPECT_FALSE(mixer.SetFloat("Other", -10.0f));
  EXPECT_FALSE(mixer.GetFloat("Other", db));
  // A failed read leaves the caller's value alone.
  EXPECT_EQ(db, 5.0f);
  EXPECT_TRUE(mixer.SetFloat("GameMusicAttn", -60.0f));
  EXPECT_TRUE(mixer.GetFloat("GameMusicAttn", db));
  EXPECT_EQ(db, -60.0f);
  // Half the amplitude is 20 * log10(0.5), about -6.0206 dB.
  EXPECT_NEAR(fw::AudioMixer::DbToGain(-6.0206f), 0.5f, 1e-4);
  EXPECT_NEAR(fw::AudioMixer::GainToDb(0.5f), -6.0206f, 1e-3);
}

TEST(AudioSourceDistanceTest, RolloffBetweenMinAndMax) {
  fw::AudioSource s;
  s.SetMinDistance(10.0f);
  s.SetMaxDistance(100.0f);
  // Closer than the minimum distance the gain stays at one.
  EXPECT_EQ(s.DistanceGain(5.0f), 1.0f);
  EXPECT_NEAR(s.DistanceGain(20.0f), 0.5f, 1e-6);
  // The default curve is minimum over distance, 10 / 20 = 0.5 above, and it holds at the maximum
  // distance: 10 / 100 = 0.1 however far away.
  EXPECT_NEAR(s.DistanceGain(1000.0f), 0.1f, 1e-6);
  s.SetRolloffMode(fw::AudioRolloffMode::kLinear);
  // The linear curve falls to zero at the maximum instead: (100 - 55) / (100 - 10) = 0.5.
  EXPECT_NEAR(s.DistanceGain(55.0f), 0.5f, 1e-6);
  EXPECT_EQ(s.DistanceGain(200.0f), 0.0f);
}

}  // namespace
