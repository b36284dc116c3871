/*
 * Checks a relay that turns keyframe calls from an animation clip into events for its listeners.
 * An entry point passes its argument on, but the integer one can instead use it as an index into
 * one of four tables, picked by mType, and raise the event of that table's type. The listeners
 * write what they hear as text, so a test compares type, value and order at once. The last case
 * comes in through fw::SendAnimationEvent, which picks the entry point by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/AnimationEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/fx/VoAnimationListener.h"
#include "support/EngineState.h"

namespace frostwake::testing {
namespace {

using Type = VoAnimationListener::OverrideType;

class VoAnimationListenerTest : public ::testing::Test {
 protected:
  VoAnimationListenerTest() {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    fw::LogCapture::SetEcho(false);
    target = fw::GameObject::Create("Target");
    relay = fw::GameObject::Create("Clip")->AddComponent<VoAnimationListener>();
    relay->mInt = {10, 20};
    relay->mFloat = {0.5f, 1.5f};
    relay->mString = {"Jump", "Land"};
    // The second object is the relay itself, which the listener writes as plain "object", so
    // picking the wrong slot shows in the text.
    relay->mObject = {fw::WeakRef<fw::Object>(target), fw::WeakRef<fw::Object>(relay)};
  }
  // The echo switch is static and outlives the fixture, so it is turned back on here for later
  // tests.
  ~VoAnimationListenerTest() override { fw::LogCapture::SetEcho(true); }

  void ListenToAll() {
    relay->HandleAnimEvent.Add([this] { heard.push_back("event"); });
    relay->HandleAnimEventInt.Add([this](int v) { heard.push_back("int " + std::to_string(v)); });
    // std::to_string prints a float with six decimals, hence texts such as "float 2.500000".
    relay->HandleAnimEventFloat.Add([this](float v) { heard.push_back("float " + std::to_string(v)); });
    relay->HandleAnimEventString.Add([this](std::string v) { heard.push_back("string " + v); });
    relay->HandleAnimEventObject.Add(
        [this](fw::Object* v) { heard.push_back(v == target ? "object target" : "object"); });
  }

  fw::World world;
  fw::GameObject* target = nullptr;
  VoAnimationListener* relay = nullptr;
  std::vector<std::string> heard;
};

TEST_F(VoAnimationListenerTest, EachEntryPointRaisesItsEvent) {
  relay->OnAnimationEvent();  // nobody listens: nothing happens
  ListenToAll();
  relay->OnAnimationEvent();
  relay->OnAnimationEventInt(3);
  relay->OnAnimationEventFloat(2.5f);
  relay->OnAnimationEventString("Wave");
  relay->OnAnimationEventObject(target);
  EXPECT_EQ(heard, (std::vector<std::string>{"event", "int 3", "float 2.500000", "string Wave", "object target"}));
}

TEST_F(VoAnimationListenerTest, AnIntegerKeyframeLooksItsValueUp) {
  ListenToAll();
  struct Case {
    Type type;
    std::string heard;
  };
  // The argument is 1 throughout and only mType changes. With kNone the number itself goes out;
  // otherwise it picks the second entry of the chosen table, and only that table's event is
  // raised.
  for (const Case& c : {Case{Type::kNone, "int 1"}, Case{Type::kInt, "int 20"}, Case{Type::kFloat, "float 1.500000"},
                        Case{Type::kString, "string Land"}, Case{Type::kObject, "object"}}) {
    heard.clear();
    relay->mType = c.type;
    relay->OnAnimationEventInt(1);
    EXPECT_EQ(heard, std::vector<std::string>{c.heard});
  }
  relay->mType = Type::kObject;
  heard.clear();
  // Index 0 has to give the other object, which shows that the argument chooses the slot.
  relay->OnAnimationEventInt(0);
  EXPECT_EQ(heard, std::vector<std::string>{"object target"});
}

TEST_F(VoAnimationListenerTest, TheLookupNeedsAnIntegerListener) {
  std::vector<float> floats;
  relay->HandleAnimEventFloat.Add([&](float v) { floats.push_back(v); });
  relay->mType = Type::kFloat;
  // Only a float listener is present, and the integer entry point raises nothing, although mType
  // asks for a float.
  relay->OnAnimationEventInt(0);
  EXPECT_TRUE(floats.empty());
  // An empty integer listener is enough to let the lookup run. The value still goes out through
  // the float event, here mFloat[0], which is 0.5.
  relay->HandleAnimEventInt.Add([](int) {});
  relay->OnAnimationEventInt(0);
  EXPECT_EQ(floats, std::vector<float>{0.5f});
}

TEST_F(VoAnimationListenerTest, AnIndexOffTheTableIsLoggedAndRaisesNothing) {
  ListenToAll();
  for (Type type : {Type::kInt, Type::kFloat, Type::kString, Type::kObject}) {
    relay->mType = type;
    // Each table has two entries, so 2 is the first index past the end. Four types with three
    // indices make the 12 log lines counted below.
    for (int index : {-1, 2, 1000}) relay->OnAnimationEventInt(index);
  }
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(fw::LogCapture::Count("VoAnimationListener: index"), 12);
  EXPECT_TRUE(fw::LogCapture::Contains("VoAnimationListener: index 2 is outside mFloat (2 entries)"));
}

TEST_F(VoAnimationListenerTest, AClipsCallReachesTheEntryPointItNames) {
  ListenToAll();
  relay->mType = Type::kString;
  using Arg = fw::AnimationEvent::Argument;
  // Every event carries an integer, a float and a string at once, so handing over the wrong one
  // for the argument type would show in the heard text.
  auto call = [](std::string inName, Arg inArg) {
    fw::AnimationEvent event;
    event.function = std::move(inName);
    event.argument = inArg;
    event.intValue = 1;
    event.floatValue = 0.25f;
    event.stringValue = "Wave";
    return event;
  };
  fw::AnimationEvent toTarget = call("OnAnimationEventObject", Arg::kObject);
  toTarget.objectValue = target;
  for (const fw::AnimationEvent& event :
       {call("OnAnimationEvent", Arg::kNone), call("OnAnimationEventInt", Arg::kInt),
        call("OnAnimationEventFloat", Arg::kFloat), call("OnAnimationEventString", Arg::kString), toTarget})
    fw::SendAnimationEvent(*relay->gameObject(), event);
  // The integer went through the string table, as the scene set it up.
  EXPECT_EQ(heard,
            (std::vector<std::string>{"event", "string Land", "float 0.250000", "string Wave", "object target"}));
  // Checked before the unknown name is sent, as the captured log would then hold the message.
  EXPECT_FALSE(fw::LogCapture::Contains("has no receiver"));
  fw::SendAnimationEvent(*relay->gameObject(), call("OnJump", Arg::kNone));
  EXPECT_TRUE(fw::LogCapture::Contains("Animation event OnJump on Clip has no receiver"));
}

}  // namespace
}  // namespace frostwake::testing
