/*
 * Checks how VoPhysicsJointAnimation poses control objects from keyed rotations, fires timed
 * calls, records keys, and writes and reads them as JSON text. Make builds a component whose files
 * are already parsed when it returns; a test then sets mT and calls FixedUpdate for a pose, or
 * calls Advance to move time and fire calls. Results are read from the control objects, which the
 * fixture and the component share. Log echo and asset folder are set through static calls, so the
 * fixture puts both back after every test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/scene/AnimationEvent.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/persistence/VoFile.h"
#include "game/vehicle/VoPhysicsJointAnimation.h"
#include "support/EngineState.h"

namespace frostwake::testing {
namespace {

using fw::GameObject;
using fw::Quaternion;
using Key = VoPhysicsJointAnimation::VoJointAnimationKey;

// Two controls, keys at 0 and 1: the first control turns 90 degrees about y, the second about x.
const char* kTwoKeys = R"({"keysCount": 2, "controllerCount": 2,
  "Key0mT": 0, "Key1mT": "1",
  "Key0Rotation0w": 1, "Key0Rotation0x": 0, "Key0Rotation0y": 0, "Key0Rotation0z": 0,
  "Key0Rotation1w": 1, "Key0Rotation1x": 0, "Key0Rotation1y": 0, "Key0Rotation1z": 0,
  "Key1Rotation0w": 0.70710678, "Key1Rotation0x": 0, "Key1Rotation0y": "0.70710678", "Key1Rotation0z": 0,
  "Key1Rotation1w": 0.70710678, "Key1Rotation1x": 0.70710678, "Key1Rotation1y": 0, "Key1Rotation1z": 0})";

// The fixture keeps its own list of the controls because the component is handed references to
// them, and the tests must turn and read the same objects. Make appends to that list, so Rot(0)
// and Rot(1) fit the component's controls as long as a test calls Make once.
class VoPhysicsJointAnimationTest : public ::testing::Test {
 protected:
  // Engine state is reset before the new world becomes current, so the reset cannot undo that
  // choice. Echo is off because several tests provoke log messages on purpose and look them up
  // with LogCapture::Contains.
  VoPhysicsJointAnimationTest() {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    fw::LogCapture::SetEcho(false);
  }
  // The save test points VoFile at a temporary folder. Restoring the data folder here covers that
  // test even when a failed ASSERT leaves it early.
  ~VoPhysicsJointAnimationTest() override {
    fw::LogCapture::SetEcho(true);
    VoFile::SetAssetFolder(FROSTWAKE_SOURCE_DIR "/data");
  }

  // Controls and files are filled in while the BuildScope is open, and the tests find the files
  // parsed as soon as Make returns, with no frame run. Setting mAnimationFiles after the scope
  // would be too late for that. An empty optional stands for an absent file.
  VoPhysicsJointAnimation* Make(std::vector<std::optional<std::string>> inFiles, int inControls = 2) {
    GameObject* owner = GameObject::Create("Doll");
    fw::World::BuildScope scope(world);
    auto* anim = owner->AddComponent<VoPhysicsJointAnimation>();
    for (int i = 0; i < inControls; ++i) {
      controls.push_back(GameObject::Create("Control" + std::to_string(i)));
      anim->mControls.emplace_back(controls.back());
    }
    anim->mAnimationFiles = std::move(inFiles);
    return anim;
  }
  Quaternion Rot(int i) const { return controls[static_cast<size_t>(i)]->transform().rotation(); }

  fw::World world;
  std::vector<GameObject*> controls;
};

TEST_F(VoPhysicsJointAnimationTest, PlaybackBlendsTheTwoKeysAroundTheTime) {
  auto* anim = Make({std::nullopt, std::string(kTwoKeys)});
  // With no LoadAnimation call, the keys of the first file that loaded are already the current
  // ones in mKeys.
  ASSERT_EQ(anim->mAnimationFileKeys.size(), 1u);  // the absent file is skipped
  ASSERT_EQ(anim->mKeys.size(), 2u);
  EXPECT_FLOAT_EQ(anim->mKeys[1].mT, 1.0f);  // a numeric text reads as its number

  // This pose differs from every blended result below, so a control that was not written to shows
  // up at once.
  const Quaternion untouched = Quaternion::Euler(10, 20, 30);
  struct Case {
    float t;
    Quaternion first, second;
  };
  // The keys lie at 0 and 1, so t = 0.5 is half of each 90 degree turn, which gives 45. Past the
  // last key, t = 2 holds the last pose and does not extrapolate to 180.
  const Case cases[] = {
      {0.5f, Quaternion::Euler(0, 45, 0), Quaternion::Euler(45, 0, 0)},
      {0.0f, Quaternion::identity(), Quaternion::identity()},
      {1.0f, Quaternion::Euler(0, 90, 0), Quaternion::Euler(90, 0, 0)},
      {2.0f, Quaternion::Euler(0, 90, 0), Quaternion::Euler(90, 0, 0)},
      {-1.0f, untouched, untouched},  // before the first key: left as they are
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    // Without this reset, a case in which nothing is written would still show the pose of the case
    // before it.
    for (GameObject* control : controls) control->transform().SetRotation(untouched);
    anim->mT = c.t;
    anim->FixedUpdate();
    EXPECT_EQ(Rot(0), c.first);
    EXPECT_EQ(Rot(1), c.second);
  }
  // Recording holds playback.
  anim->mIsRecording = true;
  // Played back, 0.5 would give 45 degrees about y, so the untouched pose proves that recording
  // stops the write.
  anim->mT = 0.5f;
  controls[0]->transform().SetRotation(untouched);
  anim->FixedUpdate();
  EXPECT_EQ(Rot(0), untouched);
}

// Writes down the calls it takes, as "name:argument".
class CallLog : public fw::Component, public fw::AnimationEventReceiver {
 public:
  std::vector<std::string> calls;
  bool ReceiveAnimationEvent(const fw::AnimationEvent& inEvent) override {
    // Stays empty for a call without an argument, which is why OnStart is logged as "OnStart:".
    std::string argument;
    if (inEvent.argument == fw::AnimationEvent::Argument::kInt) argument = std::to_string(inEvent.intValue);
    if (inEvent.argument == fw::AnimationEvent::Argument::kFloat) argument = std::to_string(inEvent.floatValue);
    if (inEvent.argument == fw::AnimationEvent::Argument::kString) argument = inEvent.stringValue;
    calls.push_back(inEvent.function + ":" + argument);
    return true;
  }
};

TEST_F(VoPhysicsJointAnimationTest, AFilesCallsFireAsTheLoopPassesThem) {
  std::string file = kTwoKeys;
  // Drops the closing brace of kTwoKeys, so the events appended next become members of the same
  // JSON object as the keys.
  file.pop_back();
  // The events are listed out of time order (0.75, 0, 0.5) and one time is given as text, so the
  // checks below cover both the sorting and the reading of numbers from strings.
  file += R"(, "eventsCount": 3,
    "Event0mT": 0.75, "Event0Function": "OnLate", "Event0String": "Wave",
    "Event1mT": 0, "Event1Function": "OnStart",
    "Event2mT": "0.5", "Event2Function": "OnHalf", "Event2Int": 7})";
  auto* anim = Make({file});
  auto* log = anim->gameObject()->AddComponent<CallLog>();
  ASSERT_EQ(anim->mEvents.size(), 3u);
  EXPECT_EQ(anim->mEvents.front().function, "OnStart");  // sorted by time
  // 1 s loops in eighths (exact in binary): 2.5 rounds, ending on the half, which is not yet passed.
  for (int i = 0; i < 20; ++i) anim->Advance(0.125f);
  EXPECT_EQ(anim->mT, 0.5f);
  const std::vector<std::string> round = {"OnStart:", "OnHalf:7", "OnLate:Wave"};
  // Two full rounds of three calls, then the OnStart of the third round: seven in all. That start
  // call at time 0 fires in the first round too, although the clock begins on it and never crosses
  // it from below.
  std::vector<std::string> expected = round;
  expected.insert(expected.end(), round.begin(), round.end());
  expected.insert(expected.end(), {"OnStart:"});
  EXPECT_EQ(log->calls, expected);
  // Time that stands or runs backwards passes nothing.
  const size_t before = log->calls.size();
  // A step of zero is tried first while mT still stands at 0.5, exactly on OnHalf's time, so
  // standing on a call does not fire it.
  anim->Advance(0.0f);
  anim->Advance(-0.3f);
  EXPECT_EQ(log->calls.size(), before);

  // Saved and loaded back, the calls are the same.
  const auto reloaded = VoPhysicsJointAnimation::LoadEvents(file);
  ASSERT_EQ(reloaded.size(), 3u);
  // Index 2 is the event written first in the file, as LoadEvents returns them by time: 0, 0.5,
  // 0.75.
  EXPECT_EQ(reloaded[2].stringValue, "Wave");
  EXPECT_EQ(reloaded[1].intValue, 7);
  // One event is present but fifty are counted. The whole list is refused; the one readable event
  // is not kept.
  EXPECT_TRUE(VoPhysicsJointAnimation::LoadEvents(R"({"eventsCount": 50, "Event0mT": 0})").empty());
  EXPECT_TRUE(fw::LogCapture::Contains("more calls counted than the file holds"));
}

TEST_F(VoPhysicsJointAnimationTest, EmptyAndDamagedFilesGiveNoKeys) {
  auto* anim =
      Make({std::string(R"({"keysCount": 0, "controllerCount": 2})"),
            std::string(R"({"keysCount": 1000000000, "controllerCount": 1000000000})"), std::string("nonsense")});
  // Zero keys, counts far beyond the content, and text that is not JSON each still take a slot,
  // unlike an absent file. File indices therefore stay in step for files that exist but hold
  // nothing usable.
  ASSERT_EQ(anim->mAnimationFileKeys.size(), 3u);
  for (const auto& keys : anim->mAnimationFileKeys) EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(fw::LogCapture::Contains("VoPhysicsJointAnimation: counts beyond the file's members"));
  controls[0]->transform().SetRotation(Quaternion::Euler(0, 5, 0));
  // With no current keys, FixedUpdate must return without touching the controls or indexing into
  // the empty list.
  anim->FixedUpdate();
  EXPECT_EQ(Rot(0), Quaternion::Euler(0, 5, 0));
  // An index past the loaded files changes nothing.
  anim->mT = 3.0f;
  // Three slots exist, so index 7 is out of range. The time staying at 3 shows the call gives up
  // before it changes any playback state.
  anim->LoadAnimation(7);
  EXPECT_FLOAT_EQ(anim->mT, 3.0f);
}

TEST_F(VoPhysicsJointAnimationTest, OneKeyPosesEveryControlWithIt) {
  auto* anim = Make({});
  anim->mKeys.emplace_back(2);
  anim->mKeys[0].mT = 5.0f;
  anim->mKeys[0].mRotations = {Quaternion::Euler(0, 30, 0), Quaternion::Euler(0, 0, 60)};
  // The time lies well before the key at 5. With two keys that would leave the controls alone, but
  // a single key is applied whatever the time.
  anim->mT = -3.0f;
  anim->FixedUpdate();
  EXPECT_EQ(Rot(0), Quaternion::Euler(0, 30, 0));
  EXPECT_EQ(Rot(1), Quaternion::Euler(0, 0, 60));
}

TEST_F(VoPhysicsJointAnimationTest, KeysAreRecordedInTimeOrderAndOneTimeHoldsOneKey) {
  auto* anim = Make({});
  // Recorded out of order, with 0.5 given twice: the first three calls insert keys, the fourth
  // replaces one.
  for (float t : {1.0f, 0.0f, 0.5f, 0.5f}) {
    anim->mT = t;
    // Three keys exist only before the fourth recording, so that one alone gets the extra 7
    // degrees: 0.5 * 100 + 7 = 57, against 50 for the recording it replaces.
    controls[0]->transform().SetRotation(Quaternion::Euler(0, t * 100 + (anim->mKeys.size() == 3 ? 7.0f : 0.0f), 0));
    anim->AddKey();
  }
  ASSERT_EQ(anim->mKeys.size(), 3u);
  EXPECT_FLOAT_EQ(anim->mKeys[0].mT, 0.0f);
  EXPECT_FLOAT_EQ(anim->mKeys[1].mT, 0.5f);
  EXPECT_FLOAT_EQ(anim->mKeys[2].mT, 1.0f);
  EXPECT_EQ(anim->mKeys[1].mRotations[0], Quaternion::Euler(0, 57, 0));  // the second recording
  // A key holds a rotation for every control, including the second one, which this test never
  // turned.
  EXPECT_EQ(anim->mKeys[1].mRotations.size(), 2u);
}

TEST_F(VoPhysicsJointAnimationTest, SavedKeysLoadBackTheSame) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("frostwake-anim-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  VoFile::SetAssetFolder(folder.string());

  GameObject* owner = GameObject::Create("Doll");
  VoPhysicsJointAnimation* anim = nullptr;
  {
    fw::World::BuildScope scope(world);
    anim = owner->AddComponent<VoPhysicsJointAnimation>();
    anim->mDir = "Anims";
    anim->mName = "Wave";
    for (int i = 0; i < 3; ++i) anim->mControls.emplace_back(GameObject::Create("C" + std::to_string(i)));
  }
  // By the time the scope has closed, the folder has gained its trailing slash and the name its
  // extension, so plain names can be set beforehand.
  EXPECT_EQ(anim->mDir, "Anims/");
  EXPECT_EQ(anim->mName, "Wave.txt");
  for (int k = 0; k < 12; ++k) {
    // Most multiples of 0.1f have no short exact decimal form, so the exact comparisons below fail
    // if the text is written with too few digits.
    anim->mT = k * 0.1f;
    for (int i = 0; i < 3; ++i)
      anim->mControls[static_cast<size_t>(i)]->transform().SetRotation(Quaternion::Euler(k * 7.3f, i * 11.0f, k - i));
    anim->AddKey();
  }
  fw::AnimationEvent wave;
  wave.time = 0.4f;
  wave.function = "OnAnimationEventFloat";
  wave.argument = fw::AnimationEvent::Argument::kFloat;
  wave.floatValue = 2.5f;
  anim->mEvents = {wave};
  ASSERT_TRUE(anim->SaveKeys());
  const std::string text = VoFile::LoadTextFile("Anims/", "Wave.txt");
  // The last member of twelve keys and three controls: both indices count from zero, and a
  // two-digit key index is written without padding.
  EXPECT_NE(text.find("\"Key11Rotation2z\""), std::string::npos);
  EXPECT_NE(text.find("\"Key0mT\""), std::string::npos);

  const auto calls = VoPhysicsJointAnimation::LoadEvents(text);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].time, 0.4f);
  EXPECT_EQ(calls[0].function, "OnAnimationEventFloat");
  EXPECT_EQ(calls[0].argument, fw::AnimationEvent::Argument::kFloat);
  EXPECT_EQ(calls[0].floatValue, 2.5f);
  // The copy has to be taken before LoadKeys, which empties mKeys and hands the parsed keys back
  // as its result.
  const auto saved = anim->mKeys;
  const auto loaded = anim->LoadKeys(text);
  // Removed before the assertions that follow, since a failing ASSERT would leave the test and
  // skip a later cleanup.
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(anim->mKeys.empty());  // every load starts the current keys afresh
  ASSERT_EQ(loaded.size(), saved.size());
  for (size_t k = 0; k < loaded.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(loaded[k].mT, saved[k].mT);
    ASSERT_EQ(loaded[k].mRotations.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      const Quaternion& a = loaded[k].mRotations[i];
      const Quaternion& b = saved[k].mRotations[i];
      // Compared component by component, so the exactness asked for here does not depend on how
      // Quaternion defines equality.
      EXPECT_EQ(a.x, b.x);
      EXPECT_EQ(a.y, b.y);
      EXPECT_EQ(a.z, b.z);
      EXPECT_EQ(a.w, b.w);
    }
  }
}

}  // namespace
}  // namespace frostwake::testing
