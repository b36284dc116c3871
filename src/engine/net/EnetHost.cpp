/*
 * Runs an ENet host as a server or client and turns its events into plain values. CreateServer and
 * CreateClient first load and initialise the library once per process; everything else reaches
 * ENet through Enet(), which relies on that success. Connect only starts a connection, and
 * repeated Service calls carry it through and collect what arrives.
 */
#include "engine/net/EnetHost.h"

#include <enet/enet.h>

#include <cstdlib>
#include <mutex>

#include "engine/platform/SharedLibrary.h"

namespace fw {
namespace {

// ENet, opened by the first host: only the local network game uses it.
#define FW_ENET_FUNCTIONS(X)  \
  X(enet_address_set_host_ip) \
  X(enet_deinitialize)        \
  X(enet_host_connect)        \
  X(enet_host_create)         \
  X(enet_host_destroy)        \
  X(enet_host_service)        \
  X(enet_initialize)          \
  X(enet_packet_destroy)

// The function list is expanded both here and in BindAll, so the members and their binding stay in
// step.
struct EnetFunctions {
  FW_ENET_FUNCTIONS(FW_LIBRARY_FUNCTION)
};

void BindAll(SharedLibrary& library, EnetFunctions& functions){FW_ENET_FUNCTIONS(FW_BIND_LIBRARY_FUNCTION)}

LazyLibrary<EnetFunctions>& Library() {
  static LazyLibrary<EnetFunctions> sLibrary(FROSTWAKE_SONAME_ENET, BindAll);
  return sLibrary;
}

// ENet's functions for code that runs only once Initialise has succeeded.
const EnetFunctions& Enet() { return *Library().IfLoaded(); }

// The first call decides for the whole process: a failure is not retried, and later callers get
// the same stored error.
bool Initialise(std::string* outError) {
  static std::once_flag sOnce;
  static bool sOk = false;
  static std::string sError;
  std::call_once(sOnce, [] {
    const EnetFunctions* enet = Library().Get(&sError);
    sOk = enet && enet->enet_initialize() == 0;
    // Registered only after success, so the deinitialiser is paired with a completed
    // initialisation. The Library() static was built earlier, so it is destroyed after this
    // handler runs.
    if (sOk)
      std::atexit([] { Enet().enet_deinitialize(); });
    else if (sError.empty())
      sError = "ENet did not initialise";
  });
  if (!sOk && outError) *outError = sError;
  return sOk;
}

bool Resolve(const std::string& inAddress, int inPort, ENetAddress& outAddress, std::string* outError) {
  // Checked as an int before narrowing to 16 bits, where 70000 would turn into 4464.
  if (inPort <= 0 || inPort > 65535) {
    if (outError) *outError = "no port " + std::to_string(inPort);
    return false;
  }
  // A numeric address only: the harness never looks a name up.
  if (Enet().enet_address_set_host_ip(&outAddress, inAddress.c_str()) != 0) {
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
  // At least one peer slot is asked for, even when inMaxPeers is zero or negative. The 2 is the
  // channel count, matching the client's, and the zeros leave bandwidth unlimited.
  ENetHost* host = Enet().enet_host_create(&address, static_cast<size_t>(inMaxPeers > 0 ? inMaxPeers : 1), 2, 0, 0);
  if (!host) {
    if (outError) *outError = "cannot listen on " + inAddress + ":" + std::to_string(inPort);
    return nullptr;
  }
  return std::unique_ptr<EnetHost>(new EnetHost(host));
}

std::unique_ptr<EnetHost> EnetHost::CreateClient(std::string* outError) {
  if (!Initialise(outError)) return nullptr;
  // Without an address the host accepts no incoming connections; its single peer slot is for the
  // one server it connects to.
  ENetHost* host = Enet().enet_host_create(nullptr, 1, 2, 0, 0);
  if (!host) {
    if (outError) *outError = "cannot make a client host";
    return nullptr;
  }
  return std::unique_ptr<EnetHost>(new EnetHost(host));
}

EnetHost::~EnetHost() {
  if (mHost) Enet().enet_host_destroy(mHost);
}

bool EnetHost::Connect(const std::string& inAddress, int inPort, std::string* outError) {
  ENetAddress address{};
  if (!Resolve(inAddress, inPort, address, outError)) return false;
  // Null means that no peer slot is free, as when a client is already connected. Success means
  // only that the attempt has begun; the outcome comes as an event from Service.
  if (!Enet().enet_host_connect(mHost, &address, 2, 0)) {
    if (outError) *outError = "no free connection";
    return false;
  }
  return true;
}

std::vector<EnetHost::NetEvent> EnetHost::Service() {
  std::vector<NetEvent> events;
  ENetEvent event;
  // A zero timeout never waits, so this drains what is ready and returns. It also sends queued
  // traffic and handles timeouts, so it must be called regularly. An error, being negative, ends
  // the loop too, and the events gathered so far are still returned.
  while (Enet().enet_host_service(mHost, &event, 0) > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        events.push_back({EventType::kConnected, {}});
        break;
      // Also reported when a connection attempt fails, so it can come without a kConnected before
      // it.
      case ENET_EVENT_TYPE_DISCONNECT:
        events.push_back({EventType::kDisconnected, {}});
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        // The bytes are copied by length, keeping embedded zeros, before the packet is destroyed;
        // ENet leaves received packets to the caller to free.
        events.push_back({EventType::kReceived,
                          std::string(reinterpret_cast<const char*>(event.packet->data), event.packet->dataLength)});
        Enet().enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
  return events;
}

int EnetHost::port() const { return mHost ? mHost->address.port : 0; }

}  // namespace fw
