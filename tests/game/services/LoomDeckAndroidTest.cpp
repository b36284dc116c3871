// The bridge's platform choice, and the bridge on Android against a scripted Java library: the call table, the call
// list that brings the library's reports from its thread onto the main one, once a frame, and the two callback proxies.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/services/AdCompletionHandler.h"
#include "game/services/LoomDeck.h"
#include "game/services/LoomDeckCallList.h"
#include "game/services/LoomDeckFixture.h"
#include "game/services/LoomDeckLoopback.h"
#include "game/services/LoomDeckNativeLoopback.h"
#include "game/services/LoomDeckPlatformAndroid.h"
#include "game/services/LoomDeckPlatformIOS.h"
#include "game/services/LoomDeckSettings.h"
#include "game/services/SetVolumeCallback.h"

namespace frostwake {
namespace {

// What the test plays as the service's library: it records every call, answers as scripted, throws
// where told, and keeps the callbacks it is given so the test can call them from threads of its own.
class ScriptedJava : public LoomDeckJava {
 public:
  struct Call {
    std::string method;
    std::vector<JavaValue> args;
  };
  std::vector<Call> calls;
  std::map<std::string, JavaValue> answers;
  // Maps a method to the exception text its call should fail with.
  std::map<std::string, std::string> throws;
  std::shared_ptr<LoomDeckJavaCallback> volumeCallback;
  std::shared_ptr<LoomDeckJavaCallback> adCallback;

  // The call is recorded before anything else, so a failing one also shows up in calls. A scripted
  // exception returns before the callbacks are stored, so a failed showAd leaves adCallback as it
  // was. A method without an answer returns an empty value and an empty exception, which counts as
  // success.
  JavaResult CallStatic(const std::string& inMethod, const std::vector<JavaValue>& inArgs) override {
    calls.push_back({inMethod, inArgs});
    if (auto t = throws.find(inMethod); t != throws.end()) return {{}, t->second};
    if (inMethod == "setVolumeCallback") volumeCallback = std::get<std::shared_ptr<LoomDeckJavaCallback>>(inArgs[0]);
    if (inMethod == "showAd") adCallback = std::get<std::shared_ptr<LoomDeckJavaCallback>>(inArgs[1]);
    auto a = answers.find(inMethod);
    return {a == answers.end() ? JavaValue{} : a->second, ""};
  }
  // The callback is kept after closing, so a test can have the same advert reported again.
  bool CloseAdvert() override {
    if (!adCallback) return false;
    OnLibraryThread(adCallback);
    return true;
  }
  // The library's thread calls back.
  static void OnLibraryThread(const std::shared_ptr<LoomDeckJavaCallback>& inCallback) {
    // Joining at once means the callback has finished when this returns. Whatever it queued is
    // then waiting for the next frame, and the test can check the state before and after without a
    // race.
    std::thread([inCallback] { inCallback->Invoke(); }).join();
  }
  const Call& Last() const { return calls.back(); }
};

class LoomDeckAndroidTest : public LoomDeckFixture {
 protected:
  void SetUp() override {
    LoomDeckFixture::SetUp();
    fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);
    java = std::make_shared<ScriptedJava>();
    // The bridge is built on the first use of LoomDeck::instance(), so the platform and the
    // library both have to be set before that.
    LoomDeck::UseJava(java);
  }
  void Frame() { loop.Frame(1.0f / 30.0f); }
  // Gives null when the current bridge is another variant.
  LoomDeck::PlatformAndroid* Android() { return dynamic_cast<LoomDeck::PlatformAndroid*>(LoomDeck::instance()); }

