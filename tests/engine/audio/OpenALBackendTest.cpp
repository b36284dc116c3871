#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/EngineState.h"

namespace {

constexpr float kDt = 1.0f / 30.0f;

// OpenAL Soft's "null" output mixes without a sound card, so the device work runs anywhere; where
// even that cannot open, the tests skip.
std::unique_ptr<fw::OpenALBackend> OpenNullDevice(std::string& error) {
  // Has to come before Open, because OpenAL Soft picks its drivers when it initialises. The last
  // argument replaces a value already in the environment.
  setenv("ALSOFT_DRIVERS", "null", 1);
  return fw::OpenALBackend::Open(error);
}

ALint SourceState(ALuint id) {
  ALint state = 0;
  alGetSourcei(id, AL_SOURCE_STATE, &state);
  return state;
}

float SourceFloat(ALuint id, ALenum what) {
  // A failed query leaves v as it was, and no valid gain or pitch is negative, so -1 shows up as a
  // mismatch.
  ALfloat v = -1.0f;
  alGetSourcef(id, what, &v);
  return v;
}

TEST(OpenALBackendOpenTest, OpensOrSaysWhyNot) {
  std::string error;
  auto backend = OpenNullDevice(error);
  if (!backend) {
    EXPECT_FALSE(error.empty());
    GTEST_SKIP() << "no OpenAL device: " << error;
  }
  EXPECT_STREQ(backend->name(), "openal");
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(backend->bufferCount(), 0u);
}

// Calls Open directly instead of through OpenNullDevice. The result must be null with a reason
// given, whether or not the machine has a sound card.
TEST(OpenALBackendOpenTest, UnknownDeviceNameFailsCleanly) {
  std::string error;
  auto backend = fw::OpenALBackend::Open(error, "No such sound card");
  EXPECT_EQ(backend, nullptr);
  EXPECT_FALSE(error.empty());
}

class OpenALBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto opened = OpenNullDevice(error);
    // Skipping leaves SetUp here and the test body does not run, but TearDown still does, so it
    // must cope with a world that was never made current.
    if (!opened) GTEST_SKIP() << "no OpenAL device: " << error;
    // Ownership moves into fw::Audio below; this plain pointer is good only until the backend is
    // replaced.
    backend = opened.get();
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&audio);
    fw::Audio::SetBackend(std::move(opened));
    clip = fw::AudioClip::Create("Tone", 22050, 1, 22050);
    std::vector<float> data(22050);
    // A square wave with a period of 50 samples: 22050 / 50 = 441 Hz, half of each period at 0.5
    // and half at -0.5.
    for (size_t i = 0; i < data.size(); ++i) data[i] = (i % 50 < 25) ? 0.5f : -0.5f;
    clip->SetData(std::move(data));
  }
  void TearDown() override {
    // Sources go first, while the backend holding their device sources is still installed. The
    // listener volume is static and outlives the fixture, so it is put back to 1 for the next
    // test.
    world.DestroyAll();
    fw::Audio::SetBackend(nullptr);
    fw::AudioListener::SetVolume(1.0f);
    fw::World::SetCurrent(nullptr);
  }
  fw::AudioSource* MakeSource() {
    auto* source = fw::GameObject::Create("Source")->AddComponent<fw::AudioSource>();
    source->SetClip(clip.get());
    return source;
  }

  fw::World world;
  fw::GameLoop loop{world};
  fw::AudioSystem audio;
  fw::OpenALBackend* backend = nullptr;
  std::shared_ptr<fw::AudioClip> clip;
};

