// The bridge on iOS against a scripted native library: the two messages it hears on its object (the
// advert's completion and the service's volume) and the defaults of everything else.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/services/LoomDeck.h"
#include "game/services/LoomDeckFixture.h"
#include "game/services/LoomDeckNative.h"
#include "game/services/LoomDeckNativeLoopback.h"
#include "game/services/LoomDeckPlatformIOS.h"
#include "game/services/LoomDeckSettings.h"

namespace frostwake {
namespace {

// What the test plays as the native library: it keeps the way back to the bridge's object and
// records the adverts asked for, so the test sends the messages itself.
class ScriptedNative : public LoomDeckNative {
 public:
  Send send;
  std::vector<std::string> adverts;
  int closes = 0;

  void Connect(Send inSend) override { send = std::move(inSend); }
  void ShowAd(const std::string& inTag) override { adverts.push_back(inTag); }
  bool CloseAdvert() override {
    ++closes;
    return false;
  }
};

bool HasLine(const std::string& inText) {
  for (const fw::LogLine& line : fw::LogCapture::Lines())
    if (line.text == inText) return true;
  return false;
}

class LoomDeckIosTest : public LoomDeckFixture {
 protected:
  void SetUp() override {
    LoomDeckFixture::SetUp();
    fw::Application::SetPlatform(fw::RuntimePlatform::kIos);
    native = std::make_shared<ScriptedNative>();
    LoomDeck::UseNative(native);
  }
  LoomDeck::PlatformIOS* Ios() { return dynamic_cast<LoomDeck::PlatformIOS*>(LoomDeck::instance()); }