  fw::GameLoop loop{world};
  std::shared_ptr<ScriptedJava> java;
};

TEST_F(LoomDeckAndroidTest, EachPlatformGetsItsVariant) {
  enum Variant { kAndroid, kIos, kEditor };
  const struct {
    fw::RuntimePlatform platform;
    Variant variant;
    const char* line;
  } cases[] = {{fw::RuntimePlatform::kAndroid, kAndroid, "LoomDeckSDK initializing for platform Android"},
               {fw::RuntimePlatform::kIos, kIos, "LoomDeckSDK initializing for platform IPhonePlayer"},
               {fw::RuntimePlatform::kDesktop, kEditor, "LoomDeckSDK initializing for platform Desktop"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The world and the bridge are both cleared so that instance() builds anew for the platform
    // set below; otherwise the variant of the row before would stay.
    world.DestroyAll();
    LoomDeck::Reset();
    fw::Application::SetPlatform(c.platform);
    LoomDeck::Platform* platform = LoomDeck::instance();
    EXPECT_EQ(dynamic_cast<LoomDeck::PlatformAndroid*>(platform) != nullptr, c.variant == kAndroid);
    EXPECT_EQ(dynamic_cast<LoomDeck::PlatformIOS*>(platform) != nullptr, c.variant == kIos);
    EXPECT_EQ(dynamic_cast<LoomDeck::PlatformEditor*>(platform) != nullptr, c.variant == kEditor);
    EXPECT_TRUE(fw::LogCapture::Contains(c.line));
    EXPECT_TRUE(platform->gameObject()->outlivesSceneLoads());
    // target() gives null unless the stored callable has exactly this type, so a lambda wrapping
    // the default handler would fail here too.
    auto* const* handler = platform->OnSetVolume.target<void (*)(float)>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(*handler, &LoomDeck::DefaultVolumeHandler);
  }
  // Given no library, each phone talks to the one that runs in this process.
  world.DestroyAll();
  LoomDeck::Reset();
  fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);
  // Reset has also dropped the scripted library that SetUp handed over, which is why the
  // in-process one turns up here.
  EXPECT_NE(dynamic_cast<LoomDeckLoopback*>(Android()->java()), nullptr);
  world.DestroyAll();
  LoomDeck::Reset();
  fw::Application::SetPlatform(fw::RuntimePlatform::kIos);
  auto* ios = dynamic_cast<LoomDeck::PlatformIOS*>(LoomDeck::instance());
  ASSERT_NE(ios, nullptr);
  EXPECT_NE(dynamic_cast<LoomDeckNativeLoopback*>(ios->native()), nullptr);
}

TEST_F(LoomDeckAndroidTest, CallsQueuedOnAnotherThreadRunOnTheMainThreadInOrderOnceAFrame) {
  LoomDeckCallList* calls = Android()->callList.get();
  const std::thread::id main = std::this_thread::get_id();
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  std::thread library([&] {
    // The loop variable is captured by value because the calls run long after the loop has ended;
    // ran and threads are captured by reference and outlive them.
    for (int i : {1, 2, 3})
      calls->Schedule([&, i] {
        ran.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
    calls->Schedule(nullptr);  // a callback without an action queues nothing
  });
  // The thread must be finished before ran is read: this rules out a data race and shows that the
  // calls had been queued, not run.
  library.join();
  EXPECT_TRUE(ran.empty());  // nothing runs on the library's thread
  Frame();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  for (std::thread::id t : threads) EXPECT_EQ(t, main);
  EXPECT_TRUE(calls->empty());
  // A second frame shows that the calls were taken off the list when they ran.
  Frame();
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(LoomDeckAndroidTest, AFailingCallIsLoggedAndTheRestStillRun) {
  LoomDeckCallList* calls = Android()->callList.get();
  std::vector<int> ran;
  std::thread library([&] {
    calls->Schedule([&] { ran.push_back(1); });
    calls->Schedule([] { throw std::runtime_error("the receiver is gone"); });
    // Something not derived from std::exception has no message to log, so it is reported as an
    // unknown exception. It must be caught as well, or the call queued after it would never run.
    calls->Schedule([] { throw 42; });
    // Queued by a call while the list runs: it runs in the same frame.
    calls->Schedule([&] { calls->Schedule([&] { ran.push_back(3); }); });
  });
  library.join();
  Frame();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_TRUE(fw::LogCapture::Contains("Scheduled call failed: the receiver is gone"));
  EXPECT_TRUE(fw::LogCapture::Contains("Scheduled call failed: unknown exception"));
}

// There are three reports, two at once and one later. Each is logged, but only the first to arrive
// queues the completion, so the count stays at 1.
TEST_F(LoomDeckAndroidTest, TheAdvertsCompletionRunsOnceOnTheMainThreadHoweverOftenTheLibraryReportsIt) {
  int completed = 0;
  LoomDeck::ShowAd("{loomdeck:ad.startlevel}", [&] {
    // The pending state has to end before the completion is called, so that the completion can
    // already show the next advert.
    EXPECT_FALSE(LoomDeck::isAdPending());  // over, inside its own completion
    ++completed;
  });
  ASSERT_EQ(java->Last().method, "showAd");
  EXPECT_EQ(std::get<std::string>(java->Last().args[0]), "{loomdeck:ad.startlevel}");
  ASSERT_NE(java->adCallback, nullptr);
  EXPECT_STREQ(java->adCallback->javaInterface(), "loomdeck.sdk.LoomDeck$AdCompletionCallback");
  EXPECT_TRUE(LoomDeck::isAdPending());
  Frame();
  EXPECT_EQ(completed, 0);

  // Twice at once from two threads, and once more later.
  std::thread a([&] { java->adCallback->Invoke(); }), b([&] { java->adCallback->Invoke(); });
  a.join();
  b.join();
  EXPECT_EQ(completed, 0);
  // A report from the library does not end the advert by itself; it stays pending until the main
  // thread has run the queued completion.
  EXPECT_TRUE(LoomDeck::isAdPending());
  Frame();
  EXPECT_EQ(completed, 1);
  ScriptedJava::OnLibraryThread(java->adCallback);
  Frame();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(LoomDeck::isAdPending());
  EXPECT_EQ(fw::LogCapture::Count("LoomDeck: AdCompletionHandler.onCompleted()"), 3);

  // A handler without a completion queues nothing.
  auto bare = std::make_shared<AdCompletionHandler>(Android()->callList, nullptr);
  bare->onCompleted();
  EXPECT_TRUE(Android()->callList->empty());
}

// A game waiting for its completion would hang if a failed showAd dropped it. The failure is
// therefore logged and the completion queued like that of a closed advert.
TEST_F(LoomDeckAndroidTest, AnAdvertTheLibraryCannotShowStillLetsTheGameGoOn) {
  java->throws["showAd"] = "java.lang.IllegalStateException: no activity";
  int completed = 0;
  LoomDeck::ShowAd("tag", [&] { ++completed; });
  EXPECT_TRUE(fw::LogCapture::Contains("LoomDeck: showAd failed: java.lang.IllegalStateException: no activity"));
  EXPECT_EQ(completed, 0);  // after the frame, as a closed advert's would
  Frame();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(LoomDeck::isAdPending());
  // While one is up a second is refused, and its completion never runs.
  java->throws.clear();
  int second = 0;
  LoomDeck::ShowAd("one", [&] { ++completed; });
  LoomDeck::ShowAd("two", [&] { ++second; });
  EXPECT_TRUE(fw::LogCapture::Contains("You can only show one ad at a time"));
  LoomDeck::DismissAd();  // the player's tap on it
  Frame();
  // The count was 1 after the failed advert, and the advert tagged one adds the second. The
  // refused advert adds nothing to either counter.
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(second, 0);
}

TEST_F(LoomDeckAndroidTest, TheVolumeCallbackHandsTheMusicVolumeToTheHandlerOnTheMainThread) {
  LoomDeck::instance();
  ASSERT_EQ(java->calls.front().method, "setVolumeCallback");  // at creation
  ASSERT_NE(java->volumeCallback, nullptr);
  EXPECT_STREQ(java->volumeCallback->javaInterface(), "loomdeck.sdk.LoomDeck$VolumeCallback");

  // The default handler: the listener and the mixer follow the library's volumes.
  java->answers["getMusicVolume"] = 0.25f;
  java->answers["getSoundFxVolume"] = 1.0f;
  // The callback carries no value. The volumes are asked from the library, so the answers have to
  // be scripted before it fires.
  ScriptedJava::OnLibraryThread(java->volumeCallback);
  // The listener is still at its old volume here, because the report is only queued until the next
  // frame.
  EXPECT_FLOAT_EQ(fw::AudioListener::volume(), 1.0f);
  Frame();
  EXPECT_FLOAT_EQ(fw::AudioListener::volume(), 0.25f);
  float db = 0;
  ASSERT_TRUE(mixer->GetFloat(LoomDeckSettings::kDefaultMusicAttn, db));
  EXPECT_FLOAT_EQ(db, -60.0f);
  EXPECT_TRUE(fw::LogCapture::Contains("Setting master volume to 0.25"));

  // A handler of the game's own replaces it.
  std::vector<float> heard;
  // The default handler no longer runs after this; a game that sets its own must apply the volume
  // itself.
  LoomDeck::SetVolumeCallback([&](float v) { heard.push_back(v); });
  java->answers["getMusicVolume"] = 0.5f;
  ScriptedJava::OnLibraryThread(java->volumeCallback);
  Frame();
  EXPECT_EQ(heard, (std::vector<float>{0.5f}));

  // None: a warning, nothing else.
  LoomDeck::SetVolumeCallback(nullptr);
  ScriptedJava::OnLibraryThread(java->volumeCallback);
  Frame();
  EXPECT_TRUE(fw::LogCapture::Contains("No volume listener (_target=LoomDeckSDK, OnSetVolume is null)"));

  // A report that comes after the platform has gone only warns.
  world.DestroyAll();
  Frame();
  // The bridge went with the world, so the callback gets a list of its own and a null target.
  // RunAll stands in for the frame that would have drained the list.
  auto calls = std::make_shared<LoomDeckCallList>();
  SetVolumeCallback(calls, nullptr).onVolumeChanged();
  calls->RunAll();
  EXPECT_TRUE(fw::LogCapture::Contains("No volume listener (_target=null, OnSetVolume is null)"));
}

// Each row ties together the public operation, the Java method it reaches and the exact arguments.
// The answers are scripted first because some rows also check the value that comes back.
TEST_F(LoomDeckAndroidTest, EveryOperationCallsItsJavaMethodWithItsArguments) {
  using Args = std::vector<JavaValue>;
  java->answers["getExperiment"] = std::string("fast");
  java->answers["requestReviewIfRelevant"] = true;
  java->answers["isScreenshotMode"] = true;
  java->answers["getMusicVolume"] = 0.75f;
  java->answers["getSoundFxVolume"] = 0.5f;
  const struct {
    const char* operation;
    std::function<void()> call;
    const char* method;
    Args args;
  } cases[] = {
      {"LogEvent", [] { LoomDeck::LogEvent("Race", 1, 2, 3, "a", "b", "c"); }, "logEvent",
       Args{std::string("Race"), 1, 2, 3, std::string("a"), std::string("b"), std::string("c")}},
      {"LogDebug", [] { LoomDeck::LogDebug("d"); }, "logDebug", Args{std::string("d")}},
      {"LogInfo", [] { LoomDeck::LogInfo("i"); }, "logInfo", Args{std::string("i")}},
      {"LogError", [] { LoomDeck::LogError("Broke", "why"); }, "logError",
       Args{std::string("Broke"), std::string("why")}},
      {"SetIconSize", [] { LoomDeck::SetIconSize(LoomDeck::IconSize::Large); }, "setIconSize", Args{2}},
      {"ScreenshotMode", [] { EXPECT_TRUE(LoomDeck::ScreenshotMode()); }, "isScreenshotMode", Args{}},
      {"GameMusicVolume", [] { EXPECT_FLOAT_EQ(LoomDeck::GameMusicVolume(), 0.75f); }, "getMusicVolume", Args{}},
      {"SetGameMusicVolume", [] { LoomDeck::SetGameMusicVolume(0.3f); }, "setMusicVolume", Args{0.3f}},
      {"GameSoundFxVolume", [] { EXPECT_FLOAT_EQ(LoomDeck::GameSoundFxVolume(), 0.5f); }, "getSoundFxVolume", Args{}},
      {"SetGameSoundFxVolume", [] { LoomDeck::SetGameSoundFxVolume(0.6f); }, "setSoundFxVolume", Args{0.6f}},
      {"RequestReview", [] { LoomDeck::RequestReview(); }, "requestReview", Args{}},
      {"RequestReviewIfRelevant", [] { EXPECT_TRUE(LoomDeck::RequestReviewIfRelevant()); }, "requestReviewIfRelevant",
       Args{}},
      {"OpenMoreGames", [] { LoomDeck::OpenMoreGames(); }, "openMoreGames", Args{}},
      {"Share", [] { LoomDeck::Share("Cap", "Text", "/p.png"); }, "share",
       Args{std::string("Cap"), std::string("Text"), std::string("/p.png")}},
      {"GetExperiment", [] { EXPECT_EQ(LoomDeck::GetExperiment("speed", "slow"), "fast"); }, "getExperiment",
       Args{std::string("speed"), std::string("slow")}},
  };
  LoomDeck::instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    c.call();
    // Looks at the last recorded call, so an operation that made a further call after its own
    // would fail here.
    EXPECT_EQ(java->Last().method, c.method);
    // Values compare equal only when they hold the same type, so the rows check argument types as
    // well as contents, and a missing or extra argument fails too.
    EXPECT_EQ(java->Last().args, c.args);
    EXPECT_EQ(LoomDeck::PlatformAndroid::MethodOf(c.operation), c.method);
  }
  EXPECT_EQ(LoomDeck::PlatformAndroid::MethodOf("at creation"), "setVolumeCallback");
  EXPECT_EQ(LoomDeck::PlatformAndroid::MethodOf("ShowAd"), "showAd");
  EXPECT_EQ(LoomDeck::PlatformAndroid::MethodOf("Event"), "");
  // Event goes nowhere on Android.
  const size_t before = java->calls.size();
  LoomDeck::Event("Tag", {"x"});
  // The count has to stay the same, which fits the empty method name found for this operation
  // above.
  EXPECT_EQ(java->calls.size(), before);
  // What is also written to the local log.
  for (const char* line :
       {"d", "i", "Broke(why)", "Calling Android SDK to get experiment with id speed control is slow",
        "Android SDK returned value=fast for experiment with id speed control is slow"})
    EXPECT_TRUE(fw::LogCapture::Contains(line)) << line;
}

// A failing call must not reach the game as an error. The volume falls back to 1, the yes-or-no
// questions to false and the experiment to the control value given by the caller.
TEST_F(LoomDeckAndroidTest, AFailedJavaCallIsLoggedAndGivesTheDefault) {
  for (const char* m : {"getMusicVolume", "isScreenshotMode", "requestReviewIfRelevant", "getExperiment"})
    java->throws[m] = "java.lang.NoSuchMethodError: " + std::string(m);
  EXPECT_FLOAT_EQ(LoomDeck::GameMusicVolume(), 1.0f);
  EXPECT_FALSE(LoomDeck::ScreenshotMode());
  EXPECT_FALSE(LoomDeck::RequestReviewIfRelevant());
  EXPECT_EQ(LoomDeck::GetExperiment("speed", "slow"), "slow");
  EXPECT_TRUE(fw::LogCapture::Contains("LoomDeck: getMusicVolume failed: java.lang.NoSuchMethodError: getMusicVolume"));
  // The log names the value handed to the game, so after a failure it shows the control value as
  // if it had been returned.
  EXPECT_TRUE(fw::LogCapture::Contains("Android SDK returned value=slow for experiment with id speed control is slow"));
}

TEST_F(LoomDeckAndroidTest, TheInProcessLibraryFailsWhereAPhonesWould) {
  auto library = std::make_shared<LoomDeckLoopback>();
  // The handler is of the advert kind, so it suits showAd, while setVolumeCallback has to refuse
  // it with a ClassCastException.
  auto handler = std::make_shared<AdCompletionHandler>(std::make_shared<LoomDeckCallList>(), [] {});
  const struct {
    const char* method;
    std::vector<JavaValue> args;
    const char* thrown;  // the start of the exception, or "" for a call that returns
  } cases[] = {
      {"fly", {}, "java.lang.NoSuchMethodError: no static method fly() in loomdeck.sdk.LoomDeck"},
      {"setMusicVolume", {std::string("loud")}, "java.lang.NoSuchMethodError: no static method setMusicVolume(String)"},
      {"setIconSize", {3}, "java.lang.IllegalArgumentException: no icon size 3"},
      {"setIconSize", {2}, ""},
      {"setVolumeCallback", {std::static_pointer_cast<LoomDeckJavaCallback>(handler)}, "java.lang.ClassCastException"},
      {"showAd", {std::string("one"), std::static_pointer_cast<LoomDeckJavaCallback>(handler)}, ""},
      {"showAd",
       {std::string("two"), std::static_pointer_cast<LoomDeckJavaCallback>(handler)},
       "java.lang.IllegalStateException: an advert is already showing"},
      {"getExperiment", {std::string("id"), std::string("control")}, ""},
  };
  // All rows share one library and their order counts: the advert shown by the first showAd is
  // still up when the second one asks, and that makes the second fail.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    JavaResult r = library->CallStatic(c.method, c.args);
    // rfind with position 0 tests for a prefix. An empty expected text matches any exception, so
    // for the calls that should succeed it is the ok() check below that decides.
    EXPECT_EQ(r.exception.rfind(c.thrown, 0), 0u) << r.exception;
    EXPECT_EQ(r.ok(), std::string(c.thrown).empty());
  }
  EXPECT_EQ(std::get<std::string>(library->CallStatic("getExperiment", {std::string("id"), std::string("c")}).value),
            "c");
  // The advert from the table is still up and closes once. The second call finds none and returns
  // false.
  EXPECT_TRUE(library->CloseAdvert());
  EXPECT_FALSE(library->CloseAdvert());  // nothing up to close
}

}  // namespace
}  // namespace frostwake