TEST_F(OpenALBackendTest, PlayStopPauseDriveTheDeviceSourceAndAClipUploadsOnce) {
  auto* a = MakeSource();
  auto* b = MakeSource();
  EXPECT_EQ(backend->SourceFor(*a), 0u);  // nothing is made before a source sounds
  a->Play();
  b->Play();
  // Two sources share one clip, so one buffer and one upload serve both, while each gets a device
  // source of its own.
  EXPECT_EQ(backend->bufferCount(), 1u);
  EXPECT_EQ(backend->uploads(), 1);
  ALuint id = backend->SourceFor(*a);
  ASSERT_NE(id, 0u);
  EXPECT_NE(id, backend->SourceFor(*b));
  EXPECT_EQ(SourceState(id), AL_PLAYING);

  a->Pause();
  EXPECT_EQ(SourceState(id), AL_PAUSED);
  a->UnPause();
  EXPECT_EQ(SourceState(id), AL_PLAYING);
  a->Stop();
  EXPECT_EQ(SourceState(id), AL_STOPPED);

  // New samples are uploaded again, on the next play.
  clip->SetData(std::vector<float>(22050, 0.25f));
  a->Play();
  EXPECT_EQ(backend->uploads(), 2);
  EXPECT_EQ(SourceState(backend->SourceFor(*a)), AL_PLAYING);

  // The id is fetched before the object goes, since it cannot be looked up through `a` afterwards.
  ALuint again = backend->SourceFor(*a);
  fw::DestroyImmediate(a->gameObject());
  EXPECT_EQ(alIsSource(again), AL_FALSE);
}

// A clip made on first use is made while its scene loads, so its first play does not stall a frame.
TEST_F(OpenALBackendTest, ClipsOfNewSourcesAreMadeAndUploadedAtTheNextUpdate) {
  auto lazy = fw::AudioClip::Create("Lazy", 2205, 1, 22050);
  int made = 0;
  lazy->SetDataMaker([&made] {
    ++made;
    return std::vector<float>(2205, 0.25f);
  });
  auto* s = fw::GameObject::Create("Source")->AddComponent<fw::AudioSource>();
  s->SetClip(lazy.get());
  EXPECT_EQ(made, 0);
  loop.Frame(kDt);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(backend->bufferCount(), 1u);
  EXPECT_EQ(backend->SourceFor(*s), 0u);  // nothing sounds yet
  s->Play();
  loop.Frame(kDt);
  EXPECT_EQ(backend->uploads(), 1);
  EXPECT_EQ(made, 1);
  s->SetClip(nullptr);  // the clip goes before the world
}

TEST_F(OpenALBackendTest, GainPitchAndLoopFollowTheSourceMixerAndListener) {
  fw::AudioMixer mixer;
  mixer.ExposeParameter("FxVolume", -6.0f);
  fw::AudioMixerGroup* group = mixer.AddGroup("Fx", "FxVolume");
  auto* s = MakeSource();
  s->SetVolume(0.8f);
  s->SetPitch(1.5f);
  s->SetLoop(true);
  s->SetOutputAudioMixerGroup(group);
  fw::AudioListener::SetVolume(0.5f);
  s->Play();
  loop.Frame(kDt);
  ALuint id = backend->SourceFor(*s);
  ASSERT_NE(id, 0u);
  // -6 dB is an amplitude factor of about 0.501, so the expected gain is 0.8 * 0.5 * 0.501, or
  // about 0.2.
  EXPECT_NEAR(SourceFloat(id, AL_GAIN), 0.8f * 0.5f * fw::AudioMixer::DbToGain(-6.0f), 1e-4);
  EXPECT_NEAR(SourceFloat(id, AL_PITCH), 1.5f, 1e-4);
  ALint looping = 0;
  alGetSourcei(id, AL_LOOPING, &looping);
  EXPECT_EQ(looping, AL_TRUE);

  s->SetMute(true);
  loop.Frame(kDt);
  // Muting keeps the same device source and takes its gain to exactly zero.
  EXPECT_EQ(SourceFloat(id, AL_GAIN), 0.0f);
  s->SetOutputAudioMixerGroup(nullptr);  // the mixer goes before the world
}

