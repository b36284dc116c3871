/*
 * Runs the network test's server or client in a small world of its own and turns the outcome into
 * an exit status. The settings store and the current world are set up first, then the test object
 * is built and started, and the loop steps frames until a connection, a request to quit or the
 * time limit ends it.
 */
#include "app/NetworkTestCommand.h"

#include <chrono>
#include <string>
#include <thread>

#include "app/QuitSignals.h"
#include "content/services/ServiceObjects.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/services/VoNetwork.h"
#include "game/services/VoNetworkServer.h"

namespace frostwake {

namespace {

// The client gives up after this long without --max-seconds; the server serves until stopped.
constexpr double kClientWait = 10.0;
constexpr float kFrame = 1.0f / 30.0f;
constexpr int kServerPlayers = 4;

}  // namespace

void StartNetworkTest(VoNetwork& inHub, bool inIsServer) {
  if (inIsServer)
    inHub.FireStartServer("Frostwake", "NetworkTest", kServerPlayers, VoNetwork::testPort());
  else
    inHub.FireStartClient("Frostwake");
}

int RunNetworkTest(const Options& inOptions) {
  const bool server = inOptions.networkTest == "server";
  fw::Prefs::Open(inOptions.dataDir.empty() ? DefaultDataDir() : inOptions.dataDir);
  fw::World world;
  fw::World::SetCurrent(&world);
  fw::GameLoop loop{world};
  QuitSignals quitSignals;
  loop.AddSubsystem(&quitSignals);
  VoNetwork* hub = BuildNetworkTestObject()->GetComponent<VoNetwork>();

  const std::string where = VoNetwork::testAddress() + ":" + std::to_string(VoNetwork::testPort());
  fw::Log("Network test: starting the " + inOptions.networkTest + " on " + where);
  bool connected = false;
  // Added before the start, so a connection made during the start itself is noticed too. The
  // handler writes to a local flag, so the hub must not fire it once this function has returned.
  hub->HandleClientConnected.Add(hub, [&] { connected = true; });
  bool started = true;
  StartNetworkTest(*hub, server);
  if (server) started = hub->GetComponent<VoNetworkServer>()->mIsServerInitialized;

  // A negative limit means none. A limit of 0 still runs one frame, as the check comes after it.
  const double limit = inOptions.maxSeconds ? *inOptions.maxSeconds : (server ? -1.0 : kClientWait);
  const auto begin = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(); };
  std::string why = "the time ran out";
  while (started) {
    loop.Frame(kFrame);
    if (connected) {
      why = "connected";
      break;
    }
    if (fw::Application::quitRequested()) {
      why = "asked to stop";
      break;
    }
    if (limit >= 0.0 && elapsed() >= limit) break;
    // The sleep comes on top of the frame's own work, so the limit is measured on the steady clock
    // and not by counting frames.
    std::this_thread::sleep_for(std::chrono::duration<float>(kFrame));
  }
  if (!started) why = "the server could not start";
  // A server that started counts as a success however it was stopped; a client that ran out of
  // time or was told to quit gives 1.
  const bool ok = server ? started : connected;
  fw::Log("Network test: the " + inOptions.networkTest + " stopped (" + why + ")");
  world.DestroyAll();
  fw::World::SetCurrent(nullptr);
  return ok ? 0 : 1;
}

}  // namespace frostwake
