/*
 * Opens one host when the hub asks, announces it through the hub, then services it in Update and
 * logs players as they connect.
 */
#include "game/services/VoNetworkServer.h"

#include "engine/scene/Log.h"
#include "game/services/VoNetwork.h"

namespace frostwake {
using namespace fw;

void VoNetworkServer::Awake() {
  if (VoNetwork* hub = GetComponent<VoNetwork>())
    hub->HandleStartServer.Add(this, &VoNetworkServer::OnStartServer);
  else
    fw::LogError("VoNetworkServer: no VoNetwork beside it");
}

void VoNetworkServer::OnDestroy() {
  if (VoNetwork* hub = GetComponent<VoNetwork>()) hub->HandleStartServer.Remove(this, &VoNetworkServer::OnStartServer);
}

void VoNetworkServer::OnStartServer(const std::string&, const std::string&, int inPlayerCount, int inPortNumber) {
  // Once a host exists further requests do nothing. A failed creation leaves mHost null, so a
  // later request can try again.
  if (mIsServerInitialized || mHost) return;
  // ENet needs no NAT punch-through on the local network the harness tests.
  std::string error;
  // The port comes from the request, while the client reads its own from the settings; the two
  // must agree to meet.
  mHost = EnetHost::CreateServer(VoNetwork::testAddress(), inPortNumber, inPlayerCount, &error);
  if (!mHost) {
    LogWarning("VoNetworkServer: " + error);
    return;
  }
  Log("VoNetworkServer: Server Initialized");
  // Set before the hub raises HandleServerStarted, so its listeners find the server marked as
  // initialized.
  mIsServerInitialized = true;
  if (VoNetwork* hub = GetComponent<VoNetwork>()) hub->FireServerStarted();
}

void VoNetworkServer::Update() {
  if (!mHost) return;
  for (const EnetHost::NetEvent& e : mHost->Service())
    if (e.type == EnetHost::EventType::kConnected) Log("VoNetworkServer: Player Connected");
}

}  // namespace frostwake
