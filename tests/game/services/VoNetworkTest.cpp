// The local network harness on 127.0.0.1: idle until started, a server and a client on one hub that
// find each other, a second start of the server ignored.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/Prefs.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/services/VoNetwork.h"
#include "game/services/VoNetworkClient.h"
#include "game/services/VoNetworkServer.h"
#include "support/EngineState.h"
#include "support/FreeUdpPort.h"

namespace frostwake {
namespace {

// Puts the hub, server and client on one object. The tests fire requests at the hub and then look
// for the effect in the server's flag, the hub's events and the log.
class VoNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    fw::GameObject* object = fw::GameObject::Create("VoNetwork");
    hub = object->AddComponent<VoNetwork>();
    server = object->AddComponent<VoNetworkServer>();
    object->AddComponent<VoNetworkClient>();
  }
  void TearDown() override {
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
  }
  // The frame advances the game by 1/30 s of simulated time, while the 2 ms sleep gives the
  // sockets real time to deliver between frames.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      loop.Frame(1.0f / 30.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  fw::World world;
  fw::GameLoop loop{world};
  VoNetwork* hub = nullptr;
  VoNetworkServer* server = nullptr;
};

TEST_F(VoNetworkTest, IdleUntilStartedAndLoopbackByDefault) {
  Frames(3);
  EXPECT_FALSE(server->mIsServerInitialized);
  // The text is also the beginning of the server's and client's log prefixes, so this one check
  // covers the silence of all three components.
  EXPECT_FALSE(fw::LogCapture::Contains("VoNetwork"));
  EXPECT_EQ(VoNetwork::testAddress(), "127.0.0.1");
  EXPECT_EQ(VoNetwork::testPort(), 25000);
  // A second hub goes at once.
  fw::GameObject::Create("Another")->AddComponent<VoNetwork>();
  EXPECT_EQ(VoNetwork::sInstance, hub);
}

TEST_F(VoNetworkTest, ServerAndClientMeetOnLoopback) {
  // A free port keeps the test from colliding with another process. It is stored as well as passed
  // on, because FireStartClient takes no port and finds it in the preferences.
  const int port = testsupport::FreeUdpPort();
  fw::Prefs::SetInt(VoNetwork::kPortKey, port);
  int started = 0, connected = 0;
  hub->HandleServerStarted.Add(hub, [&] { ++started; });
  hub->HandleClientConnected.Add(hub, [&] { ++connected; });
  hub->FireStartServer("type", "name", 4, port);
  EXPECT_TRUE(server->mIsServerInitialized);
  EXPECT_TRUE(fw::LogCapture::Contains("VoNetworkServer: Server Initialized"));
  // Initialised once: a second request is ignored.
  hub->FireStartServer("other", "other", 8, port + 1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(fw::LogCapture::Count("Server Initialized"), 1);

  hub->FireStartClient("type");
  EXPECT_TRUE(
      fw::LogCapture::Contains("VoNetworkClient: connecting to 127.0.0.1:" + std::to_string(port) + ": started"));
  // The deadline keeps a failed connection from hanging the run. The loop ends as soon as both
  // sides have noticed the connection, which need not happen in the same frame; after a timeout
  // the checks below fail.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((connected == 0 || !fw::LogCapture::Contains("Player Connected")) && std::chrono::steady_clock::now() < giveUp)
    Frames(1);
  EXPECT_EQ(connected, 1);
  EXPECT_TRUE(fw::LogCapture::Contains("VoNetworkClient: Connected To Server"));
  EXPECT_TRUE(fw::LogCapture::Contains("VoNetworkServer: Player Connected"));
}

TEST_F(VoNetworkTest, AnAddressThatIsNotAnIpIsRefused) {
  fw::Prefs::SetString(VoNetwork::kAddressKey, "example.com");
  hub->FireStartClient("type");
  // No port was stored, so the default 25000 appears beside the refused address.
  EXPECT_TRUE(fw::LogCapture::Contains("VoNetworkClient: connecting to example.com:25000: not an IP address"));
  // The server refuses the stored address too, although the request itself names a valid port.
  hub->FireStartServer("type", "name", 4, 25000);
  EXPECT_FALSE(server->mIsServerInitialized);
}

}  // namespace
}  // namespace frostwake
