#include "engine/net/EnetHost.h"

#include <enet/enet.h>

#include <cstdlib>
#include <mutex>

namespace fw {
namespace {

bool Initialise(std::string* outError) {
  static std::once_flag sOnce;
  static bool sOk = false;
  std::call_once(sOnce, [] {
    sOk = enet_initialize() == 0;
    if (sOk) std::atexit(enet_deinitialize);
  });
  if (!sOk && outError) *outError = "ENet did not initialise";
  return sOk;
}

bool Resolve(const std::string& inAddress, int inPort, ENetAddress& outAddress, std::string* outError) {
  if (inPort <= 0 || inPort > 65535) {
    if (outError) *outError = "no port " + std::to_string(inPort);
    return false;
  }
  // A numeric address only: the harness never looks a name up.
  if (enet_address_set_host_ip(&outAddress, inAddress.c_str()) != 0) {
    if (outError) *outError = "not an IP address: " + inAddress;
    return false;
  }
  outAddress.port = static_cast<enet_uint16>(inPort);
  return true;
}

}  // namespace

std::unique_ptr<EnetHost> EnetHost::CreateServer(const std::string& inAddress, int inPort, int inMaxPeers,
                                                 std::string* outError) {
  if (!Initialise(outError)) return nullptr;
  ENetAddress address{};
  if (!Resolve(inAddress, inPort, address, outError)) return nullptr;
  ENetHost* host = enet_host_create(&address, static_cast<size_t>(inMaxPeers > 0 ? inMaxPeers : 1), 2, 0, 0);
  if (!host) {
    if (outError) *outError = "cannot listen on " + inAddress + ":" + std::to_string(inPort);
    return nullptr;
  }
  return std::unique_ptr<EnetHost>(new EnetHost(host));
}

std::unique_ptr<EnetHost> EnetHost::CreateClient(std::string* outError) {
  if (!Initialise(outError)) return nullptr;
  ENetHost* host = enet_host_create(nullptr, 1, 2, 0, 0);
  if (!host) {
    if (outError) *outError = "cannot make a client host";
    return nullptr;
  }
  return std::unique_ptr<EnetHost>(new EnetHost(host));
}

EnetHost::~EnetHost() {
  if (mHost) enet_host_destroy(mHost);
}

bool EnetHost::Connect(const std::string& inAddress, int inPort, std::string* outError) {
  ENetAddress address{};
  if (!Resolve(inAddress, inPort, address, outError)) return false;
  if (!enet_host_connect(mHost, &address, 2, 0)) {
    if (outError) *outError = "no free connection";
    return false;
  }
  return true;
}

std::vector<EnetHost::NetEvent> EnetHost::Service() {
  std::vector<NetEvent> events;
  ENetEvent event;
  while (enet_host_service(mHost, &event, 0) > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        events.push_back({EventType::kConnected, {}});
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        events.push_back({EventType::kDisconnected, {}});
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        events.push_back({EventType::kReceived,
                          std::string(reinterpret_cast<const char*>(event.packet->data), event.packet->dataLength)});
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
  return events;
}

int EnetHost::port() const { return mHost ? mHost->address.port : 0; }

}  // namespace fw
