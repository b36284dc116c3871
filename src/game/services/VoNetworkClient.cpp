/*
 * Answers the hub's start request by opening a client host and beginning a connection, then polls
 * that host in Update and tells the hub once connected. The hub is found on the same object.
 */
#include "game/services/VoNetworkClient.h"

#include "engine/scene/Log.h"
#include "game/services/VoNetwork.h"

namespace frostwake {
using namespace fw;

void VoNetworkClient::Awake() {
  if (VoNetwork* hub = GetComponent<VoNetwork>())
    hub->HandleStartClient.Add(this, &VoNetworkClient::OnStartClient);
  else
    fw::LogError("VoNetworkClient: no VoNetwork beside it");
}

void VoNetworkClient::OnDestroy() {
  if (VoNetwork* hub = GetComponent<VoNetwork>()) hub->HandleStartClient.Remove(this, &VoNetworkClient::OnStartClient);
}

void VoNetworkClient::OnStartClient(const std::string&) {
  const std::string address = VoNetwork::testAddress();
  const int port = VoNetwork::testPort();
  std::string error;
  // The host is kept for later requests; if making it failed, the next request tries again.
  if (!mHost) mHost = EnetHost::CreateClient(&error);
  // True means only that the attempt has begun; the connection itself shows up as an event in
  // Update.
  const bool started = mHost && mHost->Connect(address, port, &error);
  Log("VoNetworkClient: connecting to " + address + ":" + std::to_string(port) + ": " + (started ? "started" : error));
}

void VoNetworkClient::Update() {
  if (!mHost) return;
  for (const EnetHost::NetEvent& e : mHost->Service()) {
    if (e.type != EnetHost::EventType::kConnected) continue;
    Log("VoNetworkClient: Connected To Server");
    if (VoNetwork* hub = GetComponent<VoNetwork>()) hub->FireClientConnected();
  }
}

}  // namespace frostwake
