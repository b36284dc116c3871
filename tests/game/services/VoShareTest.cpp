/*
 * Clicks a share button and follows the request to the share service through the log, first
 * without the service and then with it. The button composes the message from the score and the
 * game's name, and the service reports what became of the picture, the text and the clipboard.
 * Sharing finishes at the end of a frame, so a click has to be followed by one before the log is
 * read.
 */
#include <gtest/gtest.h>

#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/core/VoButtonEvents.h"
#include "game/frontend/VoButtonShare.h"
#include "game/persistence/VoStats.h"
#include "game/services/VoShare.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

class VoShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    // Fixes the folder that the screenshot path is built from, giving /data/screen.png. The
    // setting is static and outlives the fixture, so TearDown puts it back to the current folder.
    fw::Application::SetPersistentDataPath("/data");
    fw::GameObject* button = fw::GameObject::Create("ShareButton");
    events = button->AddComponent<VoButtonEvents>();
    share = button->AddComponent<VoButtonShare>();
    share->mGameName = "My Game";
  }
  void TearDown() override {
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
    fw::Application::SetPersistentDataPath(".");
  }
  // Raises the pointer event directly, without any input device, and then runs the frame in which
  // the share completes.
  void Click() {
    events->HandlePointerClick.Raise(fw::PointerEventData{});
    loop.Frame(1.0f / 30.0f);
  }
  fw::World world;
  fw::GameLoop loop{world};
  VoButtonEvents* events = nullptr;
  VoButtonShare* share = nullptr;
};

TEST_F(VoShareTest, WithoutTheServiceTheClickOnlyNamesItself) {
  Click();
  EXPECT_TRUE(fw::LogCapture::Contains("ShareButton"));
  EXPECT_FALSE(fw::LogCapture::Contains("VoSocialShareButton"));
}

TEST_F(VoShareTest, SharesTheScoreAtTheEndOfTheFrameAndSaysWhereEverythingWent) {
  VoShare* service = fw::GameObject::Create("VoShare")->AddComponent<VoShare>();
  EXPECT_EQ(VoShare::sInstance, service);
  // A second one goes.
  fw::GameObject::Create("Another")->AddComponent<VoShare>();
  EXPECT_EQ(VoShare::sInstance, service);
  // The score stat was never set: 0 is shared.
  Click();
  const std::string url = share->URL();
  EXPECT_EQ(url, "");  // the desktop shares no store page
  // The tag is the game name in lower case without its space: My Game becomes #mygame.
  const std::string message = "I scored 0! #mygame";
  // The number closing the line is the combined length of message and address; the message
  // contributes 19 characters.
  EXPECT_TRUE(fw::LogCapture::Contains("VoSocialShareButton: " + message + "  |  " + url +
                                       "  |  /data/screen.png  |  " + std::to_string(message.size() + url.size())));
  // Headless: no picture, no clipboard, and the note says so.
  EXPECT_TRUE(fw::LogCapture::Contains("VoShare: no screenshot written to /data/screen.png"));
  EXPECT_TRUE(fw::LogCapture::Contains("ServiceToast: " + VoShare::DesktopNote(false, "")));
  EXPECT_TRUE(fw::LogCapture::Contains("VoShare: My Game!!! / " + message + " / Share via"));

  // Without clearing, the lines of the first click would satisfy the search below and break the
  // check that no picture is mentioned.
  fw::LogCapture::Clear();
  share->mIsTakeScreenShot = false;
  Click();
  EXPECT_TRUE(fw::LogCapture::Contains("VoSocialShareButton: " + message + "  |  " + url + "  |  " +
                                       std::to_string(message.size() + url.size())));
  EXPECT_FALSE(fw::LogCapture::Contains("screen.png"));
  EXPECT_EQ(VoShare::DesktopNote(true, "/d/screen.png"), "Copied to the clipboard; picture saved to /d/screen.png");
}

}  // namespace
}  // namespace frostwake