  fw::GameLoop loop{world};
  std::shared_ptr<ScriptedNative> native;
};

TEST_F(LoomDeckIosTest, TheAdvertsCompletionRunsOnceAndIsForgotten) {
  ASSERT_NE(Ios(), nullptr);
  ASSERT_TRUE(native->send);  // connected as the object was made
  int completed = 0;
  LoomDeck::ShowAd("{loomdeck:ad.startlevel}", [&] {
    EXPECT_FALSE(LoomDeck::isAdPending());  // over, inside its own completion
    ++completed;
  });
  EXPECT_EQ(native->adverts, (std::vector<std::string>{"{loomdeck:ad.startlevel}"}));
  EXPECT_TRUE(LoomDeck::isAdPending());
  EXPECT_EQ(LoomDeck::adLabel(), "LoomDeck Ad: {loomdeck:ad.startlevel}\n\n(click to complete)");
  loop.Frame(1.0f / 30.0f);
  EXPECT_EQ(completed, 0);

  // While it is up a second is refused; its completion never runs and the native side is not asked.
  int refused = 0;
  LoomDeck::ShowAd("two", [&] { ++refused; });
  EXPECT_TRUE(fw::LogCapture::Contains("You can only show one ad at a time"));
  EXPECT_EQ(native->adverts.size(), 1u);

  // The player's tap goes to the native side, which reports the completion itself.
  LoomDeck::DismissAd();
  EXPECT_EQ(native->closes, 1);
  EXPECT_EQ(completed, 0);

  native->send(LoomDeckNative::kAdCompleted, "");
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(LoomDeck::isAdPending());
  native->send(LoomDeckNative::kAdCompleted, "");
  native->send(LoomDeckNative::kAdCompleted, nullptr);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(refused, 0);

  // A completion may show the next advert at once; one without a completion is still an advert.
  LoomDeck::ShowAd("three", [&] { LoomDeck::ShowAd("four", nullptr); });
  native->send(LoomDeckNative::kAdCompleted, "");
  EXPECT_EQ(native->adverts.back(), "four");
  EXPECT_TRUE(LoomDeck::isAdPending());
  native->send(LoomDeckNative::kAdCompleted, "");
  EXPECT_FALSE(LoomDeck::isAdPending());

  // A message the object has no receiver for is named; one after the object has gone reaches nothing.
  native->send("Fly", "");
  EXPECT_TRUE(fw::LogCapture::Contains("LoomDeck: no receiver for message Fly"));
  LoomDeck::ShowAd("five", [&] { ++completed; });
  world.DestroyAll();
  loop.Frame(1.0f / 30.0f);
  native->send(LoomDeckNative::kAdCompleted, "");
  EXPECT_EQ(completed, 1);
}

TEST_F(LoomDeckIosTest, TheVolumeMessageIsParsedAndHandedToTheHandler) {
  std::vector<float> heard;
  LoomDeck::SetVolumeCallback([&](float v) { heard.push_back(v); });
  const struct {
    const char* text;
    std::optional<float> volume;  // none: ignored
  } cases[] = {
      {"0.25", 0.25f}, {"1", 1.0f}, {"0", 0.0f}, {" 0.5\n", 0.5f}, {"1e-1", 0.1f}, {"loud", {}},
      {"0.5x", {}},    {"", {}},    {"   ", {}}, {"0,5", {}},      {"nan", {}},    {"inf", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    heard.clear();
    native->send(LoomDeckNative::kSetVolume, c.text);
    if (c.volume) {
      ASSERT_EQ(heard.size(), 1u);
      EXPECT_FLOAT_EQ(heard[0], *c.volume);
    } else {
      EXPECT_TRUE(heard.empty());
    }
  }
  EXPECT_FALSE(fw::LogCapture::Contains("(?\?)"));  // unparsable text is ignored, not an error

  heard.clear();
  native->send(LoomDeckNative::kSetVolume, nullptr);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(fw::LogCapture::Contains("Provided volume is null (?\?)"));

  LoomDeck::SetVolumeCallback(nullptr);
  native->send(LoomDeckNative::kSetVolume, "0.5");
  EXPECT_TRUE(fw::LogCapture::Contains("No volume handler (?\?)"));

  // The default handler: the listener follows; the service's music and effects volumes are 1 here.
  LoomDeck::SetVolumeCallback(&LoomDeck::DefaultVolumeHandler);
  native->send(LoomDeckNative::kSetVolume, "0.25");
  EXPECT_FLOAT_EQ(fw::AudioListener::volume(), 0.25f);
  EXPECT_TRUE(fw::LogCapture::Contains("Setting master volume to 0.25"));
  float db = 99.0f;
  ASSERT_TRUE(mixer->GetFloat(LoomDeckSettings::kDefaultMusicAttn, db));
  EXPECT_FLOAT_EQ(db, 0.0f);
}

TEST_F(LoomDeckIosTest, EveryOtherOperationGivesItsDefault) {
  fw::Prefs::SetString("ld.editor.screenshotmode", "true");  // the simulation's switch: not read here
  LoomDeck::SetGameMusicVolume(0.3f);
  LoomDeck::SetGameSoundFxVolume(0.6f);
  EXPECT_FLOAT_EQ(LoomDeck::GameMusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(LoomDeck::GameSoundFxVolume(), 1.0f);
  EXPECT_FALSE(LoomDeck::ScreenshotMode());
  EXPECT_TRUE(LoomDeck::RequestReviewIfRelevant());
  EXPECT_EQ(LoomDeck::GetExperiment("speed", "slow"), "slow");
  LoomDeck::SetIconSize(LoomDeck::IconSize::Large);
  EXPECT_EQ(LoomDeck::iconSize(), LoomDeck::IconSize::Large);  // the icon the game draws follows it

  fw::LogCapture::Clear();
  LoomDeck::LogEvent("Race", 1, 2, 3, "a", "b", "c");
  LoomDeck::Event("Tag", {"x", "y"});
  LoomDeck::LogDebug("d");
  LoomDeck::LogInfo("i");
  LoomDeck::LogError("Broke", "why");
  LoomDeck::RequestReview();
  LoomDeck::OpenMoreGames();
  LoomDeck::Share("Cap", "Text", "/p.png");
  std::vector<std::string> lines;
  for (const fw::LogLine& line : fw::LogCapture::Lines()) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"Race", "Tag(x,y)"}));
  EXPECT_TRUE(native->adverts.empty());
  EXPECT_EQ(native->closes, 0);
}

TEST_F(LoomDeckIosTest, TheInProcessLibraryDucksUnderItsAdvertAndReportsItsClose) {
  LoomDeck::Reset();  // no library given: the one an iPhone runs, in this process
  LoomDeck::instance();
  auto* library = dynamic_cast<LoomDeckNativeLoopback*>(Ios()->native());
  ASSERT_NE(library, nullptr);
  // It sent its volume as the bridge connected, to the default handler.
  EXPECT_TRUE(HasLine("LoomDeck: SetVolume(1)"));
  EXPECT_FALSE(fw::LogCapture::Contains("No volume handler (?\?)"));
  EXPECT_FLOAT_EQ(fw::AudioListener::volume(), 1.0f);

  int completed = 0;
  LoomDeck::ShowAd("tag", [&] { ++completed; });
  EXPECT_FLOAT_EQ(fw::AudioListener::volume(), 0.2f);
  // No panel to draw in this suite: the advert is up all the same, and a tap closes it.
  EXPECT_TRUE(fw::LogCapture::Contains("LoomDeck: no advert panel"));
  EXPECT_TRUE(LoomDeck::isAdPending());
  LoomDeck::DismissAd();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(LoomDeck::isAdPending());
  EXPECT_FLOAT_EQ(fw::AudioListener::volume(), 1.0f);
  EXPECT_TRUE(HasLine("LoomDeck: AdCompleted()"));
  EXPECT_FALSE(library->CloseAdvert());  // nothing up to close
  LoomDeck::DismissAd();
  EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace frostwake