TEST_F(OpenALBackendTest, SpatialSourceSitsWhereTheListenerHearsIt) {
  auto* ears = fw::GameObject::Create("Ears");
  ears->AddComponent<fw::AudioListener>();
  ears->transform().SetPosition({100.0f, 0.0f, 0.0f});
  auto* s = MakeSource();
  s->SetSpatialBlend(1.0f);
  s->SetMinDistance(10.0f);
  s->transform().SetPosition({120.0f, 0.0f, 0.0f});  // 20 m to the listener's right
  s->SetLoop(true);
  s->Play();
  loop.Frame(kDt);
  ALuint id = backend->SourceFor(*s);
  ASSERT_NE(id, 0u);
  ALfloat pos[3] = {0, 0, 0};
  alGetSourcefv(id, AL_POSITION, pos);
  // Only the direction is pinned here: any length above 0.5 passes, but the other axis must stay
  // near zero.
  EXPECT_GT(pos[0], 0.5f);
  EXPECT_NEAR(pos[2], 0.0f, 1e-4);
  // The source is 120 - 100 = 20 away with a minimum distance of 10, giving 10 / 20 = 0.5.
  EXPECT_NEAR(SourceFloat(id, AL_GAIN), 0.5f, 1e-3);  // min distance over distance

  // Behind the listener: OpenAL's +z.
  s->transform().SetPosition({100.0f, 0.0f, -20.0f});
  loop.Frame(kDt);
  alGetSourcefv(id, AL_POSITION, pos);
  EXPECT_GT(pos[2], 0.5f);

  // The listener turns to face +x: the source there is now straight ahead (OpenAL's -z).
  ears->transform().SetRotation(fw::Quaternion::Euler(0.0f, 90.0f, 0.0f));
  s->transform().SetPosition({120.0f, 0.0f, 0.0f});
  loop.Frame(kDt);
  alGetSourcefv(id, AL_POSITION, pos);
  EXPECT_LT(pos[2], -0.5f);
  EXPECT_NEAR(pos[0], 0.0f, 1e-3);
}

// A racer's engine rides on its ski: each frame it is heard from where the ski is now, fading as the
// ski draws away; with nobody listening a positional sound is heard flat, never lost.
TEST_F(OpenALBackendTest, SourceOnAMovingParentIsHeardFromWhereItIsEachFrame) {
  auto* ski = fw::GameObject::Create("Ski");
  auto* s = MakeSource();
  s->transform().SetParent(&ski->transform(), false);
  s->SetSpatialBlend(1.0f);
  s->SetMinDistance(10.0f);
  s->SetLoop(true);
  s->Play();
  loop.Frame(kDt);
  ALuint id = backend->SourceFor(*s);
  ASSERT_NE(id, 0u);
  EXPECT_NEAR(SourceFloat(id, AL_GAIN), 1.0f, 1e-4);  // no listener: flat

  auto* ears = fw::GameObject::Create("Ears");
  ears->AddComponent<fw::AudioListener>();
  ALfloat pos[3] = {0, 0, 0};
  const struct {
    fw::Vector3 ski;
    float gain;
    int side;  // OpenAL x: -1 left, 1 right
  } steps[] = {{{5.0f, 0.0f, 0.0f}, 1.0f, 1}, {{-20.0f, 0.0f, 0.0f}, 0.5f, -1}, {{0.0f, 0.0f, 40.0f}, 0.25f, 0}};
  for (const auto& step : steps) {
    ski->transform().SetPosition(step.ski);
    loop.Frame(kDt);
    EXPECT_NEAR(SourceFloat(id, AL_GAIN), step.gain, 1e-3) << step.ski.x << "," << step.ski.z;
    alGetSourcefv(id, AL_POSITION, pos);
    if (step.side != 0) {
      EXPECT_GT(pos[0] * step.side, 0.5f) << step.ski.x;
    } else {
      EXPECT_LT(pos[2], -0.5f) << "ahead";
    }
  }
  EXPECT_EQ(SourceState(id), AL_PLAYING);
}

TEST_F(OpenALBackendTest, SourcesAlreadySoundingMoveOverWhenTheBackendChanges) {
  auto* s = MakeSource();
  s->SetLoop(true);
  s->Play();
  ASSERT_NE(backend->SourceFor(*s), 0u);
  fw::Audio::SetBackend(nullptr);  // closes the device with a live source on it
  backend = nullptr;
  EXPECT_TRUE(s->isPlaying());
  // Nothing is asserted after this frame: getting through it with a source that started on the
  // closed device is the check.
  loop.Frame(kDt);
}

}  // namespace
